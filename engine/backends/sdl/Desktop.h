#pragma once

#include <string>

namespace engine {

class Game;

// How the game window opens (the executable fills it from its command line).
struct DesktopOptions {
    int windowWidth = 450;
    int windowHeight = 800;
    bool fullscreen = false;
    std::string title = "Duskhelm2";
    // Developer option: write a PNG of the window once this many game
    // seconds have passed, then quit. Empty: play normally.
    std::string screenshotPath;
    float screenshotAfterSeconds = 3.0f;
    // Where sprites/ and sounds/ are looked for; empty: the game's assets folder.
    std::string assetsDirectory;
};

// Opens the window and runs the game until the player closes it (or the
// screenshot is written). Returns 0 on a normal end, 2 when there is no
// display (one line on stderr names `xvfb-run -a scripts/play`), 1 on other
// start-up failures such as a missing font.
int runDesktop(Game& game, const DesktopOptions& options);

}  // namespace engine

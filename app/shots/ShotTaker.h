#pragma once

#include <string>
#include <vector>

#include "app/shots/ShotList.h"
#include "engine/backends/sdl/OffscreenView.h"

struct ShotResult {
    std::string file;                   // the picture written; empty when none was
    std::vector<std::string> problems;  // loader errors, actions that failed, no text drawn
    engine::DrawStats stats;
};

// Plays one shot on the headless test driver (a fresh game with an in-memory
// store and the shipped scenes) and draws it with the offscreen view: the
// title first, the language chosen there, the slot entered through the first
// slot button, then the scene itself (or the scene it opens over, then it as
// an overlay), then the shot's actions.
class ShotTaker {
public:
    // `width` x `height` window pixels; the default is the desktop window.
    explicit ShotTaker(std::string assetsDirectory, int width = 450, int height = 800);

    // Empty when the view can draw text.
    const std::string& error() const { return view_.error(); }
    // Writes <outDirectory>/<scene>-<lang>[-<step>].png unless outDirectory is empty.
    ShotResult take(const Shot& shot, const std::string& language, const std::string& outDirectory);

private:
    std::string assets_;
    engine::OffscreenView view_;
};

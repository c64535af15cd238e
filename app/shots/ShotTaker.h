#pragma once

#include <string>
#include <vector>

#include "app/shots/LanguageExceptions.h"
#include "app/shots/ShotList.h"
#include "engine/backends/sdl/OffscreenView.h"

struct ShotResult {
    std::string file;                   // the picture written; empty when none was
    // Loader errors, actions that failed, no text drawn, and the faults of the
    // drawn texts (app/shots/TextChecks.h).
    std::vector<std::string> problems;
    engine::DrawStats stats;
    int textsChecked = 0;
};

// Plays one shot on the headless test driver (a fresh game with an in-memory
// store and the shipped scenes) and draws it with the offscreen view: the
// title first, the language chosen there, the slot entered through the first
// slot button, then the scene itself (or the scene it opens over, then it as
// an overlay), then the shot's actions; then checks every text it drew.
class ShotTaker {
public:
    // `width` x `height` window pixels; the default is the desktop window.
    explicit ShotTaker(std::string assetsDirectory, int width = 450, int height = 800);

    // Empty when the view can draw text and the list of language exceptions was read.
    const std::string& error() const { return error_; }
    // Writes <outDirectory>/<scene>-<lang>[-<step>].png unless outDirectory is empty.
    ShotResult take(const Shot& shot, const std::string& language, const std::string& outDirectory);

private:
    std::string assets_;
    engine::OffscreenView view_;
    LanguageExceptions exceptions_;
    std::string error_;
};

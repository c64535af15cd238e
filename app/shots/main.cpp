// Renders screenshots of the shipped scenes: scripts/shots [SCENE...].

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/shots/ShotList.h"
#include "app/shots/ShotTaker.h"
#include "engine/data/DataPaths.h"
#include "engine/scene/SceneLibrary.h"

namespace {

// Printed to stdout when asked for with --help, and to stderr after an unknown option.
constexpr const char* kUsage =
    "usage: duskhelm2_shots [--out DIR] [--list FILE] [SCENE...]\n"
    "  Draws every named scene (every shipped scene when none is named) in Japanese and English,\n"
    "  as a new game and with a slot deep in the story, plus the steps of the shot list,\n"
    "  to DIR/<scene>-<lang>[-<step>].png (DIR: build/shots).\n";

}  // namespace

// Exit codes: 0 when no picture had a problem or help was asked for, 1 when setup failed or some
// picture had problems, 2 for an unknown option.
int main(int argc, char** argv) {
    std::string out = "build/shots";
    std::string listPath = defaultShotListPath();
    std::vector<std::string> scenes;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last has no value to take, so it fails the `i + 1` test and ends in the
        // unknown-option branch with code 2.
        if ((arg == "--out" || arg == "--list") && i + 1 < argc) {
            (arg == "--out" ? out : listPath) = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg.starts_with("-")) {
            std::fprintf(stderr, "duskhelm2_shots: unknown option %s\n%s", arg.c_str(), kUsage);
            return 2;
        } else {
            scenes.push_back(arg);
        }
    }
    std::string error;
    const std::optional<ShotList> list = readShotListFile(listPath, error);
    if (!list) {
        std::fprintf(stderr, "duskhelm2_shots: %s\n", error.c_str());
        return 1;
    }
    const std::string assets = engine::assetsDirectory().string();
    // Without names on the command line, the scene names come from the same assets directory the
    // taker draws from.
    if (scenes.empty()) {
        engine::SceneLibrary library;
        library.addAssetsDirectory(assets);
        scenes = library.sceneNames();
    }
    std::error_code made;
    std::filesystem::create_directories(out, made);
    // One taker serves the whole run, so its setup is checked once, before the first shot.
    ShotTaker taker(assets);
    if (!taker.error().empty()) {
        std::fprintf(stderr, "duskhelm2_shots: %s\n", taker.error().c_str());
        return 1;
    }
    int failed = 0;
    long textsChecked = 0;
    for (const std::string& scene : scenes) {
        for (const Shot& shot : shotsOf(scene, *list)) {
            for (const std::string& language : shotLanguages()) {
                const ShotResult result = taker.take(shot, language, out);
                const std::string name = shotFileName(shot, language);
                // Only picture paths go to stdout; problems and totals go to stderr, so the output
                // can be piped as a plain file list.
                if (!result.file.empty()) std::printf("%s\n", result.file.c_str());
                for (const std::string& problem : result.problems) {
                    std::fprintf(stderr, "%s: %s\n", name.c_str(), problem.c_str());
                }
                // Adds one per picture, however many problems it has: three faults in one picture
                // still count as 1.
                failed += !result.problems.empty();
                textsChecked += result.textsChecked;
            }
        }
    }
    std::fprintf(stderr, "duskhelm2_shots: %ld drawn texts checked\n", textsChecked);
    if (failed) std::fprintf(stderr, "duskhelm2_shots: %d picture(s) with problems\n", failed);
    return failed ? 1 : 0;
}

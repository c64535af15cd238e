#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "core/GameComponents.h"
#include "engine/Log.h"
#include "engine/ads/LocalAdService.h"
#include "engine/data/DataPaths.h"
#include "engine/data/SqliteStore.h"
#include "engine/scene/AdDelivery.h"
#include "engine/scene/Game.h"

#ifdef DH_HAVE_DESKTOP
#include "engine/backends/sdl/Desktop.h"
#endif

namespace {

struct Options {
    bool headless = false;
    float seconds = 3.0f;
};

Options parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) {
            options.headless = true;
            if (i + 1 < argc && argv[i + 1][0] != '-') options.seconds = std::strtof(argv[++i], nullptr);
        }
    }
    return options;
}

// Runs the game without a window for a while and reports the scenes it passed through.
int runHeadless(engine::Game& game, float seconds) {
    std::string last;
    const float frame = 1.0f / 60.0f;
    for (float t = 0.0f; t < seconds; t += frame) {
        const engine::Scene* scene = game.currentScene();
        const std::string name = scene ? scene->name() : "";
        if (name != last) {
            std::printf("scene: %s\n", name.c_str());
            last = name;
        }
        game.frame(frame);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parseOptions(argc, argv);
    engine::Game game;
    auto opened = engine::SqliteStore::open(engine::SqliteStore::defaultPath());
    if (!opened.store) {
        engine::Log::write("the save file cannot be opened: " + opened.error);
        return 1;
    }
    game.provide<engine::KeyValueStore>(std::shared_ptr<engine::KeyValueStore>(std::move(opened.store)));
    // No advertising network is reachable from a desktop build: the local stand-in shows placeholders.
    engine::installAdService(game, std::make_shared<engine::LocalAdService>());
    registerGameComponents(game.registry());
    game.library().addAssetsDirectory(engine::assetsDirectory().string());
    game.loadScene("Title");
    if (!game.currentScene()) return 1;
#ifdef DH_HAVE_DESKTOP
    if (!options.headless) return engine::runDesktop(game, engine::parseDesktopOptions(argc, argv));
#endif
    return runHeadless(game, options.seconds);
}

#include <cstdio>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "core/SaveSlotCheck.h"
#include "game/GameComponents.h"
#include "engine/Log.h"
#include "engine/StartupMessage.h"
#include "engine/ads/LocalAdService.h"
#include "engine/data/DataPaths.h"
#include "engine/data/GameStore.h"
#include "engine/data/SqliteStore.h"
#include "engine/scene/AdDelivery.h"
#include "engine/scene/Game.h"

#ifdef DH_HAVE_DESKTOP
#include "engine/backends/sdl/Desktop.h"
#endif

namespace {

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

// Debug lines go to the log file; a log that cannot be written costs nothing but those lines.
void openLogFile(bool verbose) {
    const std::filesystem::path path = engine::userStateDirectory() / "log.txt";
    std::string why;
    if (!engine::Log::toFile(path, verbose, &why)) {
        engine::reportStartup({"the debug log cannot be written, so the game runs without it", path.string(),
                               "make its folder writable, or set XDG_STATE_HOME to an absolute path", why});
    }
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine options = parseCommandLine(argc, argv);
    if (options.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "duskhelm2: %s\n%s", options.error.c_str(), usageText().c_str());
        return 2;
    }
    openLogFile(options.verbose);

    engine::Game game;
    // A damaged or unwritable save file does not stop the game: the title screen tells the player.
    engine::GameStore store = engine::openGameStore(engine::SqliteStore::defaultPath(), saveSlotCheck());
    if (store.notice.kind != engine::StoreNotice::Kind::None)
        engine::reportStartup(storeStartupMessage(store.notice));
    for (const engine::StartupMessage& slot : storeSlotMessages(store.notice)) engine::reportStartup(slot);
    game.provide<engine::KeyValueStore>(store.store);
    game.provide<engine::StoreNotice>(std::make_shared<engine::StoreNotice>(store.notice));
    // No advertising network is reachable from a desktop build: the local stand-in shows placeholders.
    engine::installAdService(game, std::make_shared<engine::LocalAdService>());
    registerGameComponents(game.registry());
    const std::filesystem::path assets = engine::assetsDirectory();
    game.library().addAssetsDirectory(assets.string());
    game.loadScene("Title");
    if (!game.currentScene()) {
        engine::reportStartup(
            {"the title screen cannot be loaded", (assets / "scenes" / "Title.json").string(),
             "set DH_ASSETS to the game's assets folder, or start the game from its build folder",
             game.loadErrors().empty() ? std::string() : game.loadErrors().front()});
        return 1;
    }
#ifdef DH_HAVE_DESKTOP
    if (!options.headless) return engine::runDesktop(game, options.desktop);
#endif
    return runHeadless(game, options.headlessSeconds);
}

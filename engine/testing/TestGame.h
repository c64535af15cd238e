#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/LocalAdService.h"
#include "engine/data/DeploymentSettings.h"
#include "engine/data/KeyValueStore.h"
#include "engine/scene/AudioSource.h"
#include "engine/scene/Game.h"

namespace engine::testing {

// A fresh headless game for one test: the log is captured, the random
// source is seeded, and frames step a fixed time. Screens are driven the
// way a player would: press buttons, type, let game time pass, read texts.
class TestGame {
public:
    explicit TestGame(std::uint64_t seed = 1);
    ~TestGame();

    Game& game() { return *game_; }
    // The in-memory store every test game starts with.
    KeyValueStore& store() { return *game_->service<KeyValueStore>(); }
    // The advert stand-in every test game starts with: its call record and
    // visible adverts say what was shown.
    LocalAdService& ads();
    // Replaces the deployment settings for this game only (the shipped file
    // is the default); for example a server on a loopback port.
    void setDeploymentSettings(DeploymentSettings settings);

    // Scene data: the shipped assets, or inline JSON.
    void useAssets();
    void addSceneJson(const std::string& name, std::string json);
    void addTemplatesJson(std::string json);
    void load(std::string_view scene);

    // Frames of the fixed frame time (default 1/60 s of real time).
    void setFrameTime(float seconds) { frame_time_ = seconds; }
    void step(int frames = 1);
    // Steps until at least `seconds` of game time have passed.
    void advance(float seconds);

    // Presses the button at `path` with the pointer at the centre of its
    // rectangle (so overlays above it get the press instead); one frame
    // runs. False when no visible button is at that path or the pointer
    // landed on something else.
    bool press(std::string_view path);
    // Whether press(path) would reach the button: it is visible, enabled and
    // nothing above it is under the centre of its rectangle. Nothing is pressed.
    bool pressable(std::string_view path) const;
    // Scrolls the nearest scroll view around the object at `path` so that the
    // row holding it starts at the top of the view, as a player drags a
    // list; rows scrolled out of their view take no press. False when the
    // object is not inside a scroll view's content.
    bool scrollTo(std::string_view path);
    // Puts `text` into the input field at `path` as a paste would.
    bool type(std::string_view path, const std::string& text);
    void pointerDown(Vec2 position);
    void pointerUp(Vec2 position);
    void pointerMove(Vec2 position);

    GameObject* object(std::string_view path) const;
    // The text of a Text at `path`, or of the first Text below it.
    std::string text(std::string_view path) const;
    bool visible(std::string_view path) const;
    std::vector<std::string> scenes() const { return game_->loadedScenes(); }
    const std::vector<std::string>& log() const;
    bool logContains(std::string_view text) const;
    // Every sound started since the test began, in order.
    const std::vector<PlayedSound>& sounds() const;

private:
    static Vec2 centreOf(const GameObject& object);

    std::unique_ptr<Game> game_;
    float frame_time_ = 1.0f / 60.0f;
};

// The names from the object's top object down to it ("Canvas/Panel/OK"), for
// reports that say where something is.
std::string pathOf(const GameObject& object);

}  // namespace engine::testing

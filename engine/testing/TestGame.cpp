/*
 * Runs a game without a player: a test loads a scene, names objects by path, sends pointer events
 * or text to them and reads back texts, log lines and sounds. Pointer events are only queued, so
 * they wait for a frame; press runs one itself, while callers of the bare pointer methods must
 * step. The log, sound record and random source are reached through static calls, not held per
 * game, so two of these objects alive at once would disturb each other.
 */
#include "engine/testing/TestGame.h"

#include <cstdlib>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ads/LocalAdService.h"
#include "engine/data/MemoryStore.h"
#include "engine/scene/AdDelivery.h"
#include "engine/scene/AudioSource.h"
#include "engine/scene/Widgets.h"

namespace engine::testing {

// Capture starts before the game is built, so lines written during its setup are kept too. Seed
// and script are both reset because an earlier test may have left its own.
TestGame::TestGame(std::uint64_t seed) {
    Log::startCapture();
    AudioLog::clear();
    Random::game().seed(seed);
    Random::game().clearScript();
    game_ = std::make_unique<Game>();
    game_->provide<KeyValueStore>(std::make_shared<MemoryStore>());
    installAdService(*game_, std::make_shared<LocalAdService>());
}

LocalAdService& TestGame::ads() { return *game_->service<LocalAdService>(); }

void TestGame::setDeploymentSettings(DeploymentSettings settings) {
    game_->provide(std::make_shared<DeploymentSettings>(std::move(settings)));
}

// The game goes first, while the log is still captured, so lines written during its teardown are
// caught as well.
TestGame::~TestGame() {
    game_.reset();
    Log::stopCapture();
}

void TestGame::useAssets() {
    const char* dir = std::getenv("DH_ASSETS");
    game_->library().addAssetsDirectory(dir ? dir : "assets");
}

void TestGame::addSceneJson(const std::string& name, std::string json) { game_->library().addSceneJson(name, std::move(json)); }

void TestGame::addTemplatesJson(std::string json) { game_->library().addTemplatesJson(std::move(json), "templates:test"); }

void TestGame::load(std::string_view scene) { game_->loadScene(scene); }

void TestGame::step(int frames) {
    for (int i = 0; i < frames; ++i) game_->frame(frame_time_);
}

void TestGame::advance(float seconds) {
    // Summed float frame times can land just short of the target; without the 1e-6 taken off, one
    // second at 1/60 could take 61 frames instead of 60.
    const double until = game_->time() + seconds - 1e-6;
    int guard = 0;
    while (game_->time() < until && guard++ < 10'000'000) {
        // With a time scale of 0 game time stands still, so a frame that pauses the game ends the
        // wait early.
        if (game_->timeScale() <= 0.0f) break;
        step();
    }
}

GameObject* TestGame::object(std::string_view path) const { return game_->findPath(path); }

Vec2 TestGame::centreOf(const GameObject& object) {
    const Rect r = object.screenRect();
    return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
}

bool TestGame::pressable(std::string_view path) const {
    GameObject* target = object(path);
    if (!target || !target->activeInHierarchy()) return false;
    Button* button = target->getComponent<Button>();
    if (!button || !button->isActiveAndEnabled()) return false;
    bool onTarget = false;
    // The hit may be a child of the button, such as its label, so the walk climbs from it looking
    // for the target.
    for (GameObject* o = game_->hitTest(centreOf(*target)); o; o = o->parent()) onTarget |= o == target;
    return onTarget;
}

bool TestGame::press(std::string_view path) {
    GameObject* target = object(path);
    if (!target || !target->activeInHierarchy()) return false;
    Button* button = target->getComponent<Button>();
    if (!button || !button->isActiveAndEnabled()) return false;
    // Asked before the press, since the frame may change the screen or destroy the target. The
    // events go out even when the button is covered.
    const bool onTarget = pressable(path);
    const Vec2 centre = centreOf(*target);
    pointerDown(centre);
    pointerUp(centre);
    step();
    return onTarget;
}

bool TestGame::scrollTo(std::string_view path) {
    GameObject* row = object(path);
    if (!row) return false;
    // Climbs until `box` is the content of a scroll view above it; `row` trails one level behind
    // and so ends as that content's direct child.
    for (GameObject* box = row->parent(); box; row = box, box = box->parent()) {
        for (GameObject* view = box->parent(); view; view = view->parent()) {
            ScrollView* scroll = view->getComponent<ScrollView>();
            if (!scroll || scroll->content.get() != box) continue;
            // The first layout settles the row's position before it is read, the second runs with
            // the new offset. A row at y -120 gives a scroll of 120.
            scroll->layout();
            scroll->scroll = -row->rect().anchoredPosition.y;
            scroll->layout();
            return true;
        }
    }
    return false;
}

bool TestGame::type(std::string_view path, const std::string& text) {
    GameObject* target = object(path);
    if (!target || !target->activeInHierarchy()) return false;
    InputField* field = target->getComponentInChildren<InputField>();
    if (!field) return false;
    field->insert(text);
    // The handlers get the field's whole content after the insert, not just `text`.
    for (const auto& handler : field->onEndEdit) handler(field->text);
    return true;
}

void TestGame::pointerDown(Vec2 position) { game_->queuePointer({PointerEvent::Kind::Down, position}); }
void TestGame::pointerUp(Vec2 position) { game_->queuePointer({PointerEvent::Kind::Up, position}); }
void TestGame::pointerMove(Vec2 position) { game_->queuePointer({PointerEvent::Kind::Move, position}); }

std::string TestGame::text(std::string_view path) const {
    GameObject* target = object(path);
    if (!target) return {};
    if (const Text* t = target->getComponentInChildren<Text>()) return t->text;
    if (const InputField* f = target->getComponentInChildren<InputField>()) return f->text;
    return {};
}

bool TestGame::visible(std::string_view path) const {
    GameObject* target = object(path);
    return target && target->activeInHierarchy();
}

const std::vector<std::string>& TestGame::log() const { return Log::captured(); }

bool TestGame::logContains(std::string_view text) const { return Log::capturedContains(text); }

const std::vector<PlayedSound>& TestGame::sounds() const { return AudioLog::played(); }

std::string pathOf(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* up = object.parent(); up; up = up->parent()) path = up->name() + "/" + path;
    return path;
}

}  // namespace engine::testing

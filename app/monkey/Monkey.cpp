#include "app/monkey/Monkey.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <random>

#include "app/shots/StoryFixture.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "game/GameComponents.h"
#include "engine/Log.h"
#include "engine/data/DeploymentSettings.h"
#include "engine/data/Device.h"
#include "engine/data/MemoryStore.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "engine/testing/TestGame.h"
#include "tables/rules/DataCommon.h"

namespace {

// Nothing listens on port 1 of the loopback: every cloud call fails at once.
constexpr const char* kClosedServer = "https://127.0.0.1:1/php/";
// Game seconds with nothing to press before the run counts as stuck.
constexpr double kStuckSeconds = 90.0;
// Actions with the same scenes loaded before the run counts as trapped: the
// choice favours buttons pressed least, so a way out comes up long before.
constexpr int kNoWayOutActions = 800;
// How often an action is quitting the game and starting it again.
constexpr double kRestartChance = 0.005;
// How often the next save fails, as on a full disk.
constexpr double kFailedSaveChance = 0.02;

// What a player might type or paste into a name field.
constexpr std::array<const char*, 14> kTexts = {
    "Aldo",
    "アルド",
    "",
    " ",
    "A",
    "ティンク",
    "Robert'); DROP TABLE saves;--",
    "%s%n%d",
    "\xF0\x9F\x90\x89",
    "長い名前の勇者さまです",
    "line\nbreak",
    "0",
    "-1",
    "\"quoted\"\\",
};

std::string sceneOf(const engine::GameObject& object) {
    const engine::Scene* scene = object.scene();
    return scene ? scene->name() : std::string("?");
}

engine::Vec2 centreOf(const engine::GameObject& object) {
    const engine::Rect r = object.screenRect();
    return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
}

// A button the pointer would reach at its centre, as TestGame::pressable
// decides, but for every button (rows of a list share their names).
bool reachable(const engine::Game& game, const engine::Button& button) {
    if (!button.interactable || !button.isActiveAndEnabled()) return false;
    const engine::GameObject& target = button.gameObject();
    for (engine::GameObject* o = game.hitTest(centreOf(target)); o; o = o->parent()) {
        if (o == &target) return true;
    }
    return false;
}

bool complains(const std::string& line) {
    for (const char* sign :
         {"binding target is gone", "unknown scene", "error", "Error", "failed", "missing"}) {
        if (line.find(sign) != std::string::npos) return true;
    }
    return line.starts_with("button ") && line.find(": no ") != std::string::npos;
}

std::string scenesText(const std::vector<std::string>& scenes) {
    std::string text;
    for (const std::string& s : scenes) text += (text.empty() ? "" : "+") + s;
    return text;
}

class Monkey {
public:
    Monkey(const MonkeyPlan& plan, const std::string& assets)
        : plan_(plan), random_(plan.seed), assets_(assets), store_(std::make_shared<engine::MemoryStore>()) {
        boot();
    }
    ~Monkey() { engine::Device::instance().reset(); }

    // A fresh game process over the store the last one left, as a player
    // quitting and starting again finds it.
    void boot() {
        test_.reset();
        engine::Device::instance().reset();
        test_ =
            std::make_unique<engine::testing::TestGame>(plan_.seed + static_cast<std::uint64_t>(restarts_));
        engine::Game& game = test_->game();
        game.provide<engine::KeyValueStore>(store_);
        registerGameComponents(game.registry());
        game.library().addAssetsDirectory(assets_);
        engine::DeploymentSettings settings = engine::DeploymentSettings::game();
        settings.set("server_name", kClosedServer);
        test_->setDeploymentSettings(std::move(settings));
        log_seen_ = 0;
    }

    // Quits (now and then without the last writes, as a crash or a pulled
    // plug would) and starts again from the title.
    void restart() {
        const bool lost = chance(0.5);
        last_ = scenesText(test_->scenes()) + (lost ? ": quit losing unsaved writes" : ": quit");
        note(last_);
        if (lost) store_->dropUnflushed();
        ++restarts_;
        boot();
        start(false);
    }

    MonkeyReport play() {
        guarded("start", [&] { start(plan_.story); });
        while (report_.actions < plan_.actions && report_.faults.size() < 20) {
            // A full disk now and then: the next save fails.
            if (chance(kFailedSaveChance)) store_->failNextFlush();
            guarded("action", [&] { chance(kRestartChance) ? restart() : act(); });
            collectLog();
            const std::string loaded = scenesText(test_->scenes());
            same_scenes_ = loaded == last_scenes_ ? same_scenes_ + 1 : 0;
            last_scenes_ = loaded;
            if (same_scenes_ > kNoWayOutActions) {
                fault("no way out: " + loaded + " stayed for " + std::to_string(same_scenes_) + " actions");
                break;
            }
            checkSlot();
            if (stuck_for_ > kStuckSeconds) {
                fault("stuck: nothing to press in " + scenesText(test_->scenes()) + " for " +
                      std::to_string(static_cast<int>(stuck_for_)) + " s");
                break;
            }
        }
        return report_;
    }

private:
    template <typename F>
    void guarded(const char* what, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            fault(std::string(what) + " threw: " + e.what() + " (last: " + last_ + ")");
        } catch (...) {
            fault(std::string(what) + " threw (last: " + last_ + ")");
        }
    }

    void fault(std::string what) {
        note("FAULT " + what);
        report_.faults.push_back(std::move(what));
    }
    void note(const std::string& line) {
        if (plan_.trace) *plan_.trace << report_.actions << " " << line << std::endl;
    }

    // From the title, in a random language, into the first slot.
    void start(bool story) {
        engine::Game& game = test_->game();
        test_->load("Title");
        test_->step();
        const bool english = chance(0.5);
        test_->press(english ? "Canvas/Lang2Button" : "Canvas/Lang1Button");
        if (story) {
            std::string error;
            if (!writeStorySlot(game, english ? "en" : "ja", error)) fault("story slot: " + error);
            if (plan_.everything_open) openEverything(game);
        }
        note(std::string("start ") + (story ? "story" : "from the store") + (english ? " en" : " ja"));
        test_->press("Canvas/Save1Button");
        test_->advance(2.0f);
    }

    // What a player would see as plainly wrong on any screen: money below
    // nothing or over its cap, one adventurer twice in the party.
    void checkSlot() {
        const DataObject* state = test_->game().find<DataObject>();
        if (!state) return;
        std::string wrong;
        if (state->gold < 0 || state->gold > DataConst::max_gold)
            wrong += " gold " + std::to_string(state->gold);
        if (state->coin < 0) wrong += " coin " + std::to_string(state->coin);
        if (state->crystal < 0) wrong += " crystal " + std::to_string(state->crystal);
        for (std::size_t i = 0; i < state->Party_List.size(); ++i) {
            const int id = state->Party_List[i];
            if (id < -1 || id >= 10)
                wrong += " party slot " + std::to_string(i) + " holds " + std::to_string(id);
            for (std::size_t j = 0; j < i; ++j) {
                if (id >= 0 && state->Party_List[j] == id)
                    wrong += " member " + std::to_string(id) + " twice";
            }
        }
        if (!wrong.empty() && wrong != last_wrong_) fault("slot state:" + wrong + " (last: " + last_ + ")");
        last_wrong_ = wrong;
    }

    void openEverything(engine::Game& game) {
        DataObject* state = game.find<DataObject>();
        DataSave* save = game.find<DataSave>();
        if (!state || !save) return;
        // Each bought investment offers the ones that wait for it.
        for (std::size_t before = 0; before != state->invest_list.size() || before == 0;) {
            before = state->invest_list.size();
            for (const int id : DataCommon::getInvestOffer(state->invest_list)) state->invest_list[id] = 1;
            if (before == state->invest_list.size()) break;
        }
        for (int job = 0; job < 20; ++job) state->open_job_list[job] = 1;
        test_->store().setText(*DataSave::slotKey(0), save->SaveDataOut());
        test_->store().flush();
    }

    void act() {
        engine::Game& game = test_->game();
        const std::string current = scenesText(test_->scenes());
        report_.scenes[game.currentScene() ? game.currentScene()->name() : std::string("none")] += 1;
        ++report_.actions;

        if (test_->ads().closeFullScreen()) {
            last_ = current + ": close advert";
            note(last_);
            test_->step();
            return;
        }
        std::vector<engine::Button*> buttons;
        for (engine::Button* b : game.findAll<engine::Button>()) {
            if (reachable(game, *b)) buttons.push_back(b);
        }
        std::vector<engine::InputField*> fields = game.findAll<engine::InputField>();
        std::vector<engine::ScrollView*> lists = game.findAll<engine::ScrollView>();

        if (!fields.empty() && chance(0.12)) {
            engine::InputField& field = *fields[pick(fields.size())];
            std::string text = kTexts[pick(kTexts.size())];
            if (chance(0.1)) text = std::string(40 + pick(200), 'W');
            last_ = current + ": type \"" + text.substr(0, 40) + "\" into " + engine::testing::pathOf(field.gameObject());
            note(last_);
            if (chance(0.7)) field.setText("");
            field.insert(text);
            for (const auto& handler : field.onEndEdit) handler(field.text);
            test_->step();
        } else if (!lists.empty() && chance(0.08)) {
            engine::ScrollView& list = *lists[pick(lists.size())];
            const float by = static_cast<float>(pick(1200)) - 400.0f;
            // Dragged by the pointer from a point of the view, a few frames long.
            const engine::Rect r = list.gameObject().screenRect();
            engine::Vec2 at{r.x + r.width * (0.2f + 0.6f * static_cast<float>(pick(100)) / 100.0f),
                            r.y + r.height * (0.2f + 0.6f * static_cast<float>(pick(100)) / 100.0f)};
            last_ = current + ": drag " + engine::testing::pathOf(list.gameObject()) + " by " +
                    std::to_string(static_cast<int>(by));
            note(last_);
            test_->pointerDown(at);
            test_->step();
            for (int i = 0; i < 4; ++i) {
                at.y += by / 4.0f;
                test_->pointerMove(at);
                test_->step();
            }
            test_->pointerUp(at);
            test_->step();
        } else if (!buttons.empty() && chance(0.97)) {
            engine::Button& button = pickButton(buttons);
            // Now and then a double tap, or a second button in the same frame.
            engine::Button* second = nullptr;
            if (chance(0.06))
                second = &button;
            else if (buttons.size() > 1 && chance(0.04))
                second = &pickButton(buttons);
            last_ = current + ": press " + nameOf(button) + (second ? " and " + nameOf(*second) : "");
            note(last_);
            tap(button);
            if (second) tap(*second);
            test_->step();
        } else if (!buttons.empty() && chance(0.3)) {
            // A held press, let go over the button or somewhere else.
            engine::Button& button = pickButton(buttons);
            engine::Button& release = chance(0.5) ? button : *buttons[pick(buttons.size())];
            const float hold = std::uniform_real_distribution<float>(0.0f, 2.0f)(random_);
            last_ = current + ": hold " + nameOf(button) + " " + std::to_string(hold) + " s, let go over " +
                    nameOf(release);
            note(last_);
            // The release point is taken now: the hold may close the screen.
            const engine::Vec2 letGo = centreOf(release.gameObject());
            test_->pointerDown(centreOf(button.gameObject()));
            test_->advance(hold);
            test_->pointerUp(letGo);
            test_->step();
        } else {
            last_ = current + ": wait";
            note(last_);
        }
        // A slow machine or a hitch: the desktop loop runs frames of up to 0.1 s.
        if (chance(0.03)) {
            constexpr std::array<float, 5> kFrames = {1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 30.0f, 0.05f, 0.1f};
            test_->setFrameTime(kFrames[pick(kFrames.size())]);
        }
        const double before = game.time();
        // Now and then the player leaves the game alone for a while.
        const float seconds = chance(0.02) ? std::uniform_real_distribution<float>(20.0f, 120.0f)(random_)
                                           : std::uniform_real_distribution<float>(0.0f, 3.0f)(random_);
        test_->advance(seconds);
        // A paused game (time scale 0) still runs frames: count them as time waited.
        const double waited = std::max(game.time() - before, static_cast<double>(seconds));
        // Stuck only while nothing comes to press by the end of the wait either.
        stuck_for_ = buttons.empty() && !anyReachable() ? stuck_for_ + waited : 0.0;
    }

    bool anyReachable() const {
        const engine::Game& game = test_->game();
        for (const engine::Button* b : game.findAll<engine::Button>()) {
            if (reachable(game, *b)) return true;
        }
        return false;
    }
    std::string nameOf(const engine::Button& button) const {
        return sceneOf(button.gameObject()) + ":" + engine::testing::pathOf(button.gameObject());
    }
    // The rows of a list ("Row12/Button0") count as one button for the choice.
    static std::string kindOf(const std::string& name) {
        std::string kind;
        for (std::size_t i = 0; i < name.size();) {
            kind += name[i++];
            if (!kind.ends_with("/Row")) continue;
            kind += '#';
            while (i < name.size() && name[i] >= '0' && name[i] <= '9') ++i;
        }
        return kind;
    }
    // Buttons pressed less so far come up more often, so the run does not
    // spend itself inside one screen.
    engine::Button& pickButton(const std::vector<engine::Button*>& buttons) {
        std::vector<double> weights;
        for (const engine::Button* b : buttons) weights.push_back(1.0 / (1.0 + presses_[kindOf(nameOf(*b))]));
        engine::Button& chosen =
            *buttons[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(random_)];
        presses_[kindOf(nameOf(chosen))] += 1;
        return chosen;
    }
    void tap(const engine::Button& button) {
        const engine::Vec2 centre = centreOf(button.gameObject());
        test_->pointerDown(centre);
        test_->pointerUp(centre);
    }

    void collectLog() {
        const std::vector<std::string>& lines = engine::Log::captured();
        for (; log_seen_ < lines.size(); ++log_seen_) {
            if (complains(lines[log_seen_])) report_.complaints[lines[log_seen_]] += 1;
        }
        // The captured log would grow for the whole run; what matters is counted.
        if (lines.size() > 10'000) {
            engine::Log::clearCaptured();
            log_seen_ = 0;
        }
    }

    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

    const MonkeyPlan& plan_;
    std::mt19937_64 random_;
    std::string assets_;
    std::shared_ptr<engine::MemoryStore> store_;
    std::unique_ptr<engine::testing::TestGame> test_;
    int restarts_ = 0;
    MonkeyReport report_;
    std::string last_ = "nothing yet";
    double stuck_for_ = 0.0;
    std::size_t log_seen_ = 0;
    std::map<std::string, int> presses_;
    std::string last_scenes_;
    int same_scenes_ = 0;
    std::string last_wrong_;
};

}  // namespace

MonkeyReport playMonkey(const MonkeyPlan& plan, const std::string& assets_directory) {
    Monkey monkey(plan, assets_directory);
    return monkey.play();
}

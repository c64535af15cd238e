/*
 * Plays a fresh test game up to a requested scene, carries out the shot's actions, draws the
 * result, checks the drawn texts and can save a PNG. The way in follows the player's: title,
 * language button, save slot, then the scene itself, with prepared live state set just before it
 * loads. Most failures are collected as problem texts rather than stopping the run, so one pass
 * can report several. The view and the language exceptions are kept between shots, while the game
 * is built anew for each.
 */
#include "app/shots/ShotTaker.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "app/shots/StoryFixture.h"
#include "app/shots/TextChecks.h"
#include "battle/Enemy.h"
#include "battle/Player.h"
#include "core/CharacterObject.h"
#include "core/CharacterSave.h"
#include "core/DataObject.h"
#include "core/SceneCotrol.h"
#include "core/TempObject.h"
#include "engine/data/Device.h"
#include "engine/data/GameStore.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "engine/testing/TestGame.h"
#include "game/GameComponents.h"
#include "online/CloudReplies.h"

namespace {

// Gives an empty name when no scene is current, so callers can compare without a null check.
std::string currentSceneName(engine::Game& game) {
    const engine::Scene* scene = game.currentScene();
    return scene ? scene->name() : std::string();
}

// The cursor and the outing a battle stage would leave for the screen after it.
void setLiveState(engine::Game& game, const ShotLive& live, const std::string& language) {
    TempObject* to = game.find<TempObject>();
    if (!to) return;
    if (live.map) to->setMapNo(*live.map);
    if (live.stage) to->setAreaData(live.stage->first, live.stage->second);
    // These four are written for every shot that gets here, so one without live settings puts the
    // defaults of ShotLive in place. The map, stage and detail page are touched only when given.
    to->AREA_CLEAR = live.clear;
    to->isAutoRestart = live.laps;
    to->temp_defeat_num = live.kills;
    to->game_level = live.difficulty;
    DataObject* slot = game.find<DataObject>();
    // The debug switch is only ever turned on here; false leaves the slot as it is.
    if (slot && live.debug) slot->isDebug = true;
    if (slot && live.armed) {
        // A fight in full swing: every member swings the weapon and casts the spell.
        slot->isAttack = true;
        slot->isMagic = true;
        if (CharacterObject* roster = game.find<CharacterObject>()) {
            for (const int id : slot->Party_List) {
                CharacterSave& member = roster->getCharacterSave(id);
                member.weapon = live.armed->first;
                member.magic = live.armed->second;
            }
        }
    }
    if (live.detail) {
        to->detailinfo_up = true;
        to->detailinfo_kind = live.detail->first;
        to->detailinfo_id = live.detail->second;
    }
    if (live.ranking > 0) {
        // What the cloud screen keeps of a ranking reply: the rows, then the player's standing.
        std::string rows;
        for (int rank = 1; rank <= live.ranking; ++rank) {
            // The row for rank 1 in English is "1,89,Hero1,1,3,100000<BR>". The second number
            // stays between 11 and 90, since rank % 80 runs from 0 to 79, and the last falls as
            // the rank grows.
            rows += std::to_string(rank) + "," + std::to_string(90 - rank % 80) +
                    (language == "en" ? ",Hero" : ",勇者") + std::to_string(rank) + "," +
                    std::to_string(rank % 17) + "," + std::to_string(rank * 3 % 50) + "," +
                    std::to_string(100000 / rank) + "<BR>";
        }
        to->rank_data = {rows, "x,12,y"};
        to->rank_data_under = "12";
    }
    // A full reply in this language replaces rows made above. One that cannot be read leaves them
    // unchanged.
    if (const auto reply_text = live.ranking_reply.find(language); reply_text != live.ranking_reply.end()) {
        if (std::optional<RankingReply> reply = readRankingReply(reply_text->second)) {
            to->rank_data = reply->pieces;
            to->rank_data_under = reply->own_rank;
        }
    }
    // Treasure comes last because this return skips the rest. The amounts are added to what the
    // lists already hold.
    if (!live.treasure) return;
    for (const int weapon : {5, 2, 9}) to->temp_weapon_list[weapon] += 1;
    to->temp_armor_list[3] += 2;
    to->temp_item_list[4] += 1;
    to->temp_head_list[2] += 1;
    to->temp_leg_list[1] += 3;
    to->temp_magic_list[6] += 1;
    to->temp_rune_list[4] += 1;
}

// Declared early because enterScene runs the opening actions, while the definition stands further
// down.
void act(engine::testing::TestGame& test, const ShotAction& action, const std::string& language,
         std::vector<std::string>& problems);

// From a fresh game to the shot's scene with its slot and language.
void enterScene(engine::testing::TestGame& test, const Shot& shot, const std::string& language,
                std::vector<std::string>& problems) {
    engine::Game& game = test.game();
    test.load("Title");
    test.step();
    if (currentSceneName(game) != "Title") {
        problems.push_back("the title did not open");
        // Everything after this presses buttons of the title, so going on would only add follow-up
        // problems.
        return;
    }
    const char* languageButton = language == "en" ? "Canvas/Lang2Button" : "Canvas/Lang1Button";
    if (!test.press(languageButton)) problems.push_back(std::string("cannot press ") + languageButton);
    // The story slot has to be written before Save1Button is pressed below, so that the press
    // opens the slot with the story in it.
    if (shot.slot == ShotSlot::Story) {
        std::string error;
        if (!writeStorySlot(game, language, error)) problems.push_back(error);
    }
    // For an overlay this is the scene beneath, which must be up before the overlay can open.
    const std::string& base = shot.over.empty() ? shot.scene : shot.over;
    if (base != "Title") {
        if (!test.press("Canvas/Save1Button")) problems.push_back("cannot press Canvas/Save1Button");
        test.advance(2.0f);
        // The prologue is pictured as the save button leaves it. Live state is not applied to it
        // or to the title.
        if (base != "Prologue") {
            // A new game reaches every later screen with a named hero, as the
            // prologue leaves it: full HP, so a battle stage finds it alive.
            if (shot.slot == ShotSlot::NewGame && currentSceneName(game) == "Prologue") {
                const std::string hero = language == "en" ? "Aldo" : "アルド";
                // The button is pressed only when the name was typed, and either failure gives the
                // same single problem.
                if (!test.type("Canvas/NameInput", hero) || !test.press("Canvas/NextButton")) {
                    problems.push_back("cannot name the hero on the prologue");
                }
            }
            // Set before the load, so the scene finds these values when it starts.
            setLiveState(game, shot.live, language);
            game.loadScene(base);
            test.step();
        }
    }
    // Without opening actions the overlay is simply added; with them, the actions below have to
    // bring it up themselves, and take checks that it is loaded.
    if (!shot.over.empty() && shot.open.empty()) {
        game.addScene(shot.scene);
        test.step();
    }
    for (const ShotAction& action : shot.open) act(test, action, language, problems);
}

// A start-up notice with the paths of a typical player's machine.
engine::StoreNotice sampleNotice(const std::string& kind) {
    engine::StoreNotice notice;
    // "unwritable" and "full" share the kind Unreachable and differ only in the cause set below.
    // For "slots" the notice itself is None and the message lies in the slot entries.
    notice.kind = kind == "backup"  ? engine::StoreNotice::Kind::RestoredFromBackup
                  : kind == "new"   ? engine::StoreNotice::Kind::StartedNew
                  : kind == "slots" ? engine::StoreNotice::Kind::None
                                    : engine::StoreNotice::Kind::Unreachable;
    notice.cause =
        kind == "full" ? engine::StoreNotice::Cause::NoSpace : engine::StoreNotice::Cause::NoAccess;
    // Slots count from zero here: 0 is slot 1, taken back from a backup, and 2 is slot 3, which
    // could not be.
    if (kind == "slots") notice.slots = {{0, true, "2026-01-04 21:12 UTC"}, {2, false, {}}};
    notice.file = "/home/player/.local/share/duskhelm2/store.sqlite3";
    notice.kept_as = "/home/player/.local/share/duskhelm2/store.sqlite3.damaged-20260105T143000Z";
    notice.backup_time = "2026-01-04 21:12 UTC";
    return notice;
}

// Fells the `count` standing enemies nearest the party leader, as hits would;
// false when there are fewer.
bool defeatEnemies(engine::Game& game, int count) {
    const TempObject* live = game.find<TempObject>();
    const Player* leader = live ? live->players[0].get() : nullptr;
    // Without a live state or a leader, distances are measured from x = 0.
    const float from = leader ? leader->gameObject().position().x : 0.0f;
    std::vector<Enemy*> standing;
    for (Enemy* enemy : game.findAll<Enemy>()) {
        if (!enemy->isDefeat) standing.push_back(enemy);
    }
    // Tested before anything is changed, so a shortage leaves all enemies standing.
    if (static_cast<int>(standing.size()) < count) return false;
    // Only the horizontal distance counts, on either side. With the leader at 3, an enemy at 1
    // (distance 2) falls before one at 7 (distance 4).
    std::sort(standing.begin(), standing.end(), [from](const Enemy* a, const Enemy* b) {
        return std::abs(a->gameObject().position().x - from) < std::abs(b->gameObject().position().x - from);
    });
    for (int k = 0; k < count; ++k) {
        // Health is set to zero before damageAction runs, so the reaction to the hit finds the
        // enemy already without any.
        standing[static_cast<std::size_t>(k)]->chara->HP = 0;
        standing[static_cast<std::size_t>(k)]->damageAction();
    }
    return true;
}

// Performs one action and appends to `problems` when it fails, without telling the caller to stop.
// Most kinds end with a step so that the game can react before the next action.
void act(engine::testing::TestGame& test, const ShotAction& action, const std::string& language,
         std::vector<std::string>& problems) {
    switch (action.kind) {
        case ShotAction::Kind::Press:
            for (int i = 0; i < action.times; ++i) {
                if (!test.press(action.path)) {
                    problems.push_back("cannot press " + action.path);
                    // Leaves the loop at the first failed press, so a count of 1000 gives one
                    // problem and not a thousand.
                    break;
                }
            }
            break;
        case ShotAction::Kind::Type: {
            // The player clears what the field holds, then types.
            engine::GameObject* target = test.object(action.path);
            engine::InputField* field =
                target ? target->getComponentInChildren<engine::InputField>() : nullptr;
            // A path without an input field is passed over here; the result of the typing below
            // decides whether a problem is reported.
            if (field) field->setText("");
            if (!test.type(action.path, action.text.at(language)))
                problems.push_back("cannot type into " + action.path);
            test.step();
            break;
        }
        case ShotAction::Kind::CloseAdvert:
            if (!test.ads().closeFullScreen()) problems.push_back("no full-screen advert to close");
            test.step();
            break;
        case ShotAction::Kind::Wait:
            test.advance(action.seconds);
            break;
        case ShotAction::Kind::Defeat:
            if (!defeatEnemies(test.game(), action.times)) {
                problems.push_back("fewer than " + std::to_string(action.times) + " enemies to defeat");
            }
            test.step();
            break;
        case ShotAction::Kind::Call: {
            // readAction has made sure there is a dot with text on both sides. "Type.method" has
            // it at 4 and splits into "Type" and "method".
            const std::size_t dot = action.path.find('.');
            engine::BindingArg argument;
            if (action.argument) {
                argument.kind = engine::ArgKind::Int;
                argument.intValue = *action.argument;
            }
            if (!test.game().invokeFirst(action.path.substr(0, dot), action.path.substr(dot + 1), argument))
                problems.push_back("nothing answers " + action.path);
            test.step();
            break;
        }
    }
}

}  // namespace

// Members are initialised in the order the class declares them, not the order written here. The
// view reads assets_ and error_ reads the view, so they must be declared in that sequence.
ShotTaker::ShotTaker(std::string assetsDirectory, int width, int height)
    : assets_(std::move(assetsDirectory)), view_(width, height, assets_), error_(view_.error()) {
    // take passes the record of the last draw to the text checks, which need it to know what was
    // drawn.
    view_.setRecording(true);
    std::string error;
    if (std::optional<LanguageExceptions> list =
            readLanguageExceptionsFile(defaultLanguageExceptionsPath(), error))
        exceptions_ = std::move(*list);
    else if (error_.empty())
        error_ = error;
}

ShotResult ShotTaker::take(const Shot& shot, const std::string& language, const std::string& outDirectory) {
    ShotResult result;
    // The device is one shared instance, so it is reset before the game is built and again after
    // the picture, to keep one shot's settings out of the next.
    engine::Device::instance().reset();
    engine::testing::TestGame test;
    engine::Game& game = test.game();
    registerGameComponents(game.registry());
    game.library().addAssetsDirectory(assets_);
    if (!game.library().has(shot.scene)) {
        result.problems.push_back("no scene named " + shot.scene);
        return result;
    }
    // The notice and the broken slot are in place before enterScene loads the title, which is
    // where they are shown.
    if (!shot.notice.empty()) game.provide(std::make_shared<engine::StoreNotice>(sampleNotice(shot.notice)));
    // The notice's slot 3 does not read, so the title marks it.
    if (shot.notice == "slots") test.store().setText("DATAKEY2", R"({"data_json":"","gold":)");
    enterScene(test, shot, language, result.problems);
    const std::string& base = shot.over.empty() ? shot.scene : shot.over;
    const std::vector<std::string> loaded = game.loadedScenes();
    // Both checks are skipped when entering already reported something, as a wrong scene would
    // then only be a consequence. First the current scene must be the one beneath, then the
    // overlay must be among the loaded ones.
    if (result.problems.empty() && currentSceneName(game) != base) {
        result.problems.push_back("the scene shown is \"" + currentSceneName(game) + "\", not " + base);
    } else if (result.problems.empty() &&
               std::find(loaded.begin(), loaded.end(), shot.scene) == loaded.end()) {
        result.problems.push_back(shot.scene + " did not open over " + base);
    }
    test.step(2);
    for (const ShotAction& action : shot.actions) act(test, action, language, result.problems);
    // Scene changes and texts set by the last action settle.
    test.step(2);
    // Read after the actions, so errors from scenes they opened are included.
    for (const std::string& error : game.loadErrors()) result.problems.push_back(error);

    // The statistics and the record below describe the latest draw, so drawing has to come first.
    view_.draw(game);
    result.stats = view_.lastDrawStats();
    if (result.stats.textLines == 0) result.problems.push_back("no text was drawn");
    TextCheckResult checked = checkDrawnTexts(view_.lastDrawRecord(), language, exceptions_);
    result.textsChecked = checked.textsChecked;
    for (std::string& problem : checked.problems) result.problems.push_back(std::move(problem));
    engine::Device::instance().reset();
    // With no folder given the shot serves as a check only: the problems and counts are returned
    // and no picture is written.
    if (outDirectory.empty()) return result;
    const std::string file = (std::filesystem::path(outDirectory) / shotFileName(shot, language)).string();
    std::string error;
    // The picture is saved even when problems were found, and `file` is set only if saving worked.
    if (view_.savePng(file, &error))
        result.file = file;
    else
        result.problems.push_back(error);
    return result;
}

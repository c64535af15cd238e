/*
 * Carries out what the player presses during a battle stage and shows the stage's messages. A
 * switch handler first changes the setting held in DO, then relabels its button and hands the new
 * value to the party or the game clock. Messages enter through setComment, which sends them to the
 * bottom panel or to a balloon whose remaining life expireBalloons counts down. Walking ends in
 * PartyMove, whoever asks for it. Zoom and adjustDisplay set the camera size and the height offset
 * that followLeader uses when it places the camera.
 */
#include <algorithm>

#include "adventure/AdventureShared.h"
#include "adventure/GameStage.h"
#include "battle/Player.h"
#include "core/DataObject.h"
#include "core/DataSystem.h"
#include "core/FacilityScreen.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "screens/PlayerCommandScript.h"
#include "tables/text/DataName.h"

// The stage's side that talks to the player: the bottom log and the two
// balloons, battle speed, AUTO modes, the attack and magic switches, the
// specials, zoom and walking.

namespace {

constexpr int kLabels = 2;
constexpr std::size_t kBottomLines = 5;
// Nothing reads the transcripts; they keep the latest lines only.
constexpr std::size_t kTranscriptLines = 200;

std::string label(int lang, int entry) { return DataName::getLabel(lang, kLabels, entry); }

// Appends a line break and `line`, dropping the oldest lines past the cap.
void appendTranscript(std::string& transcript, const std::string& line) {
    transcript += DataName::KAIGYOU + line;
    // Counted break by break with find: a full log is read in large strides
    // rather than a character at a time, and every enemy's arrival adds a line.
    std::size_t breaks = 0;
    for (std::size_t at = transcript.find('\n'); at != std::string::npos; at = transcript.find('\n', at + 1)) ++breaks;
    // A log built here begins with a break, so the break count is the line count, and a comment
    // that spans two lines counts as two. With 201 breaks and the first at index 0, the search
    // from index 1 finds the second break. The erase then drops just the oldest line, and the log
    // again starts with a break.
    std::size_t cut = 0;
    while (breaks > kTranscriptLines) {
        cut = transcript.find('\n', cut + 1);
        --breaks;
    }
    if (cut > 0) transcript.erase(0, cut);
}

}  // namespace

// Mode 0 is the bottom panel, 1 the left balloon and 2 the right one; other modes show nothing.
// The bottom panel has no timer, so comment_time has no effect in mode 0.
void GameStage::setComment(const std::string& comment, int mode, float comment_time) {
    if (mode == 2) {
        setRightComment(comment, comment_time);
        return;
    }
    if (mode == 1) {
        setLeftComment(comment, comment_time);
        return;
    }
    if (mode != 0) return;
    comment_list.push_back(comment);
    // One line is added per call, so dropping one is enough to hold the limit.
    if (comment_list.size() > kBottomLines) comment_list.erase(comment_list.begin());
    std::string panel;
    for (const std::string& line : comment_list) {
        if (!panel.empty()) panel += DataName::KAIGYOU;
        panel += line;
    }
    setText(BottomPanelText, panel);
    appendTranscript(bottomCommentLog, comment);
}

void GameStage::setLeftComment(const std::string& comment, float comment_time) {
    setShown(LeftComment, true);
    // A negative time asks for the default of 5 seconds. Zero is kept as given, and since
    // expireBalloons works only on lives above zero, such a balloon stays up until a later comment
    // gives it a positive life. While this life is positive, stepRemark also holds back its
    // remarks.
    left_commnet_life = comment_time >= 0.0f ? comment_time : 5.0f;
    setText(LeftCommentText, comment);
    appendTranscript(LeftCommentLog, comment);
}

void GameStage::setRightComment(const std::string& comment, float comment_time) {
    setShown(RightComment, true);
    right_commnet_life = comment_time >= 0.0f ? comment_time : 5.0f;
    setText(RightCommentText, comment);
    appendTranscript(RightCommentLog, comment);
}

void GameStage::speedChange() {
    if (!DO) return;
    DO->game_speed = nextBattleSpeed(DO->game_speed);
    game().setTimeScale(DO->game_speed);
    speedSet();
}

void GameStage::speedSet() {
    if (DO) setText(SpeedButtonText, label(language(), 181) + battleSpeedText(DO->game_speed));
}

// The mode has to be stored first, because AUTOmodset ignores its argument and reads
// DO->isAUTO_MODE.
void GameStage::AUTOchange(int auto_mode) {
    if (!DO) return;
    DO->isAUTO_MODE = auto_mode;
    AUTOmodset(auto_mode);
}

void GameStage::AUTOmodset(int /*auto_mode*/) {
    if (!DO) return;
    const int lang = language();
    // Every button gets the off label first; the chosen one is overwritten at the end, so at most
    // one reads as on.
    for (std::size_t k = 0; k < AUTOButtonText.size(); ++k) {
        setText(AUTOButtonText[k],
                label(lang, 111 + static_cast<int>(k)) + DataName::KAIGYOU + label(lang, 24));
    }
    const int mode = DO->isAUTO_MODE;
    // A stored mode outside 0..3 shows every button off and leaves the party as it walks.
    if (mode < 0 || mode > 3) return;
    if (mode == 0) {
        MoveStop();
    } else {
        // The party walks right as if the right side were held. ReleaseTouch returns early in
        // modes 1 to 3, so letting go of a touch does not stop it.
        isRightTouch = true;
        MoveRight();
    }
    // Mode 3 is the largest to get here, so AUTOButtonText needs at least four entries.
    const std::size_t k = static_cast<std::size_t>(mode);
    setText(AUTOButtonText[k], label(lang, 111 + mode) + DataName::KAIGYOU + label(lang, 23));
}

void GameStage::AttackModechange() {
    if (!DO) return;
    DO->isAttack = !DO->isAttack;
    setText(AttackButtonText, label(language(), 32) + label(language(), DO->isAttack ? 23 : 24));
    PartyAttack(DO->isAttack);
}

void GameStage::MagicModechange() {
    if (!DO) return;
    DO->isMagic = !DO->isMagic;
    setText(MagicButtonText, label(language(), 32) + label(language(), DO->isMagic ? 23 : 24));
    PartyMagic(DO->isMagic);
}

// Reads the switch from DO without a null test, so the caller has to check DO first, as
// AttackModechange does. It overwrites what setSoloAttack chose for single members.
void GameStage::PartyAttack(bool /*attack_mode*/) {
    for (const auto& member : party_players) {
        if (!member) continue;
        member->chara.isAttack = DO->isAttack;
        if (!member->chara.isAttack) member->endAttack(true);
    }
}

void GameStage::PartyMagic(bool /*magic_mode*/) {
    for (const auto& member : party_players) {
        // Members whose magic is 0 keep their flag and their current attack.
        if (!member || member->chara.magic == 0) continue;
        member->chara.isMagic = DO->isMagic;
        // The two actions exclude each other here: turning magic on ends the attack, turning it
        // off ends the magic.
        if (member->chara.isMagic) {
            member->endAttack(true);
        } else {
            member->endMagic(true);
        }
    }
}

// sort_id is a place in Party_List, and the member is then found by the player id stored there,
// not by the same index in party_players. Only the member's own flag flips; DO->isAttack stays, so
// the next party-wide switch overrides this choice.
void GameStage::setSoloAttack(int sort_id) {
    if (!DO || sort_id < 0 || sort_id >= static_cast<int>(DO->Party_List.size())) return;
    const int id = DO->Party_List[static_cast<std::size_t>(sort_id)];
    if (id < 0) return;
    for (const auto& member : party_players) {
        if (!member || member->isDefeat || member->chara.player_id != id) continue;
        member->chara.isAttack = !member->chara.isAttack;
        if (!member->chara.isAttack) member->endAttack(true);
    }
}

void GameStage::setSoloMagic(int sort_id) {
    if (!DO || sort_id < 0 || sort_id >= static_cast<int>(DO->Party_List.size())) return;
    const int id = DO->Party_List[static_cast<std::size_t>(sort_id)];
    if (id < 0) return;
    for (const auto& member : party_players) {
        if (!member || member->isDefeat || member->chara.player_id != id) continue;
        member->chara.isMagic = !member->chara.isMagic;
        if (member->chara.isMagic) {
            member->endAttack(true);
        } else {
            member->endMagic(true);
        }
    }
}

void GameStage::AllSPON() {
    for (PlayerCommandScript* card : game().findAll<PlayerCommandScript>()) card->spButton();
    AllSPENDCheck();
}

// Returns at the first member whose isSPEND is not set, so the label changes only once the whole
// party has it. Null entries do not hold it back.
void GameStage::AllSPENDCheck() {
    for (const auto& member : party_players) {
        if (member && !member->chara.isSPEND) return;
    }
    setText(SPButtonText, label(language(), 173));
}

// A larger orthographic size shows more of the scene, so mode 0 zooms out and mode 1 zooms in, one
// unit a call. Zooming out is capped at 10 here, while adjustDisplay holds the floor of 1.
void GameStage::Zoom(int mode) {
    engine::Camera* camera = cameraObj.get();
    if (!camera) return;
    camera_position_y = 0.6f;
    if (mode == 0) {
        camera->orthographicSize += 1.0f;
        const bool at_one = adjustDisplay();
        if (camera->orthographicSize >= 10.0f) camera->orthographicSize = 10.0f;
        if (at_one) return;
    } else if (mode == 1) {
        camera->orthographicSize -= 1.0f;
        if (adjustDisplay()) return;
    }
    if (TO) TO->orthographicSize = camera->orthographicSize;
    setText(ZoomText, floatText(camera->orthographicSize));
}

// Returns true when the size is at its floor of 1. followLeader places the camera at the leader's
// y minus camera_position_y plus the setting, so the setting added in these bands cancels out.
// With a setting of 0.3 and size 3 the offset is 1.0, and the camera sits 0.7 below the leader; at
// size 5 the offset stays 0.6, and it sits 0.3 below.
bool GameStage::adjustDisplay() {
    engine::Camera* camera = cameraObj.get();
    if (!camera) return false;
    const float setting = DSYS ? DSYS->battle_camera_y : 0.0f;
    const float size = camera->orthographicSize;
    camera_position_y = 0.6f;
    if (size <= 1.0f) {
        camera_position_y = setting == 0.0f ? 0.4f : setting + 0.5f;
        camera->orthographicSize = 1.0f;
        return true;
    }
    if (setting == 0.0f) return false;
    if (size <= 2.0f) {
        camera_position_y = setting + 0.6f;
    } else if (size <= 3.0f) {
        camera_position_y = setting + 0.7f;
    } else if (size <= 4.0f) {
        camera_position_y = setting + 0.8f;
    }
    return false;
}

void GameStage::LeftTouch() {
    isLeftTouch = true;
    MoveLeft();
}

void GameStage::RightTouch() {
    isRightTouch = true;
    MoveRight();
}

void GameStage::ReleaseTouch() {
    // Outside the manual mode a touch only turns the walking party.
    if (!DO || DO->isAUTO_MODE != 0) return;
    isTouch = false;
    isLeftTouch = false;
    isRightTouch = false;
    MoveStop();
}

void GameStage::MoveLeft() {
    PartyMove(-1);
    setShown(LeftMove, true);
    setShown(RightMove, false);
}

void GameStage::MoveRight() {
    PartyMove(1);
    setShown(LeftMove, false);
    setShown(RightMove, true);
}

void GameStage::MoveStop() {
    PartyMove(0);
    setShown(LeftMove, false);
    setShown(RightMove, false);
}

// -1 walks left, 1 walks right and 0 stands still.
void GameStage::PartyMove(int move_mode) {
    for (const auto& member : party_players) {
        if (member) member->move_mode = move_mode;
    }
}

void GameStage::showSaveFailure() { setComment(fairySaveFailed(DO.get(), language()), 0, 0.0f); }

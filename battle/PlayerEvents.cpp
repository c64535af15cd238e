/*
 * Moves a member between alive, dying and dead, and turns battle experience into level changes.
 * damageAction sets isDefeat and starts the fall; while isDefeat stands without isDeath, the frame
 * loop runs the dying phase and then calls setDeathAction, and setResulection clears both flags.
 * Death and revival each save the member and recount party_jobs_list, from which setPlakerExp and
 * the regeneration take their party bonuses.
 */
#include <algorithm>
#include <cmath>

#include "battle/BattleStage.h"
#include "battle/Emitter.h"
#include "battle/Player.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSystem.h"
#include "core/FunctionScript.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "engine/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Physics2D.h"
#include "tables/text/DataName.h"

// A member falls when its HP runs out (dying), dies when the dying phase is
// over (dead) and comes back with a revival. Experience and the level changes
// it brings are here too.

namespace {

constexpr int kMartialArtist = 5;
constexpr int kPlayboy = 9;
constexpr int kPlayboysDrum = 41;
constexpr int kGrowthBelt = 12;        // accessory: stops one point short of a level-up
constexpr int kRejuvenatingMask = 12;  // head gear
constexpr int kLevelUpEffect = 11;
constexpr int kLevelDownEffect = 12;
constexpr int kBattleLog = 13;
constexpr int kFairy = 18;
constexpr int kDeathCries = 26;

// amount x factor in single precision, raised to the next whole number.
int raised(int amount, float factor) {
    const float product = static_cast<float>(amount) * factor;
    const double up = std::ceil(static_cast<double>(product));
    // Capped while still a double, so a huge product never reaches the int conversion. For example
    // 10 x 1.25 = 12.5 gives 13.
    return static_cast<int>(std::min<double>(up, DataConst::max_exp));
}

}  // namespace

void Player::damageAction() {
    // Debug play refills at 1 HP too, so the test below then returns.
    if (DO && DO->isDebug && chara.HP <= 1) chara.HP = chara.MAX_HP;
    // isDefeat makes repeated calls harmless: one fall gives one message and one knock-back.
    if (chara.HP >= 1 || isDefeat) return;
    const int language = chara.language_id;
    std::string cause;
    if (!chara.defeat_chara_name.empty()) {
        cause = chara.defeat_chara_name + DataName::getComment(language, kBattleLog, 14);
        // Used once, so that a later fall with another cause does not name the same opponent.
        chara.defeat_chara_name.clear();
    }
    logLine(cause + chara.chara_name + DataName::getComment(language, kBattleLog, 4));
    if (GS) {
        const int cries = DataName::getCommentNum(language, kDeathCries);
        const int cry = engine::Random::game().range(0, cries);
        lastWords(chara.chara_name + DataName::KAIGYOU + DataName::getComment(language, kDeathCries, cry));
    }
    isDefeat = true;
    defeatAction();
}

void Player::defeatAction() {
    showEmitter(attack.get(), false);
    engine::RigidBody2D* body = RD2.get();
    if (body) {
        body->addImpulse({0.0f, 2.0f});
        // Pushes against the walking direction; a standing member, with move_mode 0, gets no
        // sideways push.
        body->addImpulse({static_cast<float>(-move_mode), 0.0f});
    }
    const float rotation = gameObject().rotation();
    // Only an upright member is tipped, from 0 to -90; one already turned stays as it is.
    if (rotation != 0.0f) return;
    if (body) {
        body->setRotation(rotation - 90.0f);
    } else {
        gameObject().setRotation(rotation - 90.0f);
    }
}

void Player::setDeathAction() {
    isDeath = true;
    // HP gained while dying is taken back before the save, because startPlayer reads a record with
    // HP below 1 as dead.
    if (chara.HP > 0) chara.HP = 0;
    saved(PlayerSave());
    TempObject* live = TO.get();
    if (live && DO && DSYS) live->party_jobs_list = FunctionScript::getPartyJobsCount(*DSYS, *DO, *live);
    if (live && live->partyWipeOutCheck()) {
        // The defeat screen saves the whole slot again, so it opens even after a failed save.
        saved(PartyPlayerSave());
        openScene("GameOver");
    }
    setDeathImage();
    initStatus();
}

void Player::setResulection() {
    isDefeat = false;
    isDeath = false;
    saved(PlayerSave());
    TempObject* live = TO.get();
    if (live && DO && DSYS) live->party_jobs_list = FunctionScript::getPartyJobsCount(*DSYS, *DO, *live);
    showSprite(1, player_sprite);
    // Undoes what the fall left behind: a picture hidden by the flash and the turn to -90.
    setSpriteAlpha(1.0f);
    setUpright();
}

// The bonuses build on each other and each factor rounds up. With 100 points, 2 martial artists in
// the party, adventurer level 25 and no other bonus: 100 + 2 = 102, x 1.25 = 127.5, so 128.
void Player::setPlakerExp(int parm_exp) {
    if (isDefeat) return;
    int amount = std::min(parm_exp, DataConst::max_exp);
    if (const TempObject* live = TO.get()) {
        const auto fighters = live->party_jobs_list.find(kMartialArtist);
        if (fighters != live->party_jobs_list.end()) {
            // Added as long long, so the sum cannot overflow before it is capped.
            amount =
                static_cast<int>(std::min<long long>(0LL + amount + fighters->second, DataConst::max_exp));
        }
    }
    if (const int adventurer = chara.getJobLevel(0); adventurer > 0) {
        amount = raised(amount, 1.0f + static_cast<float>(adventurer) / 100.0f);
    }
    if (const int playboy = chara.getJobLevel(kPlayboy); chara.job_id == kPlayboy && playboy > 0) {
        amount = raised(amount, 1.0f + static_cast<float>(playboy) / 100.0f);
    }
    // The growth rune of the stage being fought; without a stage this step is skipped.
    if (const BattleStage* stage = GS ? GS.get() : game().find<BattleStage>(); stage && stage->Rune22f > 0.0f) {
        amount = raised(amount, stage->Rune22f);
    }
    if (chara.rechange_max_level > 0) {
        amount = raised(amount, 1.0f + static_cast<float>(chara.rechange_max_level) / 500.0f);
    }

    // For a Playboy without the drum the amount is a loss. This branch comes before the top-level
    // check, so it applies at the highest level too; level 1 cannot be lost.
    if (chara.job_id == kPlayboy && chara.weapon != kPlayboysDrum) {
        chara.EXP = std::max(0, chara.EXP - amount);
        if (chara.LEVEL >= 2 && chara.EXP < FunctionScript::getStatusLevelUpCheck(chara.LEVEL - 1))
            levelMinus();
        return;
    }
    if (chara.LEVEL >= DataConst::max_level) return;
    chara.EXP =
        static_cast<int>(std::min<long long>(static_cast<long long>(chara.EXP) + amount, DataConst::max_exp));
    const int threshold = FunctionScript::getStatusLevelUpCheck(chara.LEVEL);
    if (chara.EXP >= threshold) {
        if (chara.item == kGrowthBelt) {
            // With a threshold of 500, 480 + 60 = 540 is set back to 499, so the belt holds the
            // level however much is earned.
            chara.EXP = threshold - 1;
        } else {
            levelUp();
        }
    }
}

void Player::levelUp() {
    if (chara.job_id == kPlayboy && chara.weapon != kPlayboysDrum) return;
    chara.levelUp();
    const int language = chara.language_id;
    logLine(chara.chara_name + DataName::getComment(language, kBattleLog, 3));
    fairySays(chara.chara_name + DataName::getComment(language, kFairy, 1));
    playEffectRow(kLevelUpEffect);
    // ageMinus is tried only with the mask on, and its message appears only when it reports
    // success.
    if (chara.head == kRejuvenatingMask && chara.ageMinus()) {
        logLine(chara.chara_name + DataName::getComment(language, kBattleLog, 16));
    }
    REFRESH_STATUS = true;
}

void Player::levelMinus() {
    if (chara.job_id != kPlayboy) return;
    chara.levelMinus();
    logLine(chara.chara_name + DataName::getComment(chara.language_id, kBattleLog, 9));
    fairySays(DataName::getComment(chara.language_id, kFairy, 11));
    playEffectRow(kLevelDownEffect);
    REFRESH_STATUS = true;
}

void Player::levelDownFormDojo() {
    if (chara.LEVEL <= 1) return;
    // One point short of what the level below needs, so EXP and the lowered level agree: if level
    // 4 ends at 300, a member drained from level 5 is left with 299.
    chara.EXP = FunctionScript::getStatusLevelUpCheck(chara.LEVEL - 1) - 1;
    chara.levelMinusAaction();
}

// Ends because of levelMinusAaction: each pass must lower LEVEL, or the loop would not stop.
void Player::levelDownFormDojoTo1() {
    while (chara.LEVEL > 1) levelDownFormDojo();
}

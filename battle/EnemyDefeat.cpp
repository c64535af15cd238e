// An enemy's defeat and everything it hands out: the stage's count, the
// boss's fall, the slot's records, capture, the battle-log message, EXP and
// job points, gold and treasure; and its flight, which hands out nothing.

#include <algorithm>
#include <map>
#include <string>

#include "battle/BattleStage.h"
#include "battle/Enemy.h"
#include "battle/EnemyRewards.h"
#include "battle/Item.h"
#include "battle/SheetRecords.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSystem.h"
#include "core/FunctionScript.h"
#include "core/TempObject.h"
#include "engine/Random.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Physics2D.h"
#include "tables/common/Cells.h"
#include "tables/equipment/DataArmor.h"
#include "tables/equipment/DataHead.h"
#include "tables/equipment/DataItems.h"
#include "tables/equipment/DataLeg.h"
#include "tables/equipment/DataWeapon.h"
#include "tables/text/DataName.h"

namespace {

// Picks the group of texts passed to getComment; the four numbers below are entries within it.
constexpr int kBattleLog = 13;
constexpr int kDefeatedText = 2;
constexpr int kCapturedText = 10;
constexpr int kAttackOfText = 14;
constexpr int kRunAwayText = 15;
constexpr int kTamerJob = 12;
constexpr int kThiefJob = 7;
// Compared with the enemy's race_id, unlike the two job numbers above.
constexpr int kUncapturableClass = 22;
constexpr int kRuneKind = 7;
// Area kinds fought with captured enemies and the slime training: no drops.
constexpr int kCapturedTerritory = 5;
// An area kind, so it never meets kThiefJob or kRuneKind, which have the same value but are
// compared with other fields.
constexpr int kSlimeTraining = 7;

// A count of the slot's records: one more, never past the cap.
void countUp(int& count) {
    if (count < DataConst::max_defeat_num) ++count;
}

// try_emplace inserts 0 only for a new key, so a first count ends at 1 and a known one goes up
// from where it stood.
void countUpKey(std::map<int, int>& counts, int key) { countUp(counts.try_emplace(key, 0).first->second); }

// A random piece of the kind 1..5 with rarity at most `level`; 0 when the table has none.
int randomPiece(int kind, int level) {
    // The kind numbers must agree with rarityOf and with the kind given to startItem.
    switch (kind) {
        case 1:
            return DataWeapon::getItemLessLevel(level);
        case 2:
            return DataArmor::getItemLessLevel(level);
        case 3:
            return DataItems::getItemLessLevel(level);
        case 4:
            return DataHead::getItemLessLevel(level);
        case 5:
            return DataLeg::getItemLessLevel(level);
        default:
            return 0;
    }
}

// Rarity of an item of kind 1..5 (weapon column 21, the others column 13).
int rarityOf(int language, int kind, int number) {
    switch (kind) {
        case 1:
            return tables::cellInt(DataWeapon::getWeaponData(language, number)[21]);
        case 2:
            return tables::cellInt(DataArmor::getArmorData(language, number)[13]);
        case 3:
            return tables::cellInt(DataItems::getItemData(language, number)[13]);
        case 4:
            return tables::cellInt(DataHead::getHeadData(language, number)[13]);
        case 5:
            return tables::cellInt(DataLeg::getLegData(language, number)[13]);
        default:
            // The carried kinds 0 and 6 end here, so their odds are worked out with rarity 0.
            return 0;
    }
}

// Having an entry is what counts as unlocked; the level stored in it is not looked at.
bool runeUnlocked(const DataObject& slot, int rune) { return slot.rune_level_list.count(rune) > 0; }

}  // namespace

void Enemy::damageAction() {
    Character& sheet = *chara;
    if (sheet.HP > 0 || isDefeat) return;
    // Set before anything is handed out, so that a second hit on the fallen enemy cannot count it
    // or pay for it twice.
    isDefeat = true;
    BattleStage* stage = GS.get();
    if (stage) stage->minusEnemyNum();

    DataObject* slot = DO.get();
    TempObject* live = TO.get();
    // Without live data the kind is 0, which is neither of the two kinds without drops, so gold
    // can still fall.
    const int area_kind = live ? tables::cellInt(live->area_data_record[4]) : 0;

    if (isBoss) {
        if (live) live->isBossOut = false;
        if (stage)
            stage->defeatBoss(sheet.chara_name, FunctionScript::getRandomFromCSV(enemy_class_data_record[4]));
    }

    if (slot) raiseRecords(*slot);
    // capture does more than answer: it can add to or take from the slot's captured enemies, so it
    // must run exactly once per defeat.
    const bool captured = slot && live && capture(*slot, *live, area_kind);

    const int language = sheet.language_id;
    std::string message;
    if (captured) {
        message = sheet.chara_name + DataName::getComment(language, kBattleLog, kCapturedText);
    } else {
        // When a name was left on the sheet, it opens the message with its own text, and the
        // enemy's name and the defeat text follow. The name is used once and then cleared.
        if (!sheet.defeat_chara_name.empty()) {
            message = sheet.defeat_chara_name + DataName::getComment(language, kBattleLog, kAttackOfText);
            sheet.defeat_chara_name.clear();
        }
        message += sheet.chara_name + DataName::getComment(language, kBattleLog, kDefeatedText) + "(" +
                   std::to_string(live ? live->temp_defeat_num : 0) + ")";
    }
    if (stage) stage->setComment(message, 0, 0.0f);

    if (live) {
        // EXP and job points are paid in every kind of area; the test below holds back only gold
        // and treasure.
        live->setExp(exp);
        live->setJP(1);
    }

    if (area_kind != kCapturedTerritory && area_kind != kSlimeTraining) {
        dropGold();
        if (slot && live) dropTreasure(*slot, *live);
    }

    // Thrown up and back; as a trigger it no longer blocks or pushes anyone.
    if (engine::RigidBody2D* body = RD2.get()) {
        body->addImpulse({0.0f, 2.0f});
        // Pushes against the walking direction: move_mode 1 gives -1 on x, and a standing enemy
        // only goes up.
        body->addImpulse({static_cast<float>(-move_mode), 0.0f});
    }
    if (engine::BoxCollider2D* box = BC2.get()) box->setTrigger(true);
    initStatus();
}

void Enemy::raiseRecords(DataObject& slot) const {
    // startEnemy filled player_id from the first column of the enemy's row; the records and the
    // captured list both use it as their key.
    const int enemy_no = chara->player_id;
    countUp(slot.defeat_num);
    countUp(slot.valhara_out);
    countUpKey(slot.enemy_defeat_list, enemy_no);
    const auto [highest, fresh] = slot.enemy_max_level_list.try_emplace(enemy_no, enemy_level);
    // The higher level stays: with 12 on record, a defeat at level 9 leaves 12. A first defeat has
    // already stored its own level.
    if (!fresh) highest->second = std::max(highest->second, enemy_level);
}

bool Enemy::capture(DataObject& slot, TempObject& live, int area_kind) {
    const Character& sheet = *chara;
    const int enemy_no = sheet.player_id;
    // Tested first, so slime training neither captures an enemy nor spends one.
    if (area_kind == kSlimeTraining) return false;
    if (area_kind == kCapturedTerritory) {
        // One captured enemy of this kind is spent; the count never goes below 0.
        if (const auto kept = slot.enemy_get_list.find(enemy_no);
            kept != slot.enemy_get_list.end() && kept->second >= 1) {
            --kept->second;
        }
        return false;
    }
    if (sheet.race_id == kUncapturableClass || live.getPartyCharaFromJobNum(kTamerJob) < 1) return false;
    const int chance =
        enemy_rewards::captureChance(live.getPartyCharaFromJobJukuNum(kTamerJob), sheet.capture_mod);
    // A chance of 30 succeeds on draws 0 to 29, which is 30 in 100; a chance of 0 never succeeds.
    if (engine::Random::game().rangeInclusive(0, 99) >= chance) return false;
    countUpKey(slot.enemy_get_list, enemy_no);
    return true;
}

engine::Vec3 Enemy::dropPlace() const {
    engine::Vec3 at = gameObject().position();
    // Each call draws its own shift, so gold and treasure from one defeat usually land apart.
    at.x += engine::Random::game().rangeFloat(-0.2f, 0.2f);
    return at;
}

Item* Enemy::dropItem(engine::Vec3 at) {
    if (!ItemTemp.valid()) return nullptr;
    engine::GameObject* copy = game().instantiate(ItemTemp, at, 0.0f);
    return copy ? copy->getComponent<Item>() : nullptr;
}

void Enemy::dropGold() {
    // The odds figure itself still passes: odds of 50 let draws 0 to 50 through, 51 cases in 100.
    if (engine::Random::game().rangeInclusive(0, 99) > enemy_rewards::goldOdds(isBoss)) return;
    // Gold goes in as kind 0 with item number -1 and the amount third; dropTreasure passes -1 in
    // that third place instead.
    if (Item* bag = dropItem(dropPlace())) bag->startItem(0, -1, gold, 1);
}

void Enemy::dropTreasure(DataObject& slot, TempObject& live) {
    const Character& sheet = *chara;
    engine::Random& random = engine::Random::game();
    const int thieves = live.getPartyCharaFromJobNum(kThiefJob);
    const int difficulty = live.game_level;
    const bool debug = slot.isDebug;
    // Worked out before the chance because it is one of its inputs.
    const bool carries_locked_rune =
        have_item_race == kRuneKind && have_item_no != -1 && !runeUnlocked(slot, have_item_no);

    const int draw = random.rangeInclusive(0, 99);
    const int chance = enemy_rewards::treasureChance(isBoss, debug, thieves, carries_locked_rune,
                                                     sheet.item_up_rate, live.isBless, bless_bonus);
    // As with gold, a draw equal to the chance passes. isItemOut limits the enemy to one treasure.
    if (draw > chance || isItemOut) return;

    const engine::Vec3 at = dropPlace();
    int kind = random.rangeInclusive(1, 5);
    const int level = enemy_rewards::treasureLevel(sheet.LEVEL, random.rangeInclusive(0, 9999), thieves);
    int number = randomPiece(kind, level);
    // No piece of that kind is rare enough: nothing drops unless the enemy's own item takes its place.
    bool nothing = number == 0;

    // Only when the random kind is a weapon can the enemy's own weapon replace the piece: one in
    // five without thieves, one in two with three, certain with four. Debug skips the draw.
    if (kind == 1 && sheet.weapon != 0 && (debug || random.rangeInclusive(0, 4 - thieves) == 0)) {
        number = sheet.weapon;
        nothing = false;
    }

    // An item kind of -1 fails this test and the rune test, so the piece chosen so far stands.
    const bool carried_piece = have_item_race >= 0 && have_item_race <= 6;
    if (have_item_race == kRuneKind) {
        // A rune still locked takes the place of the random piece without a further draw; one
        // already unlocked leaves that piece as it is.
        if (!runeUnlocked(slot, have_item_no)) {
            kind = kRuneKind;
            number = have_item_no;
            nothing = false;
        }
    } else if (carried_piece) {
        const int language = DSYS ? DSYS->language_id : 0;
        const int rarity = rarityOf(language, have_item_race, have_item_no);
        const BattleStage* stage = GS.get();
        const int odds = enemy_rewards::carriedOdds(enemy_rewards::carriedBase(have_item_race, rarity),
                                                    stage ? stage->Rune12 : 0, debug, thieves, difficulty);
        // Odds of n mean one chance in n, so a larger figure makes the carried item rarer and 1
        // makes it certain.
        if (random.rangeInclusive(0, odds - 1) == 0) {
            kind = have_item_race;
            number = have_item_no;
            nothing = false;
        }
    }

    // Difficulty 3 gives 1 to 3 pieces. The draw comes before the test for nothing, so the
    // generator advances the same way whether or not an item falls.
    const int pieces = difficulty >= 1 ? random.rangeInclusive(1, difficulty) : 1;
    if (nothing) return;
    if (Item* treasure = dropItem(at)) {
        treasure->startItem(kind, number, -1, pieces);
        // Set only once an item really exists; without a treasure template the flag stays false.
        isItemOut = true;
    }
}

void Enemy::runAwayAction() {
    const Character& sheet = *chara;
    if (BattleStage* stage = GS.get()) {
        stage->setComment(
            sheet.chara_name + DataName::getComment(sheet.language_id, kBattleLog, kRunAwayText), 0, 0.0f);
        // Its place on the stage is free again; a flight is no defeat.
        stage->fledEnemyNum();
    }
    // isDefeat stays false here, and the enemy goes without the delay that follows a defeat.
    setDestroy();
}

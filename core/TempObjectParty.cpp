/*
 * Applies party-wide effects and queries to the live member controllers: awards, healing, revival,
 * equipment and job look-ups, birthdays and saves. Empty entries of the players array are skipped,
 * and each method combines the small tests below in its own way, so who is affected differs from
 * one to the next. Changes go straight into a controller's chara; REFRESH_STATUS is raised where
 * HP or MP was restored. Some methods gather their saves in one DataSave batch, while others save
 * each member as they go.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "battle/Player.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/TempObject.h"
#include "engine/Log.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataMagic.h"

// The party operations walk `players` in roster-id order and pick members by
// five tests: live, named, living, in the party, in battle.

namespace {

// A free roster record has an empty name, so this test keeps unused slots out.
bool named(const Player& p) { return !p.chara.chara_name.empty(); }

// Reads isDefeat, which the revival methods clear; partyWipeOutCheck goes by the separate flag
// isDeath.
bool living(const Player& p) { return !p.isDefeat; }

bool inBattle(const Player& p) { return p.status_mode == 0; }

// value + amount, never above the maximum (worked out of the int range).
int recovered(int value, int amount, int maximum) {
    // Value 90, amount 30 and maximum 100 give min(120, 100) = 100. The leading 0LL makes the
    // whole sum long long before anything is added.
    return static_cast<int>(std::min<long long>(0LL + value + amount, maximum));
}

}  // namespace

void TempObject::partyStatusRefresh() {
    for (const auto& entry : players) {
        if (entry && named(*entry)) entry->REFRESH_STATUS = true;
    }
}

bool TempObject::playersInit() {
    DataSave* store = game().find<DataSave>();
    if (!store) return false;
    // The batch is opened before the walk so that it spans every PlayerInitSave call, and its
    // commit decides the result.
    DataSave::Batch batch = store->batch();
    for (const auto& entry : players) {
        if (!entry) continue;
        engine::Log::write("playersInit:" + std::to_string(entry->chara.player_id));
        entry->PlayerInitSave();
    }
    return batch.commit();
}

void TempObject::setExp(int parm_exp) {
    // The sharers are counted in a first pass because the size of each share depends on how many
    // there are.
    int n = 0;
    for (const auto& entry : players) {
        if (entry && inBattle(*entry) && living(*entry)) ++n;
    }
    // A large award times four would pass the int range; no share can exceed the EXP cap anyway.
    double share = parm_exp;
    // An award of 101 gives each of four fighters 101, each of three 152 (151.5 rounded up), each
    // of two 202 and a lone one 404.
    if (n == 3) {
        share = std::ceil(static_cast<float>(parm_exp) * 1.5f);
    } else if (n == 2) {
        share = 2.0 * parm_exp;
    } else if (n == 1) {
        share = 4.0 * parm_exp;
    }
    // The limit is applied while the share is still a double, since casting a double outside the
    // int range is undefined behaviour.
    const int award = static_cast<int>(std::clamp<double>(share, INT_MIN, DataConst::max_exp));
    for (const auto& entry : players) {
        if (entry && inBattle(*entry) && living(*entry)) entry->setPlakerExp(award);
    }
}

// Unlike EXP, job points are not scaled by the number of fighters: each living one in battle gets
// the full amount.
void TempObject::setJP(int parm_jp) {
    for (const auto& entry : players) {
        if (entry && inBattle(*entry) && living(*entry)) entry->chara.addJobPoint(parm_jp);
    }
}

bool TempObject::partyPlayerSave() {
    DataSave* store = game().find<DataSave>();
    if (!store) return false;
    DataSave::Batch batch = store->batch();
    for (const auto& entry : players) {
        // A fighter whose object is inactive, itself or through a parent, is left out of the save.
        if (entry && inBattle(*entry) && entry->gameObject().activeInHierarchy()) entry->chara.save();
    }
    return batch.commit();
}

// Counts the named members who wear or carry the item; membership of the party is not asked for.
int TempObject::partyPlayerHaveItem(int item_race, int item_no) {
    int holders = 0;
    for (const auto& entry : players) {
        if (!entry || !named(*entry)) continue;
        const Character& c = entry->chara;
        int equipped = -1;
        // These codes pick the equipment slot to compare. They differ from detailinfo_kind, where
        // a weapon is 2 and not 1.
        switch (item_race) {
            case 1:
                equipped = c.weapon;
                break;
            case 2:
                equipped = c.armor;
                break;
            case 3:
                equipped = c.item;
                break;
            case 4:
                equipped = c.head;
                break;
            case 5:
                equipped = c.leg;
                break;
            case 6:
                equipped = c.magic;
                break;
            default:
                // Goes on with the next member of the outer loop, so an unknown item_race ends in
                // a count of 0.
                continue;
        }
        if (equipped == item_no) ++holders;
    }
    return holders;
}

// The result is a percentage, not hit points, and 0 when no living party member is hurt.
float TempObject::getPartyCharaMaxMinusHP() {
    float largest = 0.0f;
    for (const auto& entry : players) {
        if (!entry || !named(*entry) || !living(*entry) || !inParty(entry->chara.player_id)) continue;
        const Character& c = entry->chara;
        // A record read with no maximum HP has no share to speak of.
        if (c.HP == c.MAX_HP || c.MAX_HP <= 0) continue;
        // HP 30 of 120 is 25 percent, so 75 is missing. Shares make members with different
        // maximums comparable.
        const float missing = 100.0f - static_cast<float>(c.HP) / static_cast<float>(c.MAX_HP) * 100.0f;
        largest = std::max(largest, missing);
    }
    return largest;
}

Player* TempObject::getPartyCharaFromStatus(int status_id) {
    // The id is used as an index into status_level below, so anything outside 0 to 98 is turned
    // away first.
    if (status_id < 0 || status_id >= 99) return nullptr;
    for (const auto& entry : players) {
        if (!entry || !named(*entry) || !living(*entry) || !inParty(entry->chara.player_id)) continue;
        if (entry->chara.status_level[static_cast<std::size_t>(status_id)] > 0) return entry.get();
    }
    return nullptr;
}

// Gives the first match in roster order, or null; getPartyCharaFromJobNum applies the same tests
// but counts all matches.
Player* TempObject::getPartyCharaFromJob(int job_id) {
    for (const auto& entry : players) {
        if (!entry || !named(*entry) || !living(*entry) || !inParty(entry->chara.player_id)) continue;
        if (entry->chara.job_id == job_id) return entry.get();
    }
    return nullptr;
}

int TempObject::getPartyCharaFromJobNum(int job_id) {
    int count = 0;
    for (const auto& entry : players) {
        if (!entry || !named(*entry) || !living(*entry) || !inParty(entry->chara.player_id)) continue;
        if (entry->chara.job_id == job_id) ++count;
    }
    return count;
}

int TempObject::getPartyCharaFromJobJukuNum(int job_id) {
    int sum = 0;
    for (const auto& entry : players) {
        if (!entry || !named(*entry) || !living(*entry) || !inParty(entry->chara.player_id)) continue;
        if (entry->chara.job_id != job_id) continue;
        const int level = entry->chara.getJobLevel(job_id);
        // The shepherd's wand counts its holder's level twice.
        sum += entry->chara.weapon == 57 ? 2 * level : level;
    }
    return sum;
}

std::array<std::string, DataConst::max_player_num> TempObject::partyPlayerSaveInStatus() {
    std::array<std::string, DataConst::max_player_num> saved{};
    // Counts the named members, so the texts are packed from the front: with only ids 0 and 2
    // named, they fill entries 0 and 1. The index is not a roster id.
    std::size_t k = 0;
    DataSave* store = game().find<DataSave>();
    // Optional because a batch can only come from a store. Without one the walk still runs and the
    // array is still returned.
    std::optional<DataSave::Batch> batch;
    if (store) batch.emplace(store->batch());
    for (const auto& entry : players) {
        if (!entry || !named(*entry)) continue;
        entry->chara.save(&saved[k++]);
    }
    // A failed commit shows only in the log; the returned array does not tell the caller.
    if (batch && !batch->commit()) engine::Log::write("the roster was not saved");
    return saved;
}

// The codes are joined without a separator, in roster order rather than party order.
std::string TempObject::partyPlayerJobs() {
    std::string codes;
    for (const auto& entry : players) {
        if (entry && named(*entry) && inParty(entry->chara.player_id)) codes += entry->job_code;
    }
    return codes;
}

std::string TempObject::partyPlayerJobsData(int player_id) {
    for (const auto& entry : players) {
        if (entry && named(*entry) && inParty(entry->chara.player_id) &&
            entry->chara.player_id == player_id) {
            return entry->job_code;
        }
    }
    // Empty when the id is not in the party, has no live controller or has no name.
    return {};
}

bool TempObject::checkParyPlayerJobLevel(int job_no, int job_level) {
    for (const auto& entry : players) {
        if (entry && named(*entry) && inParty(entry->chara.player_id) &&
            entry->chara.getJobLevel(job_no) >= job_level) {
            return true;
        }
    }
    return false;
}

// The first party member who has the spell equipped and can pay for it casts once, and the walk
// ends there.
bool TempObject::partyMagicHealAction() {
    constexpr int kHealMagic = 8;
    for (const auto& entry : players) {
        if (!entry || !named(*entry) || !inParty(entry->chara.player_id)) continue;
        Character& c = entry->chara;
        if (!c.checkMagicEquip(kHealMagic)) continue;
        const int cost = tables::cellInt(DataMagic::getMagicData(c.language_id, kHealMagic)[10]);
        // Too little MP only rules out this caster; the next one may still afford the spell.
        if (c.MP < cost) continue;
        c.MP -= cost;
        partyPlayerHPRecover(c.magic_heal);
        // Saved after both the payment and the healing, so the records hold the new MP and HP
        // together.
        partyPlayerSaveInStatus();
        return true;
    }
    // The roster is saved here too, so a false result means no cast, not that nothing was written.
    partyPlayerSaveInStatus();
    return false;
}

// Heals in memory only, as saving is left to the caller. The defeated are passed over; they come
// back through the resurrection methods.
bool TempObject::partyPlayerHPRecover(int recover_hp) {
    for (const auto& entry : players) {
        if (!entry || !named(*entry) || !living(*entry)) continue;
        Character& c = entry->chara;
        c.HP = recovered(c.HP, recover_hp, c.MAX_HP);
        entry->REFRESH_STATUS = true;
    }
    return false;
}

// One fighter without isDeath is enough for false. With nobody in battle the loop finds none and
// the result is true.
bool TempObject::partyWipeOutCheck() {
    for (const auto& entry : players) {
        if (entry && inBattle(*entry) && !entry->isDeath) return false;
    }
    return true;
}

std::vector<std::string> TempObject::partyPlayerBirthDayNames(int month, int date) {
    std::vector<std::string> names;
    for (const auto& entry : players) {
        if (!entry || !named(*entry)) continue;
        Character& c = entry->chara;
        if (c.birth_month != month || c.birth_date != date) continue;
        // Every call adds a year again, so call this once for each day that passes.
        c.AGE += 1;
        c.save();
        names.push_back(c.chara_name);
    }
    return names;
}

std::string TempObject::partyPlayerBirthDay(int month, int date) {
    std::string names;
    // This call ages and saves the members too; using both methods for the same day would add two
    // years.
    for (const std::string& name : partyPlayerBirthDayNames(month, date)) {
        if (!names.empty()) names += ",";
        names += name;
    }
    return names;
}

void TempObject::partyPlayerResurrection(int player_id) {
    for (const auto& entry : players) {
        if (!entry || !named(*entry) || entry->chara.player_id != player_id) continue;
        Character& c = entry->chara;
        // Decided by HP, not by isDefeat: a member with 1 HP or more is left untouched, one at 0
        // returns with full HP.
        if (c.HP >= 1) continue;
        c.HP = c.MAX_HP;
        entry->isDefeat = false;
        entry->REFRESH_STATUS = true;
    }
}

void TempObject::partyPlayerResurrectionMagic(int heal_point) {
    for (const auto& entry : players) {
        if (!entry || !named(*entry)) continue;
        // Here isDefeat decides. Members still standing keep their HP and only get the refresh
        // flag.
        if (entry->isDefeat) {
            entry->chara.HP = heal_point;
            entry->isDefeat = false;
        }
        entry->REFRESH_STATUS = true;
    }
}

bool TempObject::partyPlayerHPRecoverOne(int player_id, int recover_hp) {
    for (const auto& entry : players) {
        if (!entry || !named(*entry) || !living(*entry) || entry->chara.player_id != player_id) continue;
        Character& c = entry->chara;
        c.HP = recovered(c.HP, recover_hp, c.MAX_HP);
        entry->REFRESH_STATUS = true;
    }
    return false;
}

void TempObject::partyPlayerMPRecover(int recover_mp) {
    for (const auto& entry : players) {
        if (!entry || !named(*entry) || !living(*entry)) continue;
        Character& c = entry->chara;
        c.MP = recovered(c.MP, recover_mp, c.MAX_MP);
        entry->REFRESH_STATUS = true;
    }
}

std::vector<JobLevelUp> TempObject::partyPlayerJobLevelUps() {
    std::vector<JobLevelUp> risen;
    const DataObject* state = slotState();
    // Without a slot state there is nothing to check the levels against, so no one rises.
    if (!state) return risen;
    for (const auto& entry : players) {
        if (!entry || !named(*entry) || !living(*entry)) continue;
        const auto [rose, learned] = entry->chara.checkJobLevelUp(*state, 1);
        if (!rose) continue;
        // Saved only after a rise, and before the name is reported.
        entry->chara.save();
        risen.push_back({entry->chara.chara_name, learned});
    }
    return risen;
}

std::string TempObject::partyPlayerJobLeveUP() {
    std::string result;
    // This carries out the level-ups, so it is no mere query. If Ann rose and learned a spell and
    // Bo only rose, the text is Ann, the marker, Bo, with commas between.
    for (const JobLevelUp& up : partyPlayerJobLevelUps()) {
        if (!result.empty()) result += ",";
        result += up.name;
        if (up.learned_magic) result += "," + DataConst::ISMAGICGET;
    }
    return result;
}

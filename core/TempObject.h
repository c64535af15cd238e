#pragma once

#include <array>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/DataConst.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/scene/Weak.h"
#include "tables/common/TextRow.h"

class DataObject;
class Player;

// One member whose job level rose in a night, and whether it learned a spell.
struct JobLevelUp {
    std::string name;
    bool learned_magic = false;
};

// Loot of one kind by record id, in the order first collected: the result
// screen lists it that way. Adding to an id already held keeps its place.
// Small (a few dozen ids at most), so look-ups walk the list.
class LootMap {
public:
    using Entry = std::pair<int, int>;  // record id, count

    LootMap() = default;
    LootMap(std::initializer_list<Entry> entries);
    LootMap& operator=(std::initializer_list<Entry> entries);

    // The count of `id`, added at the end with 0 when absent.
    int& operator[](int id);
    // The count of `id`; 0 when absent.
    int valueOf(int id) const;
    bool contains(int id) const { return find(id) != end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

    std::vector<Entry>::const_iterator find(int id) const;
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

    friend bool operator==(const LootMap&, const LootMap&) = default;

private:
    std::vector<Entry> entries_;
};

// What the "Cloud" screen says when a cloud load has reloaded it: the load
// went through, or its save failed (the screen shows what the store holds).
enum class CloudLoadRemark { None, Loaded, SaveFailed };

// The state of the running game that is never saved: open overlays and
// their arguments, where the party is, the outing under way and the live
// party-member controllers by roster id. Comes with the title scene and lives
// until the return to the title.
class TempObject : public engine::Component {
public:
    engine::Weak<DataObject> DO;
    bool status_up = false;
    int status_id = -1;
    bool detailinfo_up = false;
    int detailinfo_id = -1;
    // What the detail page shows, written by whoever opens it: 1 enemy,
    // 2 weapon, 3 spell, 4 head gear, 5 body armour, 6 leg gear, 7 accessory
    // or shield; -1 while the page is closed. The generic list's mode stays
    // in common_list_status_id, so a page opened over that list leaves it be.
    int detailinfo_kind = -1;
    bool weapon_up = false;
    int weapon_status_id = -1;
    bool magic_up = false;
    int magic_status_id = -1;
    bool armor_up = false;
    int armor_status_id = -1;
    bool item_up = false;
    int item_status_id = -1;
    bool head_up = false;
    int head_status_id = -1;
    bool leg_up = false;
    int leg_status_id = -1;
    bool common_list_up = false;
    int common_list_status_id = -1;
    bool weaponstore_list_up = false;
    int weaponstore_list_status_id = -1;
    int ope_player_sort_id = -1;
    int monst_parade_stage = -1;
    bool status_update = false;
    int map_no = 0;
    int area_no = 0;
    int stage_no = 0;
    int last_stage_no = 0;
    tables::TextRow area_data_record{};
    tables::TextRow stage_data_record{};
    std::array<bool, DataConst::max_player_num> temp_skill_use{};
    float orthographicSize = 6.0f;
    engine::TemplateRef player;
    std::array<engine::Weak<Player>, DataConst::max_player_num> players{};
    bool isBossOut = false;
    bool isGAMESTAGE = false;
    bool isSolo = false;
    bool isUseCoin = false;
    bool isAutoRestart = false;
    bool isBless = false;
    bool AREA_CLEAR = false;
    LootMap temp_weapon_list{{0, 0}};
    LootMap temp_magic_list{{0, 0}};
    LootMap temp_armor_list{{0, 0}};
    LootMap temp_head_list{{0, 0}};
    LootMap temp_leg_list{{0, 0}};
    LootMap temp_item_list{{0, 0}};
    LootMap temp_rune_list{{0, 0}};
    int item_get_num = 0;  // treasures taken on the outing
    int temp_defeat_num = 0;
    std::map<int, int> party_jobs_list;
    int weapon_bai = 1;
    int rune_bai = 1;
    int fire_touch = 0;
    int game_level = 0;
    std::string rank_data_under;
    std::vector<std::string> rank_data;
    // Left by a cloud load for the "Cloud" screen it reloads; read once.
    CloudLoadRemark cloud_load_remark = CloudLoadRemark::None;
    int lib_page = 0;
    int lib_page_max = 0;

    // Finds the slot state, keeps the object across loads and loads the
    // rows of the current area and stage.
    void start() override;
    void Destroy();

    // Makes the area and stage current and copies their rows.
    void setAreaData(int area_no_parm, int stage_no_parm);
    void setMapNo(int map_no_parm) { map_no = map_no_parm; }
    int getMapNo() const { return map_no; }
    void clear();
    // Resets the outing: loot, tallies, boss and stage flags, skill use.
    void areaTempClear();
    // Builds the missing controllers: mode 1 every roster slot, mode 0 the party.
    void setTempPlayers(int status_mode);

    // Party operations; each walks `players` by roster id.
    void partyStatusRefresh();
    // Turns every roster record into a free one and stores them, in one
    // commit; true when stored.
    bool playersInit();
    void setExp(int parm_exp);
    void setJP(int parm_jp);
    // Saves the members in battle, in one commit; true when stored.
    bool partyPlayerSave();
    int partyPlayerHaveItem(int item_race, int item_no);
    float getPartyCharaMaxMinusHP();
    Player* getPartyCharaFromStatus(int status_id);
    Player* getPartyCharaFromJob(int job_id);
    int getPartyCharaFromJobNum(int job_id);
    int getPartyCharaFromJobJukuNum(int job_id);
    std::array<std::string, DataConst::max_player_num> partyPlayerSaveInStatus();
    std::string partyPlayerJobs();
    std::string partyPlayerJobsData(int player_id);
    bool checkParyPlayerJobLevel(int job_no, int job_level);
    bool partyMagicHealAction();
    bool partyPlayerHPRecover(int recover_hp);
    bool partyWipeOutCheck();
    // The names of the named members born on that day, each a year older
    // and saved; partyPlayerBirthDay joins them with ",".
    std::vector<std::string> partyPlayerBirthDayNames(int month, int date);
    std::string partyPlayerBirthDay(int month, int date);
    void partyPlayerResurrection(int player_id);
    void partyPlayerResurrectionMagic(int heal_point);
    bool partyPlayerHPRecoverOne(int player_id, int recover_hp);
    void partyPlayerMPRecover(int recover_mp);
    // The pending job level-ups of every named, living member, one entry per
    // member whose level rose (saved). partyPlayerJobLeveUP joins the names
    // with ",", a learned spell as a further entry ISMAGICGET; a name is never
    // split back from that text, so it may hold "," or the marker itself.
    std::vector<JobLevelUp> partyPlayerJobLevelUps();
    std::string partyPlayerJobLeveUP();

    // Whether the slot's party holds roster id `player_id`.
    bool inParty(int player_id) const;

private:
    DataObject* slotState();
};

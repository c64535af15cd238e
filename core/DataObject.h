#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/FieldList.h"
#include "engine/scene/Component.h"

// The fields of a save slot's state in declaration order: its JSON form,
// member by member. Each integer map is followed by the two lists that carry
// it in the saved text; the map is the live copy, the lists a snapshot taken
// before each save and read back after each load.
struct SlotState {
    bool isDebug = false;
    std::string data_json;
    int game_point = 0;
    int save_id = 0;
    int gold = 0;
    int crystal = 0;
    int coin = 0;
    float float_ver = 0.0f;
    int www_user_id = -1;
    std::string www_user_name;
    std::string www_user_password;
    int www_user_level = -1;
    int www_user_job_id = -1;
    std::string system_string;
    int international_mode = 0;
    int town_invest = 0;
    int stray_ship_out = 0;
    int valhara_out = 0;
    int monst_out = 0;
    int max_slime_defeat = 0;
    int isAUTO_MODE = 0;
    bool isAttack = false;
    bool isMagic = false;
    int year = 1;
    int month = 1;
    int date = 1;
    float game_speed = 1.0f;
    bool isCampAutoMove = false;
    int game_over_num = 0;
    int max_damage = 0;
    int max_level = 0;
    int clear_stage = 0;
    int defeat_num = 0;
    int wipeout_num = 0;
    int login_num = 0;
    int total_step = 0;
    int count_class = 0;
    int guild_level = 0;
    int last_go_to_area = -1;
    std::string Supporter_name;
    std::vector<int> Party_List{0, -1, -1, -1};
    std::map<int, int> have_weapon_list{{0, 1}};
    std::vector<int> have_weapon_list_Keys;
    std::vector<int> have_weapon_list_Vals;
    std::map<int, int> have_magic_list{{0, 1}, {1, 1}, {2, 1}};
    std::vector<int> have_magic_list_Keys;
    std::vector<int> have_magic_list_Vals;
    std::map<int, int> have_armor_list{{0, 1}};
    std::vector<int> have_armor_list_Keys;
    std::vector<int> have_armor_list_Vals;
    std::map<int, int> have_head_list{{0, 1}};
    std::vector<int> have_head_list_Keys;
    std::vector<int> have_head_list_Vals;
    std::map<int, int> have_leg_list{{0, 1}};
    std::vector<int> have_leg_list_Keys;
    std::vector<int> have_leg_list_Vals;
    std::map<int, int> have_item_list{{0, 1}};
    std::vector<int> have_item_list_Keys;
    std::vector<int> have_item_list_Vals;
    std::map<int, int> sell_weapon_list{{1, 10}, {2, 10}, {3, 10}, {4, 10}};
    std::vector<int> sell_weapon_list_Keys;
    std::vector<int> sell_weapon_list_Vals;
    std::map<int, int> sell_armor_list{{1, 10}, {2, 10}, {3, 10}};
    std::vector<int> sell_armor_list_Keys;
    std::vector<int> sell_armor_list_Vals;
    std::map<int, int> sell_head_list{{1, 10}, {2, 10}, {3, 10}};
    std::vector<int> sell_head_list_Keys;
    std::vector<int> sell_head_list_Vals;
    std::map<int, int> sell_leg_list{{1, 10}, {2, 10}};
    std::vector<int> sell_leg_list_Keys;
    std::vector<int> sell_leg_list_Vals;
    std::map<int, int> sell_item_list{{1, 10}, {2, 10}, {3, 10}, {4, 10}};
    std::vector<int> sell_item_list_Keys;
    std::vector<int> sell_item_list_Vals;
    std::map<int, int> area_clear_list{{0, 0}};
    std::vector<int> area_clear_list_Keys;
    std::vector<int> area_clear_list_Vals;
    std::map<int, int> area_clear_list0{{0, 0}};
    std::vector<int> area_clear_list0_Keys;
    std::vector<int> area_clear_list0_Vals;
    std::map<int, int> area_clear_list1{{0, 0}};
    std::vector<int> area_clear_list1_Keys;
    std::vector<int> area_clear_list1_Vals;
    std::map<int, int> area_clear_list2{{0, 0}};
    std::vector<int> area_clear_list2_Keys;
    std::vector<int> area_clear_list2_Vals;
    std::map<int, int> area_clear_list3{{0, 0}};
    std::vector<int> area_clear_list3_Keys;
    std::vector<int> area_clear_list3_Vals;
    std::map<int, int> area_clear_list4{{0, 0}};
    std::vector<int> area_clear_list4_Keys;
    std::vector<int> area_clear_list4_Vals;
    std::map<int, int> area_clear_list5{{0, 0}};
    std::vector<int> area_clear_list5_Keys;
    std::vector<int> area_clear_list5_Vals;
    std::map<int, int> area_clear_list6{{0, 0}};
    std::vector<int> area_clear_list6_Keys;
    std::vector<int> area_clear_list6_Vals;
    std::map<int, int> area_clear_list7{{0, 0}};
    std::vector<int> area_clear_list7_Keys;
    std::vector<int> area_clear_list7_Vals;
    std::map<int, int> soro_area_clear_list{{0, 0}};
    std::vector<int> soro_area_clear_list_Keys;
    std::vector<int> soro_area_clear_list_Vals;
    std::map<int, int> area_defeat_list{{0, 0}};
    std::vector<int> area_defeat_list_Keys;
    std::vector<int> area_defeat_list_Vals;
    std::map<int, int> enemy_defeat_list{{0, 0}};
    std::vector<int> enemy_defeat_list_Keys;
    std::vector<int> enemy_defeat_list_Vals;
    std::map<int, int> enemy_max_level_list{{0, 0}};
    std::vector<int> enemy_max_level_list_Keys;
    std::vector<int> enemy_max_level_list_Vals;
    std::map<int, int> enemy_get_list{{0, 0}};
    std::vector<int> enemy_get_list_Keys;
    std::vector<int> enemy_get_list_Vals;
    std::map<int, int> rune_list{{0, 0}};
    std::vector<int> rune_list_Keys;
    std::vector<int> rune_list_Vals;
    std::map<int, int> rune_level_list{{0, 0}};
    std::vector<int> rune_level_list_Keys;
    std::vector<int> rune_level_list_Vals;
    std::map<int, int> open_job_list{{0, 1}, {1, 1}, {2, 1}, {3, 1}};
    std::vector<int> open_job_list_Keys;
    std::vector<int> open_job_list_Vals;
    std::map<int, int> guild_level_list{{0, 0}};
    std::vector<int> guild_level_list_Keys;
    std::vector<int> guild_level_list_Vals;
    std::map<int, int> weapon_point_list{{0, 0}};
    std::vector<int> weapon_point_list_Keys;
    std::vector<int> weapon_point_list_Vals;
    std::map<int, int> weapon_level_list{{0, 0}};
    std::vector<int> weapon_level_list_Keys;
    std::vector<int> weapon_level_list_Vals;
    std::map<int, int> armor_level_list{{0, 0}};
    std::vector<int> armor_level_list_Keys;
    std::vector<int> armor_level_list_Vals;
    std::map<int, int> head_level_list{{0, 0}};
    std::vector<int> head_level_list_Keys;
    std::vector<int> head_level_list_Vals;
    std::map<int, int> leg_level_list{{0, 0}};
    std::vector<int> leg_level_list_Keys;
    std::vector<int> leg_level_list_Vals;
    std::map<int, int> count_list{{0, 0}};
    std::vector<int> count_list_Keys;
    std::vector<int> count_list_Vals;
    std::map<int, int> invest_list{{0, 0}};
    std::vector<int> invest_list_Keys;
    std::vector<int> invest_list_Vals;
    std::string player_json;
    std::map<int, int> area_invest_list{{0, 0}};
    std::vector<int> area_invest_list_Keys;
    std::vector<int> area_invest_list_Vals;
};

// The clear lists of the slot by difficulty 0 to 7.
inline constexpr std::array<std::map<int, int> SlotState::*, 8> kClearsByLevel = {
    &SlotState::area_clear_list0, &SlotState::area_clear_list1, &SlotState::area_clear_list2,
    &SlotState::area_clear_list3, &SlotState::area_clear_list4, &SlotState::area_clear_list5,
    &SlotState::area_clear_list6, &SlotState::area_clear_list7,
};

// One map of the slot state with its two saved lists.
struct SlotMapLists {
    const char* name;
    std::map<int, int> SlotState::*map;
    std::vector<int> SlotState::*keys;
    std::vector<int> SlotState::*vals;
};

// The persistent state of the slot being played. One instance lives from the
// title scene to the next return to the title; screens find it by type and
// change its fields directly, then save it.
class DataObject : public engine::Component, public SlotState {
public:
    // The JSON members, every field in declaration order (the maps left out).
    static const engine::FieldList<SlotState>& fields();
    // The 37 maps in declaration order.
    static const std::vector<SlotMapLists>& maps();

    // Keeps the object across scene loads and stamps the data version.
    void start() override;

    void setVer();
    // Writes every map into its two lists.
    void setList();
    // Clears the debug switch, rebuilds every map from its lists and copies
    // the clears of a slot saved before the per-difficulty lists existed.
    void setDicitonary();
    // The values of a new game; the fields a reset keeps stay as they are.
    void setInitData();
    // Moves this object into the loaded scene of that name.
    void removeSet(std::string SceneName);
    void Destroy();

    SlotState& state() { return *this; }
    const SlotState& state() const { return *this; }
};

// The slot state as JSON, lists as they stand; `www_user_password` is
// always written empty.
std::string slotStateJson(const SlotState& state);

// Reads a slot-state JSON text over `state`. The text must be a readable
// JSON object whose members have the right kinds, every key list must be
// matched by a value list at least as long with no key repeated, and the
// party must hold four entries, each -1 or a roster id. On a refusal `state`
// is unchanged and `why` says what was wrong.
bool readSlotState(std::string_view text, SlotState& state, std::string* why = nullptr);

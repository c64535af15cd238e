/*
 * Holds one save slot's state on a game object that the game keeps, and converts that state to and
 * from JSON. Two tables drive the work: fields() names the values that go through JSON, and maps()
 * ties each int-to-int map to the two parallel lists that stand in for it there. To save,
 * setList() must fill the lists before slotStateJson() runs. To load, readSlotState() checks and
 * takes over the lists, and setDicitonary() must then rebuild the maps. A new slot gets its values
 * from setInitData() instead.
 */
#include "core/DataObject.h"

#include "core/CharacterSave.h"
#include "core/DataConst.h"
#include "core/FunctionScript.h"
#include "engine/Log.h"
#include "engine/data/JsonRecord.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

// Names each stored member for the JSON reader and writer, and for scene data as well. The name is
// the stored key, so renaming one cuts the link to slots already written. A member missing from
// this table is neither saved nor loaded; the maps are left out because their _Keys and _Vals
// lists carry them.
const engine::FieldList<SlotState>& DataObject::fields() {
    static const engine::FieldList<SlotState> list{
        {"isDebug", &SlotState::isDebug},
        {"data_json", &SlotState::data_json},
        {"game_point", &SlotState::game_point},
        {"save_id", &SlotState::save_id},
        {"gold", &SlotState::gold},
        {"crystal", &SlotState::crystal},
        {"coin", &SlotState::coin},
        {"float_ver", &SlotState::float_ver},
        {"www_user_id", &SlotState::www_user_id},
        {"www_user_name", &SlotState::www_user_name},
        {"www_user_password", &SlotState::www_user_password},
        {"www_user_level", &SlotState::www_user_level},
        {"www_user_job_id", &SlotState::www_user_job_id},
        {"system_string", &SlotState::system_string},
        {"international_mode", &SlotState::international_mode},
        {"town_invest", &SlotState::town_invest},
        {"stray_ship_out", &SlotState::stray_ship_out},
        {"valhara_out", &SlotState::valhara_out},
        {"monst_out", &SlotState::monst_out},
        {"max_slime_defeat", &SlotState::max_slime_defeat},
        {"isAUTO_MODE", &SlotState::isAUTO_MODE},
        {"isAttack", &SlotState::isAttack},
        {"isMagic", &SlotState::isMagic},
        {"year", &SlotState::year},
        {"month", &SlotState::month},
        {"date", &SlotState::date},
        {"game_speed", &SlotState::game_speed},
        {"isCampAutoMove", &SlotState::isCampAutoMove},
        {"game_over_num", &SlotState::game_over_num},
        {"max_damage", &SlotState::max_damage},
        {"max_level", &SlotState::max_level},
        {"clear_stage", &SlotState::clear_stage},
        {"defeat_num", &SlotState::defeat_num},
        {"wipeout_num", &SlotState::wipeout_num},
        {"login_num", &SlotState::login_num},
        {"total_step", &SlotState::total_step},
        {"count_class", &SlotState::count_class},
        {"guild_level", &SlotState::guild_level},
        {"last_go_to_area", &SlotState::last_go_to_area},
        {"Supporter_name", &SlotState::Supporter_name},
        {"Party_List", &SlotState::Party_List},
        {"have_weapon_list_Keys", &SlotState::have_weapon_list_Keys},
        {"have_weapon_list_Vals", &SlotState::have_weapon_list_Vals},
        {"have_magic_list_Keys", &SlotState::have_magic_list_Keys},
        {"have_magic_list_Vals", &SlotState::have_magic_list_Vals},
        {"have_armor_list_Keys", &SlotState::have_armor_list_Keys},
        {"have_armor_list_Vals", &SlotState::have_armor_list_Vals},
        {"have_head_list_Keys", &SlotState::have_head_list_Keys},
        {"have_head_list_Vals", &SlotState::have_head_list_Vals},
        {"have_leg_list_Keys", &SlotState::have_leg_list_Keys},
        {"have_leg_list_Vals", &SlotState::have_leg_list_Vals},
        {"have_item_list_Keys", &SlotState::have_item_list_Keys},
        {"have_item_list_Vals", &SlotState::have_item_list_Vals},
        {"sell_weapon_list_Keys", &SlotState::sell_weapon_list_Keys},
        {"sell_weapon_list_Vals", &SlotState::sell_weapon_list_Vals},
        {"sell_armor_list_Keys", &SlotState::sell_armor_list_Keys},
        {"sell_armor_list_Vals", &SlotState::sell_armor_list_Vals},
        {"sell_head_list_Keys", &SlotState::sell_head_list_Keys},
        {"sell_head_list_Vals", &SlotState::sell_head_list_Vals},
        {"sell_leg_list_Keys", &SlotState::sell_leg_list_Keys},
        {"sell_leg_list_Vals", &SlotState::sell_leg_list_Vals},
        {"sell_item_list_Keys", &SlotState::sell_item_list_Keys},
        {"sell_item_list_Vals", &SlotState::sell_item_list_Vals},
        {"area_clear_list_Keys", &SlotState::area_clear_list_Keys},
        {"area_clear_list_Vals", &SlotState::area_clear_list_Vals},
        {"area_clear_list0_Keys", &SlotState::area_clear_list0_Keys},
        {"area_clear_list0_Vals", &SlotState::area_clear_list0_Vals},
        {"area_clear_list1_Keys", &SlotState::area_clear_list1_Keys},
        {"area_clear_list1_Vals", &SlotState::area_clear_list1_Vals},
        {"area_clear_list2_Keys", &SlotState::area_clear_list2_Keys},
        {"area_clear_list2_Vals", &SlotState::area_clear_list2_Vals},
        {"area_clear_list3_Keys", &SlotState::area_clear_list3_Keys},
        {"area_clear_list3_Vals", &SlotState::area_clear_list3_Vals},
        {"area_clear_list4_Keys", &SlotState::area_clear_list4_Keys},
        {"area_clear_list4_Vals", &SlotState::area_clear_list4_Vals},
        {"area_clear_list5_Keys", &SlotState::area_clear_list5_Keys},
        {"area_clear_list5_Vals", &SlotState::area_clear_list5_Vals},
        {"area_clear_list6_Keys", &SlotState::area_clear_list6_Keys},
        {"area_clear_list6_Vals", &SlotState::area_clear_list6_Vals},
        {"area_clear_list7_Keys", &SlotState::area_clear_list7_Keys},
        {"area_clear_list7_Vals", &SlotState::area_clear_list7_Vals},
        {"soro_area_clear_list_Keys", &SlotState::soro_area_clear_list_Keys},
        {"soro_area_clear_list_Vals", &SlotState::soro_area_clear_list_Vals},
        {"area_defeat_list_Keys", &SlotState::area_defeat_list_Keys},
        {"area_defeat_list_Vals", &SlotState::area_defeat_list_Vals},
        {"enemy_defeat_list_Keys", &SlotState::enemy_defeat_list_Keys},
        {"enemy_defeat_list_Vals", &SlotState::enemy_defeat_list_Vals},
        {"enemy_max_level_list_Keys", &SlotState::enemy_max_level_list_Keys},
        {"enemy_max_level_list_Vals", &SlotState::enemy_max_level_list_Vals},
        {"enemy_get_list_Keys", &SlotState::enemy_get_list_Keys},
        {"enemy_get_list_Vals", &SlotState::enemy_get_list_Vals},
        {"rune_list_Keys", &SlotState::rune_list_Keys},
        {"rune_list_Vals", &SlotState::rune_list_Vals},
        {"rune_level_list_Keys", &SlotState::rune_level_list_Keys},
        {"rune_level_list_Vals", &SlotState::rune_level_list_Vals},
        {"open_job_list_Keys", &SlotState::open_job_list_Keys},
        {"open_job_list_Vals", &SlotState::open_job_list_Vals},
        {"guild_level_list_Keys", &SlotState::guild_level_list_Keys},
        {"guild_level_list_Vals", &SlotState::guild_level_list_Vals},
        {"weapon_point_list_Keys", &SlotState::weapon_point_list_Keys},
        {"weapon_point_list_Vals", &SlotState::weapon_point_list_Vals},
        {"weapon_level_list_Keys", &SlotState::weapon_level_list_Keys},
        {"weapon_level_list_Vals", &SlotState::weapon_level_list_Vals},
        {"armor_level_list_Keys", &SlotState::armor_level_list_Keys},
        {"armor_level_list_Vals", &SlotState::armor_level_list_Vals},
        {"head_level_list_Keys", &SlotState::head_level_list_Keys},
        {"head_level_list_Vals", &SlotState::head_level_list_Vals},
        {"leg_level_list_Keys", &SlotState::leg_level_list_Keys},
        {"leg_level_list_Vals", &SlotState::leg_level_list_Vals},
        {"count_list_Keys", &SlotState::count_list_Keys},
        {"count_list_Vals", &SlotState::count_list_Vals},
        {"invest_list_Keys", &SlotState::invest_list_Keys},
        {"invest_list_Vals", &SlotState::invest_list_Vals},
        {"player_json", &SlotState::player_json},
        {"area_invest_list_Keys", &SlotState::area_invest_list_Keys},
        {"area_invest_list_Vals", &SlotState::area_invest_list_Vals},
    };
    return list;
}

// Lets setList(), setDicitonary() and readSlotState() treat all the maps in one loop. A new map
// needs an entry here, both of its lists in fields() and a starting value in setInitData().
const std::vector<SlotMapLists>& DataObject::maps() {
    // Order matters in one place: area_clear_list must come before area_clear_list0, because
    // setDicitonary() copies the first into the second while walking this table and needs the
    // first already rebuilt.
    static const std::vector<SlotMapLists> list{
        {"have_weapon_list", &SlotState::have_weapon_list, &SlotState::have_weapon_list_Keys,
         &SlotState::have_weapon_list_Vals},
        {"have_magic_list", &SlotState::have_magic_list, &SlotState::have_magic_list_Keys,
         &SlotState::have_magic_list_Vals},
        {"have_armor_list", &SlotState::have_armor_list, &SlotState::have_armor_list_Keys,
         &SlotState::have_armor_list_Vals},
        {"have_head_list", &SlotState::have_head_list, &SlotState::have_head_list_Keys,
         &SlotState::have_head_list_Vals},
        {"have_leg_list", &SlotState::have_leg_list, &SlotState::have_leg_list_Keys,
         &SlotState::have_leg_list_Vals},
        {"have_item_list", &SlotState::have_item_list, &SlotState::have_item_list_Keys,
         &SlotState::have_item_list_Vals},
        {"sell_weapon_list", &SlotState::sell_weapon_list, &SlotState::sell_weapon_list_Keys,
         &SlotState::sell_weapon_list_Vals},
        {"sell_armor_list", &SlotState::sell_armor_list, &SlotState::sell_armor_list_Keys,
         &SlotState::sell_armor_list_Vals},
        {"sell_head_list", &SlotState::sell_head_list, &SlotState::sell_head_list_Keys,
         &SlotState::sell_head_list_Vals},
        {"sell_leg_list", &SlotState::sell_leg_list, &SlotState::sell_leg_list_Keys,
         &SlotState::sell_leg_list_Vals},
        {"sell_item_list", &SlotState::sell_item_list, &SlotState::sell_item_list_Keys,
         &SlotState::sell_item_list_Vals},
        {"area_clear_list", &SlotState::area_clear_list, &SlotState::area_clear_list_Keys,
         &SlotState::area_clear_list_Vals},
        {"area_clear_list0", &SlotState::area_clear_list0, &SlotState::area_clear_list0_Keys,
         &SlotState::area_clear_list0_Vals},
        {"area_clear_list1", &SlotState::area_clear_list1, &SlotState::area_clear_list1_Keys,
         &SlotState::area_clear_list1_Vals},
        {"area_clear_list2", &SlotState::area_clear_list2, &SlotState::area_clear_list2_Keys,
         &SlotState::area_clear_list2_Vals},
        {"area_clear_list3", &SlotState::area_clear_list3, &SlotState::area_clear_list3_Keys,
         &SlotState::area_clear_list3_Vals},
        {"area_clear_list4", &SlotState::area_clear_list4, &SlotState::area_clear_list4_Keys,
         &SlotState::area_clear_list4_Vals},
        {"area_clear_list5", &SlotState::area_clear_list5, &SlotState::area_clear_list5_Keys,
         &SlotState::area_clear_list5_Vals},
        {"area_clear_list6", &SlotState::area_clear_list6, &SlotState::area_clear_list6_Keys,
         &SlotState::area_clear_list6_Vals},
        {"area_clear_list7", &SlotState::area_clear_list7, &SlotState::area_clear_list7_Keys,
         &SlotState::area_clear_list7_Vals},
        {"soro_area_clear_list", &SlotState::soro_area_clear_list, &SlotState::soro_area_clear_list_Keys,
         &SlotState::soro_area_clear_list_Vals},
        {"area_defeat_list", &SlotState::area_defeat_list, &SlotState::area_defeat_list_Keys,
         &SlotState::area_defeat_list_Vals},
        {"enemy_defeat_list", &SlotState::enemy_defeat_list, &SlotState::enemy_defeat_list_Keys,
         &SlotState::enemy_defeat_list_Vals},
        {"enemy_max_level_list", &SlotState::enemy_max_level_list, &SlotState::enemy_max_level_list_Keys,
         &SlotState::enemy_max_level_list_Vals},
        {"enemy_get_list", &SlotState::enemy_get_list, &SlotState::enemy_get_list_Keys,
         &SlotState::enemy_get_list_Vals},
        {"rune_list", &SlotState::rune_list, &SlotState::rune_list_Keys, &SlotState::rune_list_Vals},
        {"rune_level_list", &SlotState::rune_level_list, &SlotState::rune_level_list_Keys,
         &SlotState::rune_level_list_Vals},
        {"open_job_list", &SlotState::open_job_list, &SlotState::open_job_list_Keys,
         &SlotState::open_job_list_Vals},
        {"guild_level_list", &SlotState::guild_level_list, &SlotState::guild_level_list_Keys,
         &SlotState::guild_level_list_Vals},
        {"weapon_point_list", &SlotState::weapon_point_list, &SlotState::weapon_point_list_Keys,
         &SlotState::weapon_point_list_Vals},
        {"weapon_level_list", &SlotState::weapon_level_list, &SlotState::weapon_level_list_Keys,
         &SlotState::weapon_level_list_Vals},
        {"armor_level_list", &SlotState::armor_level_list, &SlotState::armor_level_list_Keys,
         &SlotState::armor_level_list_Vals},
        {"head_level_list", &SlotState::head_level_list, &SlotState::head_level_list_Keys,
         &SlotState::head_level_list_Vals},
        {"leg_level_list", &SlotState::leg_level_list, &SlotState::leg_level_list_Keys,
         &SlotState::leg_level_list_Vals},
        {"count_list", &SlotState::count_list, &SlotState::count_list_Keys, &SlotState::count_list_Vals},
        {"invest_list", &SlotState::invest_list, &SlotState::invest_list_Keys, &SlotState::invest_list_Vals},
        {"area_invest_list", &SlotState::area_invest_list, &SlotState::area_invest_list_Keys,
         &SlotState::area_invest_list_Vals},
    };
    return list;
}

// Hands the object to the game's keep() and stamps the version number. Nothing else is initialised
// here, so the slot's values have to come from scene data, setInitData() or a loaded slot.
void DataObject::start() {
    game().keep(gameObject());
    setVer();
}

// float_ver is a stored field, so loading a slot can replace it with the number in that slot;
// calling this afterwards puts it back to DataConst's 0.32.
void DataObject::setVer() { float_ver = DataConst::float_ver; }

// Flattens each map into its parallel lists, where the value at one index belongs to the key at
// the same index. With have_armor_list holding {0: 1}, the lists become Keys {0} and Vals {1}.
// Later changes to a map do not reach the lists, so call this right before slotStateJson().
void DataObject::setList() {
    for (const SlotMapLists& entry : maps()) {
        std::vector<int>& keys = this->*entry.keys;
        std::vector<int>& vals = this->*entry.vals;
        // Both lists are emptied first; otherwise a second save would append to the entries of the
        // first and repeat its keys, which readSlotState() refuses.
        keys.clear();
        vals.clear();
        for (const auto& [key, value] : this->*entry.map) {
            keys.push_back(key);
            vals.push_back(value);
        }
    }
}

// Rebuilds each map from its lists, the reverse of setList(), and replaces whatever the map held.
// Call it after a successful readSlotState(), which fills the lists but not the maps. If old
// clears are copied into area_clear_list0, that map's lists lag behind until the next setList().
void DataObject::setDicitonary() {
    // isDebug is itself a stored field, so this drops whatever value the slot or scene data
    // brought in.
    isDebug = false;
    for (const SlotMapLists& entry : maps()) {
        this->*entry.map = FunctionScript::ListToDicInt(this->*entry.keys, this->*entry.vals);
        // The test runs once, right after area_clear_list0 is rebuilt. A missing key 0 is the sign
        // of an old slot, not an empty map.
        if (entry.map == &SlotState::area_clear_list0 && area_clear_list0.count(0) == 0) {
            // A slot saved before the per-difficulty lists: its clears count as difficulty 0.
            for (const auto& [area, clears] : area_clear_list) {
                // For example, area_clear_list {0: 2, 5: 1} with an empty area_clear_list0 gives
                // {0: 2, 5: 1} there. An area already present in area_clear_list0 is overwritten,
                // and one found only there is kept.
                area_clear_list0[area] = clears;
                engine::Log::write(std::to_string(area_clear_list0[area]));
            }
        }
    }
}

// Gives a fresh slot its starting values. It sets the maps but not their lists, so setList() must
// run before this state is written. Members with no assignment here, such as save_id, coin and
// game_speed, keep the value they had.
void DataObject::setInitData() {
    game_point = 0;
    gold = 0;
    crystal = 0;
    town_invest = 0;
    max_slime_defeat = 0;
    float_ver = DataConst::float_ver;
    // The www_ numbers go back to -1 and the texts to empty; the empty password also makes
    // slotStateJson() write the state directly, without a copy.
    www_user_id = -1;
    www_user_name.clear();
    www_user_password.clear();
    www_user_level = -1;
    www_user_job_id = -1;
    year = 1;
    month = 1;
    date = 1;
    isCampAutoMove = false;
    isAUTO_MODE = 0;
    game_over_num = 0;
    max_damage = 0;
    max_level = 0;
    clear_stage = 0;
    defeat_num = 0;
    wipeout_num = 0;
    login_num = 0;
    total_step = 0;
    count_class = 0;
    Supporter_name.clear();
    // Roster id 0 and three places without a member. validParty() demands exactly four entries, so
    // such places must be written as -1 and not left out.
    Party_List = {0, -1, -1, -1};
    have_weapon_list = {{0, 1}};
    have_magic_list = {{0, 1}, {1, 1}, {2, 1}};
    have_armor_list = {{0, 1}};
    have_head_list = {{0, 1}};
    have_leg_list = {{0, 1}};
    have_item_list = {{0, 1}};
    // The sell lists start at key 1 with a value of 10 each and have no key 0, unlike the have_
    // lists above.
    sell_weapon_list = {{1, 10}, {2, 10}, {3, 10}, {4, 10}};
    sell_armor_list = {{1, 10}, {2, 10}, {3, 10}};
    sell_head_list = {{1, 10}, {2, 10}, {3, 10}};
    sell_leg_list = {{1, 10}, {2, 10}};
    sell_item_list = {{1, 10}, {2, 10}, {3, 10}, {4, 10}};
    area_clear_list = {{0, 0}};
    // The entry for key 0 is needed even though its value is 0: without it setDicitonary() would
    // take the slot for an old one and copy area_clear_list into this map.
    area_clear_list0 = {{0, 0}};
    area_clear_list1 = {{0, 0}};
    area_clear_list2 = {{0, 0}};
    area_clear_list3 = {{0, 0}};
    area_clear_list4 = {{0, 0}};
    area_clear_list5 = {{0, 0}};
    area_clear_list6 = {{0, 0}};
    area_clear_list7 = {{0, 0}};
    soro_area_clear_list = {{0, 0}};
    area_defeat_list = {{0, 0}};
    enemy_defeat_list = {{0, 0}};
    enemy_max_level_list = {{0, 0}};
    enemy_get_list = {{0, 0}};
    rune_list = {{0, 0}};
    rune_level_list = {{0, 0}};
    // Keys 0 to 3 start at 1, while the maps around this one begin with a single zero entry.
    open_job_list = {{0, 1}, {1, 1}, {2, 1}, {3, 1}};
    guild_level_list = {{0, 0}};
    weapon_point_list = {{0, 0}};
    weapon_level_list = {{0, 0}};
    armor_level_list = {{0, 0}};
    head_level_list = {{0, 0}};
    leg_level_list = {{0, 0}};
    count_list = {{0, 0}};
    invest_list = {{0, 0}};
    area_invest_list = {{0, 0}};
}

// Moves the whole game object, not just this component, into the named scene; it is the same
// object that start() gave to keep().
void DataObject::removeSet(std::string SceneName) { game().moveToScene(gameObject(), SceneName); }

// Acts on the whole game object, so state not yet written through slotStateJson() is lost with it.
void DataObject::Destroy() { game().destroy(gameObject()); }

// Builds the slot's JSON from the members named in DataObject::fields(). It reads the _Keys and
// _Vals lists and not the maps, so call setList() first or the text carries outdated lists.
std::string slotStateJson(const SlotState& state) {
    // With no password there is nothing to blank, which spares a copy of the whole state, maps and
    // lists included.
    if (state.www_user_password.empty()) return engine::writeJson(state, DataObject::fields());
    // The cloud password keeps its place in the format but is never written.
    SlotState blanked = state;
    // Clears only the copy, so the running game still has its password after a save.
    blanked.www_user_password.clear();
    return engine::writeJson(blanked, DataObject::fields());
}

namespace {

// Accepts a party only with exactly max_party_num (4) entries, each from -1 to max_player_num - 1
// (9). So {0, -1, -1, -1} passes, {0, 1, 2} fails on its length and {0, 10, -1, -1} fails on the
// id 10.
bool validParty(const std::vector<int>& party) {
    if (party.size() != static_cast<std::size_t>(DataConst::max_party_num)) return false;
    for (const int id : party) {
        if (id < -1 || id >= DataConst::max_player_num) return false;
    }
    return true;
}

}  // namespace

// Reads a slot all or nothing: state changes only when the parsing, the list pairs and the party
// all pass. On failure it returns false and, if why is not null, stores the reason of the first
// failed check; on success why is left untouched. The maps keep their old contents, so follow a
// success with setDicitonary().
bool readSlotState(std::string_view text, SlotState& state, std::string* why) {
    // Work goes on in a copy, so a failure halfway through parsing cannot leave state half filled.
    // Starting from state rather than an empty slot also carries over members outside fields(),
    // such as the maps.
    SlotState scratch = state;
    const engine::JsonResult read = engine::readJson(text, DataObject::fields(), scratch);
    if (!read) {
        if (why) *why = read.error;
        return false;
    }
    // Checked here because setDicitonary() hands the lists straight to ListToDicInt() with no
    // check of its own. The loop stops at the first bad pair and names its map.
    for (const SlotMapLists& entry : DataObject::maps()) {
        if (!isAcceptableListPair(scratch.*entry.keys, scratch.*entry.vals)) {
            if (why) *why = std::string(entry.name) + ": a key repeats or a value is missing";
            return false;
        }
    }
    // Well-formed JSON can still hold a party of the wrong length or an id outside the roster, so
    // this needs its own check.
    if (!validParty(scratch.Party_List)) {
        if (why) *why = "Party_List must hold four entries, each -1 or a roster id";
        return false;
    }
    // This comes last because no check may follow it. Moving avoids copying the lists, and scratch
    // is not used again. When state is a DataObject, only its SlotState part is assigned.
    state = std::move(scratch);
    return true;
}

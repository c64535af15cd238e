/*
 * Fills the gold display and the party status sheet from the slot data, and works out the walking
 * speed the party shares. start finds the data objects, takes the fighters by slot, binds the
 * widgets and hides the sheet before the first DataSet. DataSet recomputes the speed first and
 * then rewrites the texts, so a single call brings both up to date. Other screens reach it through
 * redrawPartyPanel, which does nothing in a scene without the panel.
 */
#include "screens/PartyPanelScript.h"

#include <algorithm>
#include <cmath>

#include "battle/Player.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/FunctionScript.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "screens/PartyMembers.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataCount.h"
#include "tables/rules/DataJob.h"
#include "tables/text/DataName.h"

namespace {

// The job id under which party_jobs_list holds the number of knights.
constexpr int kOrbitalKnight = 14;

// The check has to come before gameObject() is called, since a widget missing from the scene
// leaves a null pointer here.
void setTextShown(engine::Text* text, bool shown) {
    if (text) setShown(&text->gameObject(), shown);
}

}  // namespace

// Falls back to language 0 when the scene has no DataSystem.
int PartyPanelScript::language() const { return DSYS ? DSYS->language_id : 0; }

void PartyPanelScript::start() {
    engine::Game& world = game();
    DSYS = world.find<DataSystem>();
    DO = world.find<DataObject>();
    TO = world.find<TempObject>();
    if (TO) TO->setTempPlayers(1);
    DS = world.find<DataSave>();
    if (DO && TO) {
        for (std::size_t slot = 0; slot < party_players.size(); ++slot) {
            party_players[slot] = rosterMember(*TO, partySlotMember(*DO, static_cast<int>(slot)));
        }
    }
    bindWidgets();
    // Without a status sheet start ends here, so the gold text and the party speed wait for the
    // first DataSet call from elsewhere.
    if (!PartyStatusPanel) return;
    setShown(PartyStatusPanel, false);
    DataSet();
}

// Looks widgets up by object name and writes the fixed labels once. findNear accepts a null panel,
// so a missing sheet leaves its widgets null instead of stopping the binding. The names are tied
// to the scene data: renaming an object there leaves its pointer null.
void PartyPanelScript::bindWidgets() {
    const int lang = language();
    const auto label = [lang](int group, int entry) { return DataName::getLabel(lang, group, entry); };
    engine::GameObject& self = gameObject();
    Status = textOn(findNear(&self, "Status"));
    setText(Status, label(3, 44));
    GoldPanel = findNear(&self, "GoldPanel");
    GoldText = textOn(findNear(GoldPanel, "GoldText"));
    PartyStatusPanel = findNear(&self, "PartyStatusPanel");
    engine::GameObject* sheet = PartyStatusPanel;
    const auto bound = [sheet](const char* name) { return textOn(findNear(sheet, name)); };
    PartyTitle = bound("PartyTitle");
    setText(PartyTitle, label(3, 45));
    DEFEATLabel = bound("DEFEATLabel");
    setText(DEFEATLabel, label(3, 7));
    DEFEAT = bound("DEFEAT");
    wipeout_numLabel = bound("wipeout_numLabel");
    setText(wipeout_numLabel, label(3, 52));
    wipeout_num = bound("wipeout_num");
    const bool deaths_shown = DSYS && DSYS->DeathCountDisplay;
    setTextShown(wipeout_numLabel, deaths_shown);
    setTextShown(wipeout_num, deaths_shown);
    GOLDLabel = bound("GOLDLabel");
    setText(GOLDLabel, label(3, 17));
    GOLD = bound("GOLD");
    CRYLabel = bound("CRYLabel");
    setText(CRYLabel, label(3, 18));
    CRY = bound("CRY");
    COINLabel = bound("COINLabel");
    setText(COINLabel, label(3, 72));
    COIN = bound("COIN");
    SlimeLabel = bound("SlimeLabel");
    setText(SlimeLabel, label(3, 73));
    SlimeCount = bound("SlimeCount");
    // Whether the slime lines show is decided here alone; DataSet later rewrites the number but
    // not the visibility.
    const bool slime_shown = DO && DO->invest_list.count(10) > 0;
    setTextShown(SlimeLabel, slime_shown);
    setTextShown(SlimeCount, slime_shown);
    CountLabel = bound("CountLabel");
    setText(CountLabel, label(11, 2));
    Count = bound("Count");
    if (DO) setText(Count, DataCount::getCountData(lang, DO->count_class)[2]);
    ADpointLabel = bound("ADpointLabel");
    setText(ADpointLabel, label(2, 167));
    ADpoint = bound("ADpoint");
    if (DO) setText(ADpoint, std::to_string(FunctionScript::getADpoint(*DO)));
    SpeedLabel = bound("SpeedLabel");
    setText(SpeedLabel, label(3, 46));
    Speed = bound("Speed");
    setText(Speed, floatText(party_speed));
    JobLabel = bound("JobLabel");
    setText(JobLabel, label(3, 47));
    Jobs = bound("Jobs");
    setText(Jobs, "");
    SpecialLabel = bound("SpecialLabel");
    setText(SpecialLabel, label(3, 48));
    for (std::size_t k = 0; k < Special.size(); ++k) {
        Special[k] = bound(("Special" + std::to_string(k)).c_str());
        setText(Special[k], "");
    }
    CloseButton = findNear(sheet, "CloseButton");
    CloseButtonText = textIn(CloseButton);
    setText(CloseButtonText, label(2, 19));
}

// party_speed serves first as the running sum and then as the result. Speeds 2, 3 and 3 add up to
// 8, the mean 2.67 is floored to 2.6, and two knights raise it to 3.12. Empty slots count neither
// in the sum nor in the divisor.
float PartyPanelScript::setPartySpeed() {
    party_speed = 0.0f;
    int n = 0;
    for (const auto& member : party_players) {
        if (!member) continue;
        party_speed += member->chara.move_speed;
        n += 1;
    }
    // Without a member there is no mean to take.
    party_speed =
        n == 0 ? 0.0f : std::min(4.0f, std::floor(party_speed / static_cast<float>(n) * 10.0f) / 10.0f);
    // Indexed by the number of knights, so entry 0 only fills the place; a count outside 1 to 4
    // leaves the speed as it is. The limit of 4 was applied before, so four knights can lift a
    // speed of 4 to 5.6.
    static constexpr float kKnightFactors[] = {1.0f, 1.1f, 1.2f, 1.3f, 1.4f};
    if (TO) {
        const auto knights = TO->party_jobs_list.find(kOrbitalKnight);
        if (knights != TO->party_jobs_list.end() && knights->second >= 1 && knights->second <= 4) {
            party_speed *= kKnightFactors[knights->second];
        }
    }
    // Runs after the knight factor, so that members receive the same speed the sheet shows.
    for (const auto& member : party_players) {
        if (member) member->chara.setPartySpeed(party_speed);
    }
    setText(Speed, floatText(party_speed));
    return party_speed;
}

void redrawPartyPanel(engine::Game& game) {
    if (PartyPanelScript* panel = game.find<PartyPanelScript>()) panel->DataSet();
}

// The speed is refreshed and the job lines are blanked even when a data object is missing; the
// other values then keep their last text. Blanking first also clears the skill lines left over
// when the party now has fewer jobs.
void PartyPanelScript::DataSet() {
    setPartySpeed();
    setText(Jobs, "");
    for (engine::Text* line : Special) setText(line, "");
    if (!DO || !TO || !DSYS) return;
    const int lang = language();
    std::size_t k = 0;
    std::string jobs;
    for (const auto& [job, members] : FunctionScript::getPartyJobsCount(*DSYS, *DO, *TO)) {
        const std::string code = DataJob::changeJobCode(*DSYS, DataJob::getJobData(lang, job)[6]);
        jobs += code + std::to_string(members) + "/";
        const JobRecord skill = DataJob::getPartySkillData(lang, job);
        const std::vector<std::string> values = tables::splitCell(skill[4], ',');
        // The skill's fourth cell lists one value per head count, so two members pick index 1:
        // "5,10,15" gives 10. A count beyond the list shows no value.
        const std::size_t pick = static_cast<std::size_t>(members - 1);
        const std::string value = pick < values.size() ? values[pick] : std::string();
        // Jobs past the last skill line still appear in the jobs text, which reads like "A2/B1/"
        // for two members of one job and one of another.
        if (k < Special.size()) setText(Special[k], "[" + code + ":" + skill[2] + "]" + skill[3] + value);
        ++k;
    }
    setText(Jobs, jobs);
    const std::string gold = std::to_string(DO->gold) + DataName::getLabel(lang, 2, 33);
    setText(DEFEAT, std::to_string(DO->defeat_num));
    setText(wipeout_num, std::to_string(DO->wipeout_num));
    setText(GOLD, gold);
    setText(GoldText, gold);
    setText(CRY, std::to_string(DO->crystal));
    setText(COIN, std::to_string(DO->coin));
    setText(SlimeCount, std::to_string(DO->max_slime_defeat));
}

// Redraws before showing, so the sheet never opens with values from an earlier visit.
void PartyPanelScript::openPartyStatus() {
    DataSet();
    setShown(PartyStatusPanel, true);
}

void PartyPanelScript::closePartyStatus() { setShown(PartyStatusPanel, false); }

void PartyPanelScript::describe(engine::TypeBuilder<PartyPanelScript>& t) {
    t.method("DataSet", &PartyPanelScript::DataSet)
        .method("openPartyStatus", &PartyPanelScript::openPartyStatus)
        .method("closePartyStatus", &PartyPanelScript::closePartyStatus);
}

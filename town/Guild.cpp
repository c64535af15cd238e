/*
 * Runs the guild's job-change screen: start finds the shared data objects and binds the scene's
 * widgets, and button presses drive the rest. Picking a party slot sets player_id and
 * current_job_id, the two values the later steps work from: setJobData redraws the browsed job
 * from them and jobChange applies it. shownMember turns player_id back into a fighter on every
 * use, so browsing and changing do nothing until jobChangeOpen has found one. A change is stored
 * through a save batch and taken back in memory when the commit fails.
 */
#include "town/Guild.h"

#include <algorithm>
#include <vector>

#include "battle/Player.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/FacilityScreen.h"
#include "core/ScreenWidgets.h"
#include "core/ServiceUndo.h"
#include "core/SpriteBanks.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "screens/PartyMembers.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataJob.h"
#include "tables/text/DataName.h"
#include "town/TownShared.h"

namespace {

// Jobs are numbered from 0, so the last number is one below the count; it bounds both the
// browser's steps and its starting job.
constexpr int kLastJob = DataJob::kJobCount - 1;
constexpr int kJobChangeEffect = 22;
// The job whose growth text reads "Random-" and the free points.
constexpr int kMinusGrowthJob = 9;
// Growth entries 0 to 8 take their names from labels 0 to 8 of group 12; label 9 of that group
// heads the free points.
constexpr int kStatCount = 9;

// The receptionist's lines (comment group 22), each after her speaker line.
constexpr int kWelcome = 1;
constexpr int kWhichJob = 2;
constexpr int kChanged = 3;
constexpr int kWhoChanges = 5;

// Pads by putting one "0" in front, so only 0 to 9 give two digits: slot 2 becomes "02", as in the
// scene name Member02.
std::string slotNumber(int sort_id) { return "0" + std::to_string(sort_id); }

// "Growth status" and one line per stat the job raises, then the free points.
std::string growthText(int lang, int job_no, const JobRecord& job) {
    const auto label = [lang](int group, int n) { return DataName::getLabel(lang, group, n); };
    std::string text = label(2, 56) + DataName::KAIGYOU;
    const std::vector<std::string> entries = tables::splitCell(job[4], ',');
    int sum = 0;
    // The second test lets a row with fewer than nine entries end early instead of reading past
    // its end.
    for (int i = 0; i < kStatCount && i < static_cast<int>(entries.size()); ++i) {
        const std::string& entry = entries[static_cast<std::size_t>(i)];
        if (entry == "0" || entry.empty()) continue;
        text += label(12, i) + label(2, 53) + entry + DataName::KAIGYOU;
        sum += tables::cellInt(entry);
    }
    // The free points are what the listed raises leave of a level's maximum. If that were 10 and
    // the entries 2,0,3, two stats would be listed, the sum would be 5 and 5 points would stay
    // free.
    const int free_points = DataConst::max_levelup_count - sum;
    // For this job the text starts afresh: the stat lines gathered above are dropped and only
    // their sum counts. The number is written even when it is zero, unlike the ordinary case
    // below.
    if (job_no == kMinusGrowthJob) {
        return label(2, 56) + DataName::KAIGYOU + label(12, 9) + label(2, 125) + std::to_string(free_points);
    }
    if (free_points > 0) text += label(12, 9) + label(2, 53) + std::to_string(free_points);
    return text;
}

}  // namespace

int Guild::language() const { return languageOf(DSYS.get()); }

// Looks the member up afresh on each call, so no pointer is kept between button presses. The range
// test has to come before the index, since player_id is -1 for an empty slot. An unnamed roster
// entry also gives null, which callers take as nothing to show.
Player* Guild::shownMember() const {
    if (!TO || player_id < 0 || player_id >= DataConst::max_player_num) return nullptr;
    Player* member = TO->players[static_cast<std::size_t>(player_id)].get();
    return member && !member->chara.chara_name.empty() ? member : nullptr;
}

void Guild::start() {
    engine::Game& g = game();
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    TO = g.find<TempObject>();
    // Done before bindScreen, because the member buttons bound there read their names through TO.
    if (TO) TO->setTempPlayers(1);
    DS = g.find<DataSave>();
    playTitledMusic("Guild");
    bindScreen();
}

// The two panels are handed to their own binders, which fill them and leave them hidden. DSYS must
// have been looked up by now, since every caption here depends on language().
void Guild::bindScreen() {
    const int lang = language();
    const auto label = [lang](int n) { return DataName::getLabel(lang, 2, n); };
    const std::vector<ChildBinding> children = {
        titlePanelChild(TopPanel, Title, DataName::getLabel(lang, 5, 29)),
        buttonChild("JobChange", JobChange, JobChangeText, label(50)),
        buttonChild("JobInvest", JobInvest, JobInvestText, label(68)),
        buttonChild("TownInvest", TownInvest, TownInvestText, label(136)),
        buttonChild("AreaInvest", AreaInvest, AreaInvestText, label(164)),
        {"JobChangePanel", [this](engine::GameObject& panel) { bindJobChangePanel(panel); }},
        {"JobSetPanel", [this](engine::GameObject& panel) { bindJobSetPanel(panel); }},
        talkPanelChild(BottomPanel, BottomPanelText, keeperTalk(lang, comment_id, kWelcome)),
        textChild("NextButton", NextButtonText, label(11)),
    };
    bindChildren(&gameObject(), children);
}

void Guild::bindJobChangePanel(engine::GameObject& panel) {
    JobChangePanel = &panel;
    // Only the close button's caption is kept in a field, so the button itself goes into a local
    // that lasts through the bindChildren call below.
    engine::GameObject* close = nullptr;
    for (std::size_t i = 0; i < panel.childCount(); ++i) {
        engine::GameObject* child = panel.child(i);
        for (int slot = 0; slot < 4; ++slot) {
            if (child->name() != "Member" + slotNumber(slot)) continue;
            Members[slot] = child;
            MemberTexts[slot] = textIn(child);
            // The slot number is a fallback caption; the name replaces it when the slot holds a
            // named member.
            setText(MemberTexts[slot], slotNumber(slot));
            if (const Player* member = DO && TO ? namedPartyMember(*DO, *TO, slot) : nullptr) {
                setText(MemberTexts[slot], member->chara.chara_name);
            }
        }
    }
    bindChildren(&panel,
                 {buttonChild("CloseButton", close, CloseButtonText, DataName::getLabel(language(), 2, 19))});
    setShown(&panel, false);
}

// The texts start empty because no member is picked yet. jobChangeOpen writes the name and level,
// and setJobData writes the job's texts and picture.
void Guild::bindJobSetPanel(engine::GameObject& panel) {
    const int lang = language();
    JobSetPanel = &panel;
    const std::vector<ChildBinding> children = {
        textChild("PlayerName", PlayerName, std::string()),
        textChild("PlayerLevel", PlayerLevel, std::string()),
        textChild("JobName", JobName, std::string()),
        textChild("JobNeed", JobNeed, std::string()),
        textChild("JobRemark", JobRemark, std::string()),
        textChild("JobLevelUp", JobLevelUp, std::string()),
        textChild("JobStatus", JobStatus, std::string()),
        {"JobImage", [this](engine::GameObject& child) { JobImage = child.getComponent<engine::Image>(); }},
        buttonChild("JobSet", JobSet, JobSetText, DataName::getLabel(lang, 2, 17)),
        {"PreJob", [this](engine::GameObject& child) { PreJob = &child; }},
        {"NextJob", [this](engine::GameObject& child) { NextJob = &child; }},
        buttonChild("JobSetCloseButton", JobSetCloseButton, JobSetCloseButtonText,
                    DataName::getLabel(lang, 2, 19)),
    };
    bindChildren(&panel, children);
    setShown(&panel, false);
}

void Guild::receptionistSays(int entry) { setComment(keeperTalk(language(), comment_id, entry)); }

void Guild::setComment(const std::string& comment) { setText(BottomPanelText, comment); }

// Works in two passes: the first shows buttons by sort_id alone, the second hides those of empty
// slots and so has the last word. With a Party_List of 4, -1, 7 and sort_id -1, all four are shown
// first, then slot 1 is hidden for its -1 and slot 3 for lying past the end. Without DO the second
// pass is skipped.
void Guild::jobMemberOnOff(int sort_id) {
    for (int slot = 0; slot < 4; ++slot) setShown(Members[slot], sort_id == -1 || sort_id == slot);
    if (!DO) return;
    for (int slot = 0; slot < 4; ++slot) {
        const bool empty = slot >= static_cast<int>(DO->Party_List.size()) ||
                           DO->Party_List[static_cast<std::size_t>(slot)] == -1;
        if (empty) setShown(Members[slot], false);
    }
}

void Guild::openJobChangePanel() {
    if (isShown(JobChangePanel)) {
        // The job panel must close too: openJobSetPanel decides by whether it is shown, so one
        // left open would be closed by the next pick instead of opened.
        setShown(JobChangePanel, false);
        setShown(JobSetPanel, false);
        receptionistSays(kWelcome);
        return;
    }
    // Needed because an earlier pick may have left a single member button showing, and closing
    // this panel does not bring the others back.
    jobMemberOnOff(-1);
    setShown(JobChangePanel, true);
    receptionistSays(kWhoChanges);
}

// Closing brings back the other member buttons but leaves player_id and current_job_id as they
// were; the next pick overwrites them.
void Guild::openJobSetPanel() {
    if (isShown(JobSetPanel)) {
        setShown(JobSetPanel, false);
        jobMemberOnOff(-1);
        receptionistSays(kWhoChanges);
        return;
    }
    setShown(JobSetPanel, true);
    receptionistSays(kWhichJob);
}

void Guild::jobChangeOpen(int sort_id) {
    if (!DO) return;
    const bool in_party = sort_id >= 0 && sort_id < static_cast<int>(DO->Party_List.size());
    // Party_List turns a slot into a roster id. A slot outside the list stores -1, the same as an
    // empty one, so a failed pick also drops the member chosen before it.
    player_id = in_party ? DO->Party_List[static_cast<std::size_t>(sort_id)] : -1;
    const Player* member = shownMember();
    if (!member) return;
    // Must come before openJobSetPanel: if that call closes the panel, it shows all the members
    // again, and this line run afterwards would hide them.
    jobMemberOnOff(sort_id);
    openJobSetPanel();
    const int lang = language();
    setText(PlayerName, member->chara.chara_name);
    setText(PlayerLevel, DataName::getLabel(lang, 3, 5) + std::to_string(member->chara.LEVEL));
    // Browsing starts at the member's own job; a job_id outside the table is moved to the nearest
    // end, so the lookups that follow stay in range.
    current_job_id = std::clamp(member->chara.job_id, 0, kLastJob);
    setJobData(0);
}

// Used both to show the JobSet button and to guard jobChange, so the two cannot disagree. The job
// must differ from the member's own, be held in open_job_list and need no more than the member's
// level: at level 12, a job whose cell 3 reads 15 is refused and one that reads 12 is allowed.
bool Guild::jobChangeAllowed() const {
    const Player* member = shownMember();
    if (!member || !DO) return false;
    const JobRecord job = DataJob::getJobData(language(), current_job_id);
    return current_job_id != member->chara.job_id && holdsKey(DO->open_job_list, current_job_id) &&
           member->chara.LEVEL >= tables::cellInt(job[3]);
}

void Guild::setJobData(int next_mode) {
    Player* member = shownMember();
    if (!member || !DO) return;
    const int lang = language();
    const auto label = [lang](int group, int n) { return DataName::getLabel(lang, group, n); };
    const JobRecord own_job = DataJob::getJobData(lang, member->chara.job_id);
    // Each step checks its end first, so -1 at job 0 stays at 0. Any other next_mode only redraws.
    if (next_mode == -1 && current_job_id > 0) current_job_id -= 1;
    if (next_mode == 1 && current_job_id < kLastJob) current_job_id += 1;
    const JobRecord job = DataJob::getJobData(lang, current_job_id);
    const bool opened = holdsKey(DO->open_job_list, current_job_id);

    // These three follow the step because they depend on the new current_job_id.
    setShown(JobSet, jobChangeAllowed());
    setShown(PreJob, current_job_id != 0);
    setShown(NextJob, current_job_id != kLastJob);
    setText(JobNeed, label(2, 57) + DataName::KUGIRI + std::to_string(tables::cellInt(job[3])));
    // A job not yet opened still shows the level it needs, set above, but its name, remark,
    // figures and picture are withheld.
    if (!opened) {
        setText(JobName, DataName::HATENA6);
        setText(JobRemark, DataName::HATENA6);
        setText(JobStatus, label(2, 55) + DataName::KAIGYOU + DataName::HATENA6);
        setText(JobLevelUp, label(2, 56) + DataName::KAIGYOU + DataName::HATENA6);
        setShown(JobImage ? &JobImage->gameObject() : nullptr, false);
        return;
    }
    const Character& chara = member->chara;
    setText(JobName, job[2] + label(2, 7) + std::to_string(chara.getJobLevel(current_job_id)));
    setText(JobRemark, job[10] + DataName::KAIGYOU + label(3, 54) + DataName::KUGIRI +
                           DataJob::getSkillData(lang, current_job_id)[2] + DataName::SLASH + label(3, 48) +
                           DataName::KUGIRI + DataJob::getPartySkillData(lang, current_job_id)[2]);
    if (JobImage) {
        // Shown again explicitly, since browsing past an unopened job hides the picture.
        setShown(&JobImage->gameObject(), true);
        JobImage->sprite = playerImage
                               ? engine::spriteAt(playerImage->PlayerSpriteArray1, tables::cellInt(job[1]))
                               : engine::Sprite{};
    }
    // Worked on a copy: the formulas lower HP and MP to the figure, and
    // looking at a job must not change the member.
    Character figures = chara;
    // Cell 8 of the member's own job gives the HP before the change, and cell 8 of the browsed job
    // the HP after it.
    const int hp_now = figures.calcMaxHP(tables::cellFloat(own_job[8]), 0, 0.0f);
    const int hp_then = figures.calcMaxHP(tables::cellFloat(job[8]), 0, 0.0f);
    const int mp_then = figures.calcMaxMP(tables::cellFloat(job[9]), 0, 0.0f);
    setText(JobStatus, label(2, 55) + DataName::KAIGYOU + label(3, 0) + DataName::KUGIRI +
                           std::to_string(hp_now) + label(2, 51) + std::to_string(hp_then) +
                           DataName::KAIGYOU + label(3, 1) + DataName::KUGIRI + std::to_string(chara.MAX_MP) +
                           label(2, 51) + std::to_string(mp_then));
    setText(JobLevelUp, growthText(lang, current_job_id, job));
}

void Guild::jobChange() {
    // The button shows only when the change is allowed; a stale pick or a
    // press that outran the screen changes nothing.
    Player* member = shownMember();
    if (!member || !DO || !TO || !DS || !jobChangeAllowed()) return;
    // Taken before the first write, so that restore can bring back the old job, code and
    // equipment.
    ServiceUndo undo(DO.get(), {member});
    DataSave::Batch batch = DS->batch();
    member->chara.job_id = current_job_id;
    // job_code comes from the same job row as job_id, so the two must be changed together.
    member->job_code = DataJob::getJobData(language(), current_job_id)[6];
    member->chara.removeEquip();
    // The member is fully changed before these two calls, so the save covers the job and the
    // removed equipment together.
    TO->partyPlayerSaveInStatus();
    DS->Save();
    if (!batch.commit()) {
        // Nothing has been redrawn yet, so only the data in memory has to go back; the panel still
        // shows the state from before the press.
        undo.restore();
        setComment(keeperSaveFailed(language(), comment_id));
        return;
    }
    receptionistSays(kChanged);
    redrawPartyPanel(game());
    playEffectRow(kJobChangeEffect);
    member->REFRESH_STATUS = true;
    // The browsed job is now the member's own, so this redraw hides the JobSet button and
    // refreshes the HP and MP figures.
    setJobData(0);
}

// Registers by name the field values and methods open to scene data; the strings have to stay in
// step with the names used there.
void Guild::describe(engine::TypeBuilder<Guild>& t) {
    t.field("comment_id", &Guild::comment_id)
        .field("playerImage", &Guild::playerImage)
        .method("openJobChangePanel", &Guild::openJobChangePanel)
        .method("jobChangeOpen", &Guild::jobChangeOpen)
        .method("openJobSetPanel", &Guild::openJobSetPanel)
        .method("setJobData", &Guild::setJobData)
        .method("jobChange", &Guild::jobChange)
        .method("jobMemberOnOff", &Guild::jobMemberOnOff)
        .method("setComment", &Guild::setComment);
}

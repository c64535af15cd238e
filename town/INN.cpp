/*
 * Runs the inn's two services, a paid night and a healing spell, each of which changes the party
 * in memory and stores it through one save batch. rest does the night's work but plays nothing: it
 * leaves the sounds in night_sounds_, which restStored plays once and restNotStored throws away. A
 * failed commit is reported, yet the night is not undone in memory. The talk panel is built up in
 * order, with setComment replacing its text and openJOB and the parade warning adding to it.
 */
#include "town/INN.h"

#include <vector>

#include "battle/Player.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/FacilityScreen.h"
#include "core/FunctionScript.h"
#include "core/ScreenWidgets.h"
#include "core/SoundManagerScript.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataCommon.h"
#include "tables/rules/DataJob.h"
#include "tables/stages/DataStage.h"
#include "tables/text/DataName.h"
#include "town/TownShared.h"

namespace {

constexpr int kRooms = 0;  // the common table's group of inn rooms
constexpr int kHealEffect = 3;
constexpr int kParadeEffect = 9;
constexpr int kNightEffect = 10;
constexpr int kLevelUpEffect = 11;
constexpr float kParadeInterval = 0.09f;
constexpr int kParadeRumbles = 10;
constexpr int kArmorJob = 10;
constexpr int kLibrarianJob = 11;
constexpr int kFighter = 1;
constexpr int kMagician = 2;
constexpr int kPriest = 3;

// The inn's lines (comment group 4).
constexpr int kGreeting = 1;
constexpr int kMorning = 3;
constexpr int kGoldShort = 4;
constexpr int kBirthday = 5;
constexpr int kJobLevelUp = 6;
constexpr int kLearnedMagic = 7;
constexpr int kHealed = 8;
constexpr int kNoHealer = 9;
constexpr int kParade = 10;

// Cell 0 is a row's group and cell 1 its number in that group. Both must match, or a row of
// another group with the same number would pass for a room.
bool roomExists(int room_no) {
    for (const auto& row : DataCommon::common_data) {
        if (tables::cellInt(row[0]) == kRooms && tables::cellInt(row[1]) == room_no) return true;
    }
    return false;
}

// RepeatSE is given a clip number, not a row of the sound table, so the row's cell 1 is looked up
// first.
int effectClip(int se_no) { return tables::cellInt(DataCommon::getSEData(se_no)[1]); }

}  // namespace

int INN::language() const { return languageOf(DSYS.get()); }

void INN::start() {
    engine::Game& g = game();
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    TO = g.find<TempObject>();
    DS = g.find<DataSave>();
    // Comes before captionTacticsButtons, which reads the party's names through TO.
    if (TO) TO->setTempPlayers(1);
    playTitledMusic("INN");
    const int lang = language();
    const auto label = [lang](int n) { return DataName::getLabel(lang, 2, n); };
    const std::vector<ChildBinding> children = {
        {"TopPanel",
         [this, lang](engine::GameObject& panel) {
             TopPanel = &panel;
             Title = childText(&panel, "Title");
             setText(Title, DataName::getLabel(lang, 5, 13));
             YYYYMMDD = childText(&panel, "YYYYMMDD");
             if (DO && TO) FunctionScript::DataClearAdd(*DO, *TO);
             if (DO) setText(YYYYMMDD, FunctionScript::getDateString(*DO, lang));
         }},
        talkPanelChild(BottomPanel, BottomPanelText, keeperTalkDrawn(lang, comment_id, kGreeting)),
        buttonChild("MagicHeal", MagicHeal, MagicHealT, label(131)),
        textChild("NextButton", NextButtonText, label(11)),
        textChild("Rest", RestText, label(94)),
    };
    bindChildren(&gameObject(), children);
    captionTacticsButtons();
}

// A button whose slot has no named member is hidden and keeps its old caption. The scene names are
// built from the slot, so slot 2 looks for Ope2Button.
void INN::captionTacticsButtons() {
    for (std::size_t slot = 0; slot < OpeButtons.size(); ++slot) {
        OpeButtons[slot] = gameObject().findChild("Ope" + std::to_string(slot) + "Button");
        const Player* member = DO && TO ? namedPartyMember(*DO, *TO, static_cast<int>(slot)) : nullptr;
        setShown(OpeButtons[slot], member != nullptr);
        if (member) setTextIn(OpeButtons[slot], member->chara.chara_name);
    }
}

void INN::restHP(int recover_hp) {
    if (TO) TO->partyPlayerHPRecover(recover_hp);
}

void INN::restMP(int recover_mp) {
    if (TO) TO->partyPlayerMPRecover(recover_mp);
}

std::vector<JobLevelUp> INN::checkPartyJobLevelUP() {
    return TO ? TO->partyPlayerJobLevelUps() : std::vector<JobLevelUp>{};
}

void INN::rest(int room_no) {
    // Cleared before any early return, so a refused night cannot leave the previous night's sounds
    // waiting for restStored.
    night_sounds_ = NightSounds{};
    // An unknown room's empty row would be a free night without healing.
    if (!DO || !TO || !DS || !roomExists(room_no)) return;
    const int lang = language();
    const CommonRecord room = DataCommon::getCommonData(lang, kRooms, room_no);
    const int price = tables::cellInt(room[6]);
    // Gold equal to the price is enough: with 50 gold and a price of 50 the night goes ahead and
    // leaves 0.
    if (DO->gold < price) {
        setComment(keeperTalk(lang, comment_id, kGoldShort));
        return;
    }
    std::vector<std::string> birthdays;
    std::vector<JobLevelUp> level_ups;
    bool stored = false;
    {
        // Opened before the first change and committed last, so this method's save and those made
        // by openJOB are stored together.
        DataSave::Batch batch = DS->batch();
        DO->gold -= price;
        restHP(tables::cellInt(room[7]));
        restMP(tables::cellInt(room[8]));
        birthdays = FunctionScript::DateAddOnlyNames(1, *DO, *TO);
        level_ups = checkPartyJobLevelUP();
        // Drawn after DateAddOnlyNames has moved the date on by one day.
        setText(YYYYMMDD, FunctionScript::getDateString(*DO, lang));
        TO->partyPlayerSaveInStatus();
        DS->Save();
        // Must come before openJOB, which appends its lines; the other way round, this call would
        // wipe them.
        setComment(nightReport(birthdays, level_ups, room[12]));
        openJOB();
        stored = batch.commit();
    }
    // Redrawn whether or not the commit worked, because the payment and healing stand in memory
    // either way.
    redrawPartyPanel(game());
    if (!stored) {
        // The night stays in memory; the next save stores it.
        setComment(keeperSaveFailed(lang, comment_id));
        // night_sounds_ is still clear here, so a later restStored has nothing to play.
        return;
    }
    // One level-up with a spell and one without count 2 + 1 = 3, so the level-up effect is played
    // three times.
    for (const JobLevelUp& up : level_ups) night_sounds_.level_ups += up.learned_magic ? 2 : 1;
    night_sounds_.parade = paradeUnderWay();
    if (night_sounds_.parade) addComment(DataName::KAIGYOU + DataName::getComment(lang, comment_id, kParade));
    night_sounds_.pending = true;
}

void INN::restStored() {
    if (!night_sounds_.pending) return;
    const NightSounds night = night_sounds_;
    // Cleared before playing, so a second call finds nothing pending; the copy above keeps the
    // values for this one.
    night_sounds_ = NightSounds{};
    for (int k = 0; k < night.level_ups; ++k) playEffectRow(kLevelUpEffect);
    if (night.parade) {
        if (SoundManagerScript* sound = SoundManagerScript::instance.get())
            sound->RepeatSE(effectClip(kParadeEffect), kParadeInterval, kParadeRumbles);
    }
    playEffectRow(kNightEffect);
}

// Replaces the night's report with the failure line and draws the date again from what DO holds
// now.
void INN::restNotStored() {
    night_sounds_ = NightSounds{};
    if (DO) setText(YYYYMMDD, FunctionScript::getDateString(*DO, language()));
    setComment(keeperSaveFailed(language(), comment_id));
}

std::string INN::nightReport(const std::vector<std::string>& birthdays,
                             const std::vector<JobLevelUp>& level_ups, const std::string& remark) const {
    const int lang = language();
    const auto line = [lang, this](int entry) { return DataName::getComment(lang, comment_id, entry); };
    std::string report = line(0);
    // A quiet night gets the room's own remark, or a random morning line if the room has none.
    // With a birthday or level-up the remark is left out.
    if (birthdays.empty() && level_ups.empty()) {
        return report + (remark.empty() ? DataName::getRandomComment(lang, comment_id, kMorning) : remark);
    }
    const std::string honorific = DataName::getLabel(lang, 2, 49);
    for (const std::string& name : birthdays) {
        if (!name.empty()) report += name + honorific + line(kBirthday) + DataName::KAIGYOU;
    }
    for (const JobLevelUp& up : level_ups) {
        if (!up.name.empty()) report += up.name + honorific + line(kJobLevelUp) + DataName::KAIGYOU;
        // Tested apart from the name, so a level-up that also taught a spell adds two lines.
        if (up.learned_magic) report += line(kLearnedMagic) + DataName::KAIGYOU;
    }
    return report;
}

void INN::openJOB() {
    if (!DO || !TO || !DS) return;
    const int lang = language();
    // Marks the job as open, announces it and saves. During a night this save falls inside the
    // batch that rest has opened.
    const auto open = [&](int job_no) {
        DO->open_job_list[job_no] = 1;
        addComment(DataName::getLabel(lang, 2, 61) + DataJob::getJobData(lang, job_no)[2] +
                   DataName::getLabel(lang, 2, 62));
        DS->Save();
    };
    // The holdsKey tests keep a job from being announced again on later nights. Job 10 needs one
    // check at level 10; job 11 needs two separate checks at level 20 to pass.
    if (TO->checkParyPlayerJobLevel(kFighter, 10) && !holdsKey(DO->open_job_list, kArmorJob)) open(kArmorJob);
    if (TO->checkParyPlayerJobLevel(kMagician, 20) && TO->checkParyPlayerJobLevel(kPriest, 20) &&
        !holdsKey(DO->open_job_list, kLibrarianJob)) {
        open(kLibrarianJob);
    }
}

bool INN::paradeUnderWay() const {
    if (!DO || !TO) return false;
    const int area = TO->monst_parade_stage;
    // The area must be in area_clear_list, be numbered above 1 and have "0" in cell 4. The row is
    // read only after the first two tests pass, so area 1 never counts, even when cleared.
    return holdsKey(DO->area_clear_list, area) && area > 1 &&
           DataStage::getAreaData(language(), area)[4] == "0";
}

void INN::setMagicHeal() {
    if (!DO || !TO || !DS) return;
    const int lang = language();
    bool healed = false;
    bool stored = false;
    {
        DataSave::Batch batch = DS->batch();
        healed = TO->partyMagicHealAction();
        // Saves even when nobody could cast; healed only chooses the line and the sound
        // afterwards.
        DS->Save();
        stored = batch.commit();
    }
    redrawPartyPanel(game());
    if (!stored) {
        setComment(keeperSaveFailed(lang, comment_id));
        return;
    }
    setComment(keeperTalk(lang, comment_id, healed ? kHealed : kNoHealer));
    if (healed) playEffectRow(kHealEffect);
}

// Puts DataName::KAIGYOU in front itself, so callers need not. rest passes one more before the
// parade line, which sets that warning apart with two.
void INN::addComment(const std::string& comment) {
    if (BottomPanelText) BottomPanelText->text += DataName::KAIGYOU + comment;
}

void INN::setComment(const std::string& comment) { setText(BottomPanelText, comment); }

// restStored and restNotStored are not registered by name; they are reached through IInnRest.
void INN::describe(engine::TypeBuilder<INN>& t) {
    t.field("comment_id", &INN::comment_id)
        .method("rest", &INN::rest)
        .method("setMagicHeal", &INN::setMagicHeal)
        .method("openJOB", &INN::openJOB)
        .method("setComment", &INN::setComment);
}

/*
 * Runs the naming dialogue as a small state machine held in FIRST_STATUS. start() looks up the
 * persistent objects, picks the first step from whether the hero already has a name, then lets
 * bindChildren() wire the named child widgets and setDisplay() show those of the step. From then
 * on setCharaName() drives it: each call checks the input of the current step, saves, fills the
 * texts and moves from 0 to 1 to 2, and a call in 2 or 3 leaves for the next scene. The hero's
 * name lives in the TempObject roster, the fairy's in DataObject.
 */
#include "core/Prologue.h"

#include "battle/Player.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/SceneCotrol.h"
#include "core/ScreenWidgets.h"
#include "core/SpriteBanks.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataJob.h"
#include "tables/text/DataName.h"
#include "tables/text/StoreTexts.h"

namespace {

// Label group of this screen: entry 0 heads the top panel, entry 1 is the fairy's default name.
constexpr int kPrologueLabels = 1;
// Comment group of the old man. Entry 0 goes in front of each line built here, and entries 1 to 3
// belong to steps 0 to 2.
constexpr int kOldManComments = 0;

// One row per FIRST_STATUS value. The rows are filled by position, so a new or moved field means
// editing each row of the table below.
struct Shown {
    bool nameInput, nameOut, fairyImage, fairyInput, fairyNameOut;
};

// What each state shows; the hero picture, the panels and the button always show.
constexpr Shown kShownByState[] = {
    {true, false, false, false, false},
    {false, true, true, true, false},
    {false, true, true, false, true},
    {false, false, false, false, false},
};

}  // namespace

// Falls back to language 0 when no DataSystem was found.
int Prologue::language() const { return DSYS ? DSYS->language_id : 0; }

// Points at the sheet inside the player in roster place 0, so a write through it changes the live
// hero. Don't keep it beyond the life of that player.
Character* Prologue::chara0() const {
    Player* hero = TO ? TO->players[0].get() : nullptr;
    return hero ? &hero->chara : nullptr;
}

// Joins entry 0 and the asked entry: speakerLine(2) is entry 0 followed directly by entry 2.
std::string Prologue::speakerLine(int entry) const {
    const int lang = language();
    return DataName::getComment(lang, kOldManComments, 0) + DataName::getComment(lang, kOldManComments, entry);
}

std::string Prologue::saveFailedLine() const {
    return DataName::getComment(language(), kOldManComments, 0) + StoreTexts::saveFailed(language());
}

// The order matters: the lookups feed chara0() and language(), the hero's name decides
// FIRST_STATUS, and bindChildren() and setDisplay() both read that status.
void Prologue::start() {
    engine::Game& g = game();
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    DS = g.find<DataSave>();
    TO = g.find<TempObject>();
    if (TO) TO->setTempPlayers(1);
    playTitledMusic("Prologue");
    const Character* hero = chara0();
    // A roster without a hero counts as a new game, the same as a hero with an empty name.
    FIRST_STATUS = hero && !hero->chara_name.empty() ? 3 : 0;
    bindChildren();
    setDisplay();
}

// Matches direct children by exact name, so renaming one in the scene leaves its pointer null.
// Texts are filled in the same pass, which is why FIRST_STATUS must be settled before.
void Prologue::bindChildren() {
    const int lang = language();
    Character* hero = chara0();
    engine::GameObject& self = gameObject();
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        engine::GameObject* child = self.child(i);
        const std::string& name = child->name();
        if (name == "TopPanel") {
            TopPanel = child;
            setTextIn(child, DataName::getLabel(lang, kPrologueLabels, 0));
        } else if (name == "BottomPanel") {
            engine::GameObject* comment = child->findChild("Comment");
            BottomPanelText = comment ? comment->getComponent<engine::Text>() : nullptr;
            if (FIRST_STATUS == 0) {
                setComment(speakerLine(1));
            } else if (FIRST_STATUS == 3) {
                setComment(DataName::getComment(lang, kOldManComments, 0) +
                           DataName::getRandomComment(lang, kOldManComments, 5));
            }
        } else if (name == "CharaImage") {
            CharaImage = child;
            Player* controller = TO ? TO->players[0].get() : nullptr;
            engine::Image* picture = child->getComponent<engine::Image>();
            // Only a returning hero gets a picture here, chosen by job: cell 1 of the job's record
            // is the index into PlayerSpriteArray1. In a new game the child keeps the sprite it
            // came with.
            if (FIRST_STATUS == 3 && hero && controller && controller->charaImage && picture) {
                const int sprite_no = tables::cellInt(DataJob::getJobData(lang, hero->job_id)[1]);
                picture->sprite = engine::spriteAt(controller->charaImage->PlayerSpriteArray1, sprite_no);
            }
        } else if (name == "NameInput") {
            CharaImageText = child;
            NameText = child->getComponentInChildren<engine::InputField>();
            if (NameText) NameText->setText(hero ? hero->chara_name : std::string());
        } else if (name == "NameOut") {
            NameOut = child;
        } else if (name == "FairyImage") {
            FairyImage = child;
        } else if (name == "FairyNameInput") {
            FairyImageText = child;
            FairyNameText = child->getComponentInChildren<engine::InputField>();
            if (DO) {
                // A new game drops the name left in DataObject, so the field starts with the
                // default label. A returning player's stored name is kept, and the label only
                // fills a blank one.
                if (FIRST_STATUS == 0) DO->Supporter_name.clear();
                if (DO->Supporter_name.empty()) DO->Supporter_name = DataName::getLabel(lang, kPrologueLabels, 1);
                if (FairyNameText) FairyNameText->setText(DO->Supporter_name);
            }
        } else if (name == "FairyNameOut") {
            FairyNameOut = child;
        } else if (name == "NextButton") {
            NextButton = child;
            setTextIn(child, DataName::getLabel(lang, 2, 63));
        }
    }
}

void Prologue::setDisplay() {
    // FIRST_STATUS is a public int, so it is checked before it indexes the four-row table.
    if (FIRST_STATUS < 0 || FIRST_STATUS > 3) return;
    const Shown& shown = kShownByState[FIRST_STATUS];
    setShown(CharaImage, true);
    setShown(CharaImageText, shown.nameInput);
    setShown(NameOut, shown.nameOut);
    setShown(FairyImage, shown.fairyImage);
    setShown(FairyImageText, shown.fairyInput);
    setShown(FairyNameOut, shown.fairyNameOut);
}

void Prologue::setComment(const std::string& comment) {
    if (BottomPanelText) BottomPanelText->text = comment;
}

// Handles one confirmation of the current step. Each refusal sets a line and returns before
// FIRST_STATUS changes, so the next call tries the same step again.
void Prologue::setCharaName() {
    const int lang = language();
    switch (FIRST_STATUS) {
    case 0: {
        Character* hero = chara0();
        const std::string name = NameText ? NameText->text : std::string();
        if (name.empty() || !hero) {
            setComment(speakerLine(1));
            return;
        }
        hero->chara_name = name;
        hero->birth_month = 1;
        hero->birth_date = 1;
        // HP and MP are filled before save(), so the stored record already has them at their
        // maximum.
        hero->HP = hero->MAX_HP;
        hero->MP = hero->MAX_MP;
        if (!hero->save()) {
            setComment(saveFailedLine());
            return;
        }
        setComment(speakerLine(2));
        // The status moves first because setDisplay() picks its row by it: row 1 swaps the hero's
        // input for the name and brings in the fairy.
        FIRST_STATUS = 1;
        setTextIn(NameOut, hero->chara_name);
        setDisplay();
        return;
    }
    case 1: {
        const std::string fairy = FairyNameText ? FairyNameText->text : std::string();
        if (fairy.empty() || !DO) {
            setComment(speakerLine(2));
            return;
        }
        // Written before Save() so that the save can include it. A missing DataSave is treated
        // like a save that failed.
        DO->Supporter_name = fairy;
        if (!DS || !DS->Save()) {
            setComment(saveFailedLine());
            return;
        }
        const Character* hero = chara0();
        // For a hero "Ann" and a fairy "Pip" the line is entry 0, entry 3, "Ann&Pip", then entry
        // 4.
        setComment(speakerLine(3) + (hero ? hero->chara_name : std::string()) + "&" + fairy +
                   DataName::getComment(lang, kOldManComments, 4));
        FIRST_STATUS = 2;
        setTextIn(FairyNameOut, fairy);
        setDisplay();
        return;
    }
    case 2:
    case 3: {
        // Both endings share this code: a newly named party (2) goes to the castle, a returning
        // one (3) to the town.
        if (DO) DO->login_num += 1;
        if (SceneCotrol* scene_control = game().find<SceneCotrol>()) {
            scene_control->ToNextScene(FIRST_STATUS == 2 ? "Castle" : "Town");
        }
        return;
    }
    // Any other status does nothing, since setDisplay() returns at once for it.
    default: setDisplay(); return;
    }
}

void Prologue::describe(engine::TypeBuilder<Prologue>& t) {
    t.method("setCharaName", &Prologue::setCharaName).method("setComment", &Prologue::setComment);
}

/*
 * Sets up the library screen, where nearly all the work is done once in start: it finds the data
 * objects, captions the books and buttons and puts the keeper's greeting in the talk panel.
 * Afterwards the code only toggles the text panel or replaces the keeper's line. No game data is
 * changed here.
 */
#include "town/Lib.h"

#include <vector>

#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/FacilityScreen.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "tables/text/DataName.h"

namespace {

constexpr int kLibrarianComments = 5;
constexpr int kMusicBookReward = 3;

}  // namespace

void Lib::start() {
    engine::Game& g = game();
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    TO = g.find<TempObject>();
    DS = g.find<DataSave>();
    playTitledMusic("Lib");
    const int lang = languageOf(DSYS.get());
    // The numbers passed in below skip 5 and 8, so a book's label cannot be worked out from its
    // place in the list.
    const auto book = [lang](int n) { return DataName::getLabel(lang, 8, n); };
    const std::vector<ChildBinding> children = {
        titlePanelChild(TopPanel, Title, DataName::getLabel(lang, 5, 14)),
        {"TextPanel",
         [this, lang](engine::GameObject& panel) {
             TextPanel = &panel;
             TextPanelText = childText(&panel, "Text");
             // The panel's text is written only here, so openTextPanel has nothing to fill in.
             setText(TextPanelText, DataName::getComment(lang, kLibrarianComments, 4));
             setTextIn(panel.findChild("CloseButton"), DataName::getLabel(lang, 2, 11));
             setShown(&panel, false);
         }},
        textChild("BookHistory", BookHistoryText, book(1)),
        textChild("BookArea", BookAreaText, book(2)),
        textChild("BookEnemy", BookEnemyText, book(3)),
        textChild("BookWeapon", BookWeaponText, book(4)),
        textChild("BookMagic", BookMagicText, book(6)),
        textChild("BookJob", BookJobText, book(7)),
        buttonChild("BookSound", BookSound, BookSoundText, book(9)),
        textChild("BookStatus", BookStatusText, book(10)),
        textChild("BookHead", BookHeadText, book(11)),
        textChild("BookArmor", BookArmorText, book(12)),
        textChild("BookLeg", BookLegText, book(13)),
        textChild("BookItem", BookItemText, book(14)),
        textChild("NextButton", NextButtonText, DataName::getLabel(lang, 2, 11)),
        talkPanelChild(BottomPanel, BottomPanelText, keeperTalk(lang, kLibrarianComments, 1)),
    };
    bindChildren(&gameObject(), children);
    // Has to follow bindChildren, which sets BookSound. The book shows only when count_list holds
    // key 3, and stays hidden without DO.
    setShown(BookSound, DO && holdsKey(DO->count_list, kMusicBookReward));
}

// The same call opens and closes the panel, going by whether it is shown now.
void Lib::openTextPanel() { setShown(TextPanel, !isShown(TextPanel)); }

void Lib::setComment(const std::string& comment) { setText(BottomPanelText, comment); }

void Lib::describe(engine::TypeBuilder<Lib>& t) {
    t.method("openTextPanel", &Lib::openTextPanel).method("setComment", &Lib::setComment);
}

/*
 * Draws the frame around a generic list: header line, page label, page buttons and the rune
 * multiplier. start finds the shared data objects first, since the captions need the language and
 * the multiplier, then binds the widgets and calls dispSet, which chooses the header by the mode
 * in TempObject. Page number and multiplier live in TempObject rather than here. Turning a page
 * changes that number, redraws the frame and then has SceneCotrol change the rows.
 */
#include "screens/CommonList.h"

#include <algorithm>
#include <string>

#include "core/DataObject.h"
#include "core/DataSystem.h"
#include "core/FacilityScreen.h"
#include "core/FunctionScript.h"
#include "core/SceneCotrol.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "tables/text/DataName.h"

namespace {

// The inn's rooms: the list shrinks so the inn's panels stay in view.
constexpr int kInnMode = 12;
constexpr float kInnPanelHeight = 260.0f;
constexpr float kInnPanelY = -274.0f;
constexpr float kInnScrollHeight = 190.0f;
constexpr float kInnScrollY = -95.0f;

// The modes whose header shows the player's gold. 17 to 20 are the smith's enhancement lists, so a
// new list that costs gold has to be added here.
bool spendsGold(int mode) { return mode == 9 || mode == 12 || (mode >= 17 && mode <= 20); }
constexpr int kRuneMode = 11;
constexpr int kRankingMode = 22;

}  // namespace

int CommonList::language() const { return languageOf(DSYS.get()); }

void CommonList::start() {
    engine::Game& g = game();
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    TO = g.find<TempObject>();
    // The rune header reads the live hero, and the rows may start after the
    // frame: the roster is made sure of here as well.
    if (TO) TO->setTempPlayers(1);
    bindChildren(&gameObject(), {{"InfoPanel", [this](engine::GameObject& panel) { bindPanel(panel); }}});
    dispSet();
}

void CommonList::bindPanel(engine::GameObject& panel) {
    const int lang = language();
    const int bai = TO ? TO->rune_bai : 1;
    InfoPanel = &panel;
    bindChildren(&panel, {
                             textChild("CommonText", CommonText, ""),
                             {"Scroll View", [this](engine::GameObject& child) { scrollRect = &child; }},
                             buttonChild("CloseButton", CloseButton, CloseButtonText, DataName::getLabel(lang, 2, 19)),
                             buttonChild("BaiButton", BaiButton, BaiButtonText,
                                         DataName::getLabel(lang, 2, 154) + std::to_string(bai)),
                             buttonChild("PrePageButton", PrePageButton, PrePageButtonText, "<"),
                             buttonChild("NextPageButton", NextPageButton, NextPageButtonText, ">"),
                             textChild("PageNum", PageNum, ""),
                         });
    // Hidden by default; dispSet shows it again in the rune mode only.
    setShown(BaiButton, false);
}

void CommonList::dispSet() {
    const int lang = language();
    // Without TO the mode is -1, which matches no case below and leaves the header empty.
    const int mode = TO ? TO->common_list_status_id : -1;
    std::string header;
    if (DO && spendsGold(mode)) {
        header = amountText(DO->gold, DataName::getLabel(lang, 2, 33));
    } else if (DO && TO && mode == kRuneMode) {
        header = DataName::getLabel(lang, 3, 18) + DataName::KUGIRI + std::to_string(DO->crystal) +
                 DataName::KAIGYOU + DataName::getLabel(lang, 2, 89) + DataName::KUGIRI +
                 std::to_string(FunctionScript::getCurrentCrysyal(*DO)) + DataName::SLASH +
                 std::to_string(FunctionScript::getMaxRune(*DO, *TO));
        setShown(BaiButton, true);
    } else if (TO && mode == kRankingMode) {
        // rank_data_under is the asker's own rank, which Cloud::POST2 stores before it opens this
        // list.
        header = DataName::getLabel(lang, 2, 175) + DataName::KUGIRI + TO->rank_data_under;
    }
    setText(CommonText, header);
    if (mode == kInnMode) {
        if (InfoPanel) InfoPanel->setRectHeightAndY(kInnPanelHeight, kInnPanelY);
        if (scrollRect) scrollRect->setRectHeightAndY(kInnScrollHeight, kInnScrollY);
    }
    setMaxPage();
}

void CommonList::setMaxPage() {
    if (!TO || !PageNum) return;
    // lib_page counts from 0 and the label from 1. With lib_page 0 and lib_page_max 3 the label
    // reads page 1 of 3, "<" is hidden and ">" is shown; with lib_page 2 it is the other way
    // round.
    const int page = TO->lib_page + 1;
    const int pages = TO->lib_page_max;
    setText(PageNum, std::to_string(page) + DataName::SLASH + std::to_string(pages));
    setShown(PrePageButton, page != 1);
    setShown(NextPageButton, page < pages);
}

void CommonList::setBai() {
    if (!TO) return;
    // The new step is kept in TO, and only the button's caption is redrawn here.
    TO->rune_bai = TO->rune_bai == 1 ? 10 : TO->rune_bai == 10 ? 100 : 1;
    setText(BaiButtonText, DataName::getLabel(language(), 2, 154) + std::to_string(TO->rune_bai));
}

void CommonList::setNextPage() {
    if (!TO) return;
    // The upper limit rests on setMaxPage, which hides the next button on the last page.
    ++TO->lib_page;
    turnPage();
}

void CommonList::setPrePage() {
    if (!TO) return;
    TO->lib_page = std::max(0, TO->lib_page - 1);
    turnPage();
}

void CommonList::turnPage() {
    // lib_page must already hold the new page, because dispSet builds the label and the buttons
    // from it.
    dispSet();
    if (SceneCotrol* scene_control = game().find<SceneCotrol>()) scene_control->ToCommonListChangePage(0);
}

void CommonList::describe(engine::TypeBuilder<CommonList>& t) {
    t.method("dispSet", &CommonList::dispSet)
        .method("setMaxPage", &CommonList::setMaxPage)
        .method("setBai", &CommonList::setBai)
        .method("setNextPage", &CommonList::setNextPage)
        .method("setPrePage", &CommonList::setPrePage);
}

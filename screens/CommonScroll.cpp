/*
 * Turns one pass over a mode's entries into a page of reused row objects. A pass resets the
 * counters, lets the mode's builder set the shared row fields and offer them entry by entry, then
 * hides the rows left over and updates the page label. The page to show is read from TO->lib_page
 * and the page count is written back to TO->lib_page_max, so both outlive the pass. The builders
 * depend on the links that start() looks up, and the row fields hold one row at a time, so each
 * row must be set before it is offered.
 */
#include "screens/CommonScroll.h"

#include <cstdint>
#include <string_view>

#include "core/DataObject.h"
#include "core/DataSystem.h"
#include "core/FacilityScreen.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "screens/CommonList.h"

namespace {

using Builder = void (CommonScroll::*)();

// The builder of each mode; a mode without one lists nothing. A family of
// modes adds its builders here, one line each.
Builder builderOf(int mode) {
    // Mode -1, which mode() gives without a TempObject, also ends in the default and gives an
    // empty list.
    switch (mode) {
        case 0: return &CommonScroll::areaList;
        case 1: return &CommonScroll::enemyList;
        case 2: return &CommonScroll::weaponList;
        case 3: return &CommonScroll::magicList;
        case 4: return &CommonScroll::headList;
        case 5: return &CommonScroll::armorList;
        case 6: return &CommonScroll::legList;
        case 7: return &CommonScroll::itemList;
        case 8: return &CommonScroll::jobList;
        case 9: return &CommonScroll::guildlevelList;
        case 10: return &CommonScroll::jobLevelList;
        case 11: return &CommonScroll::runeList;
        case 12: return &CommonScroll::innList;
        case 13: return &CommonScroll::soundList;
        case 14: return &CommonScroll::opeList;
        case 15: return &CommonScroll::statusList;
        case 16: return &CommonScroll::townInvestList;
        case 17: return &CommonScroll::weaponUpList;
        case 18: return &CommonScroll::armorUpList;
        case 19: return &CommonScroll::headUpList;
        case 20: return &CommonScroll::legUpList;
        case 21: return &CommonScroll::areaInvestList;
        case 22: return &CommonScroll::rankList;
        case 23: return &CommonScroll::airCraftList;
        default: return nullptr;
    }
}

// The text size of each mode; 0 lets the texts fit their boxes.
int fontSizeOf(int mode) {
    switch (mode) {
        case 8: return 10;
        case 9: return 9;
        case 12: return 12;
        case 13: return 13;
        case 16: return 14;
        default: return 0;
    }
}

// The row's texts by slot: "Text0" .. "Text8", then "Text99" in slot 9.
constexpr std::size_t kText99Slot = 9;
// Gives -1 for a child that is not a row text. "Text4" gives 4, while "Text9" gives -1 because
// slot 9 is reached only through "Text99".
int textSlot(std::string_view name) {
    if (name == "Text99") return static_cast<int>(kText99Slot);
    if (name.size() == 5 && name.starts_with("Text") && name[4] >= '0' && name[4] <= '8') return name[4] - '0';
    return -1;
}

// With a size of its own, "Text4", "Text5" and "Text8" (the long texts) still fit their boxes.
bool fitsAtModeSize(std::size_t slot) { return slot == 4 || slot == 5 || slot == 8; }

}  // namespace

int CommonScroll::language() const { return languageOf(DSYS.get()); }

int CommonScroll::mode() const { return TO ? TO->common_list_status_id : -1; }

// The page is set back to 0 before the first build, because the build reads it to decide which
// rows to fill.
void CommonScroll::start() {
    engine::Game& g = game();
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    TO = g.find<TempObject>();
    if (TO) TO->setTempPlayers(1);
    OnePageCount = 0;
    if (TO) TO->lib_page = 0;
    dispList();
}

// The frame sits on the root object, not on this one; it may be null, and then dispList leaves out
// the page label.
CommonList* CommonScroll::frame() const { return gameObject().root().getComponent<CommonList>(); }

void CommonScroll::dispList() {
    const int list_mode = mode();
    fontsize = fontSizeOf(list_mode);
    // The builders reset too, but a mode without one relies on this call to drop the previous
    // counts, so that finishBuild hides every row.
    removeAllItem();
    if (const Builder builder = builderOf(list_mode)) (this->*builder)();
    finishBuild();
    // Comes last because the page count is final only once every entry has been offered.
    if (CommonList* list_frame = frame()) list_frame->setMaxPage();
}

// Leaves the row objects alive and as they look; they are refilled by dispItem or hidden by
// finishBuild. The page count starts at 1 because an empty list never reaches dispItem to set it.
void CommonScroll::removeAllItem() {
    OnePageCount = 0;
    rows_filled_ = 0;
    if (TO) TO->lib_page_max = 1;
    // A row destroyed from outside is forgotten; the rest keep their order.
    std::erase_if(rows_, [](const engine::Weak<engine::GameObject>& row) { return !row; });
}

void CommonScroll::setHantena() {
    image1 = commonSprite(0);
    item_text99.clear();
    for (std::string& text : item_text) text.clear();
    item_text[0] = "?????";
}

// Blanks the name that the placeholder puts in slot 0. The button captions and flags are not
// touched, so they carry over from row to row.
void CommonScroll::clearRow() {
    setHantena();
    item_text[0].clear();
}

bool CommonScroll::nextRowShown() const {
    // Rows count from 1 while pages count from 0. With 50 per page, page 0 takes rows 1 to 49 and
    // page 1 takes rows 50 to 99. The 64-bit product cannot overflow for a large page number.
    const std::int64_t n = static_cast<std::int64_t>(OnePageCount) + 1;
    const std::int64_t first = static_cast<std::int64_t>(OnePageNum) * (TO ? TO->lib_page : 0);
    return n >= first && n < first + OnePageNum;
}

void CommonScroll::dispItem(int item_key, const std::string& button_text0, bool isButton) {
    // Must be asked before OnePageCount moves on, since nextRowShown looks at the count plus one.
    const bool shown = nextRowShown();
    const int n = OnePageCount + 1;
    OnePageCount = n;
    MaxPage = n / OnePageNum;
    // Updated for rows off the page as well, so the total covers the whole list: 120 entries at 50
    // per page give MaxPage 2 and three pages.
    if (TO) TO->lib_page_max = MaxPage + 1;
    if (!shown) return;
    if (engine::GameObject* row = rowFor(rows_filled_)) {
        // Advances only when a row was obtained, so the filled rows stay a gapless run from index
        // 0, which finishBuild relies on.
        ++rows_filled_;
        fillRow(*row, item_key, button_text0, isButton);
    }
}

// Makes rows up to the index asked for. Null means that the page is full, that no template is set
// or that the row object is gone.
engine::GameObject* CommonScroll::rowFor(std::size_t index) {
    while (rows_.size() <= index) {
        engine::GameObject* row = makeRow();
        if (!row) return nullptr;
        rows_.push_back(row->weak());
    }
    return rows_[index].get();
}

engine::GameObject* CommonScroll::makeRow() {
    if (!rowTemplate.valid() || rows_.size() >= static_cast<std::size_t>(OnePageNum)) return nullptr;
    // Copying a row already built is many times cheaper than reading the
    // template again; every fill rewrites what the copy took over.
    engine::GameObject* row = nullptr;
    // The first row has nothing to copy and so comes from the template, as does a row whose clone
    // fails.
    if (!rows_.empty() && rows_.front()) row = game().clone(*rows_.front(), gameObject());
    if (!row) row = game().instantiate(rowTemplate, gameObject());
    if (!row) return nullptr;
    row->setName("Row" + std::to_string(rows_.size()));
    ++rows_made_;
    // Read once, from the first row, before sizeText has changed anything. A later clone may
    // already carry a mode's sizes, so it could not serve as the reference.
    if (!template_look_known_) {
        // A fresh copy shows the template's sizing; every later fill starts from it.
        for (std::size_t i = 0; i < row->childCount(); ++i) {
            const int slot = textSlot(row->child(i)->name());
            const engine::Text* text = slot >= 0 ? row->child(i)->getComponent<engine::Text>() : nullptr;
            if (text) template_look_[static_cast<std::size_t>(slot)] = {text->fontSize, text->bestFit};
        }
        template_look_known_ = true;
    }
    return row;
}

void CommonScroll::sizeText(engine::Text& text, std::size_t slot) const {
    const TextLook& look = template_look_[slot];
    if (fontsize == 0) {
        text.fontSize = look.fontSize;
        text.bestFit = true;
        return;
    }
    // In mode 9 every text gets size 9; slots 4, 5 and 8 may still fit their boxes, slot 0 keeps
    // the template's setting and the others stay fixed.
    text.fontSize = fontsize;
    text.bestFit = slot == 0 ? look.bestFit : fitsAtModeSize(slot);
}

// Fills every part a fresh copy of the template would have, so a kept row
// shows nothing of what it showed before.
void CommonScroll::fillRow(engine::GameObject& row, int item_key, const std::string& button_text0, bool isButton) {
    for (std::size_t i = 0; i < row.childCount(); ++i) {
        engine::GameObject& child = *row.child(i);
        const std::string& name = child.name();
        if (name == "Key") {
            if (engine::Text* key = child.getComponent<engine::Text>()) key->text = std::to_string(item_key);
        } else if (name == "Image") {
            if (engine::Image* picture = child.getComponent<engine::Image>()) picture->sprite = image1;
        } else if (const int slot = textSlot(name); slot >= 0) {
            if (engine::Text* text = child.getComponent<engine::Text>()) {
                const std::size_t s = static_cast<std::size_t>(slot);
                // item_text has only slots 0 to 8, so slot 9 must be taken from item_text99.
                text->text = s == kText99Slot ? item_text99 : item_text[s];
                sizeText(*text, s);
            }
        } else if (name == "Button0") {
            setTextIn(&child, button_text0);
            setShown(&child, isButton);
        } else if (name == "Button1") {
            setTextIn(&child, button_text1);
            setShown(&child, isButton1);
        } else if (name == "Button2") {
            setTextIn(&child, button_text2);
            setShown(&child, isButton2);
        }
    }
    // The row may have been hidden by an earlier, shorter page.
    setShown(&row, true);
}

void CommonScroll::finishBuild() {
    // Runs before the hiding loop, so that rows made here are hidden too. On page 2 of 120
    // entries, rows 100 to 120 fill 21 objects and the other 29 are hidden.
    if (TO && TO->lib_page_max > 1) rowFor(static_cast<std::size_t>(OnePageNum) - 1);
    for (std::size_t i = rows_filled_; i < rows_.size(); ++i) setShown(rows_[i].get(), false);
}

// Gives an empty sprite when the common bank is missing as well.
engine::Sprite CommonScroll::fallback(const engine::Sprite& sprite) const {
    if (sprite.valid()) return sprite;
    return commonImage ? engine::spriteAt(commonImage->CommonSpriteArray1, 0) : engine::Sprite{};
}

engine::Sprite CommonScroll::commonSprite(int index) const {
    return fallback(commonImage ? engine::spriteAt(commonImage->CommonSpriteArray1, index) : engine::Sprite{});
}

engine::Sprite CommonScroll::attackSprite(int index) const {
    return fallback(attackImage ? engine::spriteAt(attackImage->AttackSpriteArray1, index) : engine::Sprite{});
}

// Magic pictures have no bank of their own: they are the third array of the attack bank.
engine::Sprite CommonScroll::magicSprite(int index) const {
    return fallback(attackImage ? engine::spriteAt(attackImage->AttackSpriteArray3, index) : engine::Sprite{});
}

engine::Sprite CommonScroll::playerSprite(int index) const {
    return fallback(playerImage ? engine::spriteAt(playerImage->PlayerSpriteArray1, index) : engine::Sprite{});
}

engine::Sprite CommonScroll::enemySprite(int index) const {
    return fallback(enemyImage ? engine::spriteAt(enemyImage->PlayerSpriteArray1, index) : engine::Sprite{});
}

engine::Sprite CommonScroll::areaSprite(int index) const {
    return fallback(areaImage ? engine::spriteAt(areaImage->AreaSpriteArray1, index) : engine::Sprite{});
}

void CommonScroll::describe(engine::TypeBuilder<CommonScroll>& t) {
    // DSYS, DO and TO are left out because start() finds them in the running game.
    t.field("rowTemplate", &CommonScroll::rowTemplate)
        .field("attackImage", &CommonScroll::attackImage)
        .field("commonImage", &CommonScroll::commonImage)
        .field("playerImage", &CommonScroll::playerImage)
        .field("enemyImage", &CommonScroll::enemyImage)
        .field("areaImage", &CommonScroll::areaImage)
        .method("dispList", &CommonScroll::dispList);
}

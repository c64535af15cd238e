#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core/SpriteBanks.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Template.h"
#include "engine/scene/Weak.h"

class Character;
class CommonList;
class DataObject;
class DataSystem;
class TempObject;
struct CatalogueKind;
struct EnhanceKind;

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The rows of the generic list overlay, on the content object of its
// scroll view. dispList runs the builder of the open mode (one file per
// family of modes: CommonScrollRecords, ...Catalogues, ...Reference,
// ...Outward), which walks its whole source and offers every listed entry to
// dispItem; dispItem counts it for the pages and fills a row only when it
// lies on the page shown. Rows are kept between builds and filled again, so
// page turns and presses make no new objects once the page is full.
class CommonScroll : public engine::Component {
public:
    static constexpr int kModeCount = 24;

    engine::Weak<DataSystem> DSYS;
    engine::Weak<DataObject> DO;
    engine::Weak<TempObject> TO;
    // The member a builder works on (the job levels and tactics of one member).
    Character* chara = nullptr;
    engine::TemplateRef rowTemplate;
    engine::Weak<AttackImage> attackImage;
    engine::Weak<CommonImage> commonImage;
    engine::Weak<CharacterImage> playerImage;
    // A CharacterImage whose PlayerSpriteArray1 holds the enemies' pictures.
    engine::Weak<CharacterImage> enemyImage;
    engine::Weak<AreaImage> areaImage;
    // The text size of the mode; 0 lets every text fit its box.
    int fontsize = 0;
    // The rune mode's "+" and "-" buttons, set by its builder before its first row.
    bool isButton1 = false;
    bool isButton2 = false;
    std::string button_text1;
    std::string button_text2;
    // The row being filled: its picture and texts ("Text99", "Text0" .. "Text8").
    engine::Sprite image1;
    std::string item_text99;
    std::array<std::string, 9> item_text{};
    int OnePageNum = 50;
    int OnePageCount = 0;
    int MaxPage = 1;

    void start() override;

    // Rebuilds the open mode's list for the page shown, then the frame's page label.
    void dispList();
    // Offers the row being filled with its key; Button0 gets the caption and
    // shows when isButton. Row n (from 1) lies on page n / OnePageNum.
    void dispItem(int item_key, const std::string& button_text0, bool isButton);
    // The placeholder: common picture 0, "?????" as the name, every other text empty.
    void setHantena();
    // Starts a build: no row counted yet, one page.
    void removeAllItem();
    // Whether the next row offered lies on the page shown. A builder may
    // offer an entry off the page without filling it: it is only counted.
    bool nextRowShown() const;

    // The builders, by mode.
    void areaList();     // 0
    void enemyList();    // 1
    void weaponList();   // 2
    void magicList();    // 3
    void headList();     // 4
    void armorList();    // 5
    void legList();      // 6
    void itemList();     // 7
    void jobList();      // 8
    void guildlevelList(); // 9
    void jobLevelList();   // 10
    void runeList();       // 11
    void innList();        // 12
    void soundList();    // 13
    void opeList();        // 14
    void statusList();   // 15
    void townInvestList(); // 16
    void weaponUpList();   // 17
    void armorUpList();    // 18
    void headUpList();     // 19
    void legUpList();      // 20
    void areaInvestList(); // 21
    void rankList();     // 22
    void airCraftList(); // 23

    // The row objects kept, shown or not, in their order under the list.
    const std::vector<engine::Weak<engine::GameObject>>& rows() const { return rows_; }
    // Row objects made since the list started.
    int rowsMade() const { return rows_made_; }

    static void describe(engine::TypeBuilder<CommonScroll>& t);

protected:
    int language() const;
    int mode() const;
    // Pictures from the banks; common picture 0 for an index outside its
    // bank or a bank the scene lacks.
    engine::Sprite commonSprite(int index) const;
    engine::Sprite attackSprite(int index) const;
    engine::Sprite magicSprite(int index) const;
    engine::Sprite playerSprite(int index) const;
    engine::Sprite enemySprite(int index) const;
    engine::Sprite areaSprite(int index) const;
    // Every text of the row being filled emptied, the picture common 0.
    void clearRow();
    // One catalogue (modes 2 and 4 to 7) built from its kind.
    void equipmentList(const CatalogueKind& kind);
    // One enhancement list (modes 17 to 20) built from its kind.
    void enhanceList(const EnhanceKind& kind);

private:
    // How a text of the row template is sized before any build touches it.
    struct TextLook {
        int fontSize = 14;
        bool bestFit = false;
    };

    engine::Sprite fallback(const engine::Sprite& sprite) const;
    engine::GameObject* rowFor(std::size_t index);
    engine::GameObject* makeRow();
    void fillRow(engine::GameObject& row, int item_key, const std::string& button_text0, bool isButton);
    void sizeText(engine::Text& text, std::size_t slot) const;
    // After a build: the rows not filled are hidden; a list of several pages
    // keeps a full page of rows, so later pages make none.
    void finishBuild();
    CommonList* frame() const;

    std::vector<engine::Weak<engine::GameObject>> rows_;
    std::size_t rows_filled_ = 0;
    int rows_made_ = 0;
    std::array<TextLook, 10> template_look_{};
    bool template_look_known_ = false;
};

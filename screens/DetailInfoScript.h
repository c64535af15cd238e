#pragma once

#include <array>
#include <string>

#include "core/SpriteBanks.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"
#include "tables/common/TextRow.h"

class DataObject;
class DataSystem;
class TempObject;

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The detail page, the overlay "DetailInfo": one record of the content
// tables on a single page. The kind is TempObject::detailinfo_kind (1 enemy,
// 2 weapon, 3 spell, 4 head gear, 5 body armour, 6 leg gear, 7 accessory or
// shield), the record TempObject::detailinfo_id; both are read once, when
// the page starts. An enemy is revealed step by step with its defeats (all
// at once with a capture or the debug switch); equipment shows its forge
// bonuses. The page only reads: it saves nothing, plays nothing and has no
// per-frame work. A kind outside 1..7 or a number no row holds leaves it
// cleared; a picture index outside its bank keeps the scene's picture.
class DetailInfoScript : public engine::Component {
public:
    static constexpr std::size_t kLines = 22;

    engine::Weak<DataSystem> DSYS;
    engine::Weak<DataObject> DO;
    engine::Weak<TempObject> TO;
    engine::Weak<engine::GameObject> DetailInfoPanel;
    engine::Weak<engine::Text> Title00;
    engine::Weak<engine::Image> Image00;
    engine::Weak<engine::Text> Text00;
    // Line n is Item[n] and Data[n]: the children "Item00" .. "Item21" and
    // "Data00" .. "Data21".
    std::array<engine::Weak<engine::Text>, kLines> Item{};
    std::array<engine::Weak<engine::Text>, kLines> Data{};
    engine::Weak<engine::Button> PreButton;
    engine::Weak<engine::Text> PreButtonText;
    engine::Weak<engine::Button> NextButton;
    engine::Weak<engine::Text> NextButtonText;
    engine::Weak<engine::Button> CloseButton;
    engine::Weak<engine::Text> CloseButtonText;
    engine::Weak<AttackImage> attackImage;    // scene data: weapons and gear (1), spells (3)
    engine::Weak<CharacterImage> enemyImage;  // scene data: enemies (PlayerSpriteArray1)
    tables::TextRow weaponData{};
    tables::TextRow weaponClassData{};
    std::string weapon_job;
    tables::TextRow armorData{};
    tables::TextRow armorClassData{};
    std::string armor_job;

    void start() override;

    // Empties the title, the text block and every line; the picture stays.
    void DataClear();
    // Fills the page for the kind and record of the live state.
    void DataSet();
    void enemyDataSet();
    void weaponDataSet(int weapon_id);
    void magicDataSet();
    void armorDataSet(int armor_id);
    // The text block and every value read "??????"; titles and labels stay.
    void setHatena();

    static void describe(engine::TypeBuilder<DetailInfoScript>& t);

private:
    void bindPanel(engine::GameObject& panel);
    int language() const;
    int kind() const;
    int recordId() const;
    // Line n: label and value.
    void setLine(std::size_t line, const std::string& label, const std::string& value);
    // Label group/entry of the current language.
    std::string label(int group, int entry) const;
    // The sprite at `index` of `bank` into the picture; an index outside the
    // bank keeps the picture as it is.
    void showPicture(const std::vector<engine::Sprite>& bank, int index);
    // The lines a weapon and a spell page share.
    void attackLines(const tables::TextRow& row, bool is_magic, int physical_bonus, int magic_bonus);
};

#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SpriteArray.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Weak.h"
#include "tables/common/TextRow.h"

class AreaImage;
class DataObject;
class DataSave;
class DataSystem;
class TempObject;

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// Whether an area row is a battle area (kind 0); the kind cell is read as a number, blanks and all.
bool isBattleArea(const tables::TextRow& row);

// The world map of the current map number: its three backgrounds, music,
// name and date, the fairy's remark, and a button for every area of the map
// the player may enter now, each acting by the area's kind. Opening the map
// saves the slot state. Sits on the scene's canvas.
class MapScript : public engine::Component {
public:
    static constexpr int kAreaSlots = 20;

    engine::Weak<DataObject> DO;
    engine::Weak<TempObject> TO;
    engine::Weak<DataSave> DS;
    engine::Weak<DataSystem> DSYS;
    engine::Weak<AreaImage> areaImage;

    int comment_id = 23;
    tables::TextRow map_data{};
    engine::SpriteArray MapBackGround1SpriteArray;
    engine::SpriteArray MapBackGround2SpriteArray;
    engine::SpriteArray MapBackGround3SpriteArray;

    void start() override;

    // Shows the backgrounds and lists the areas of the current map as buttons.
    void DataSet();
    // An area button's action by the area's kind; `next_area` is the row's target.
    void toArea(int map_mode, const std::string& next_area);
    void setComment(const std::string& comment);
    // Whether an area row of the current map is listed now (prerequisite, ghost-ship draw,
    // Valhalla gauge and level, button slot); a ghost ship that wins its draw stays listed.
    bool listed(const tables::TextRow& row);

    static void describe(engine::TypeBuilder<MapScript>& t);

private:
    int language() const;
    void bindChildren();
    std::string openingRemark() const;
    bool cleared(int area_no) const;

    engine::GameObject* TopPanel = nullptr;
    engine::GameObject* BottomPanel = nullptr;
    engine::Text* Title = nullptr;
    engine::Text* YYYYMMDD = nullptr;
    engine::Text* BottomPanelText = nullptr;
    std::array<engine::Image*, 3> MapBackGrounds{};
    std::array<engine::GameObject*, kAreaSlots> Stages{};
    std::array<engine::Text*, kAreaSlots> StageTexts{};
};

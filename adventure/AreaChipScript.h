#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"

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

// The village screen: arriving at a village or event spot of the map. Its
// start shows the spot and carries out the arrival, each effect announced
// under the fairy's remark: a job opens, a rune is found, the weapon shop is
// stocked, and the arrival counts as a clear of the spot (three gate spots
// only once their condition is met). It saves nothing itself: the next save
// of the slot stores the arrival. Sits on the scene's canvas.
class AreaChipScript : public engine::Component {
public:
    engine::Weak<DataObject> DO;
    engine::Weak<TempObject> TO;
    engine::Weak<DataSave> DS;
    engine::Weak<DataSystem> DSYS;
    engine::Weak<AreaImage> areaImage;
    bool isAreaClear = false;

    void start() override;

    // The arrival: openJOB, checkClear, openRune, then the shop stock.
    void areaAction();
    // Counts the arrival and shows the spot's icon.
    void dataSet();
    void openJOB();
    void checkClear();
    void openRune();
    // The first counted arrival: every id of the spot's stock gains 5.
    void addWeaponArmor();
    // Later arrivals: only ids the shop lacks come, 5 each.
    void newWeaponArmor();
    void addComment(const std::string& comment);
    void setComment(const std::string& comment);
    // Saves the roster's records, sets the map to the town side and opens the town.
    void toTownScene();

    static void describe(engine::TypeBuilder<AreaChipScript>& t);

private:
    int language() const;
    void bindChildren();
    bool cleared(int area_no) const;
    // One piece of a ";"-separated spot text: the first on a first arrival, else a later one.
    std::string spotPiece(int comment_no) const;
    // Adds the spot's stock ids to the shop; `only_missing` leaves stocked ids alone.
    bool stockShop(bool only_missing);

    engine::GameObject* TopPanel = nullptr;
    engine::GameObject* CenterPanel = nullptr;
    engine::GameObject* BottomPanel = nullptr;
    engine::Text* Title = nullptr;
    engine::Text* YYYYMMDD = nullptr;
    engine::Text* AreaName = nullptr;
    engine::Text* BottomPanelText = nullptr;
    engine::GameObject* NextButton = nullptr;
    engine::GameObject* TownButton = nullptr;
    engine::Image* StageIcon = nullptr;
    bool leaving_ = false;
};

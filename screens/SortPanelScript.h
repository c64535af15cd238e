#pragma once

#include <array>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"

class CharacterObject;
class DataObject;
class DataSave;
class DataSystem;
class TempObject;

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The party order editor: the members stand as buttons in their slot order,
// each tap appends one to the new order, and the commit (once every member is
// placed) writes it into the party list and rebinds the member cards of the
// screen. The new order reaches the store with the next save of the slot.
class SortPanelScript : public engine::Component {
public:
    engine::Weak<DataObject> DO;
    engine::Weak<TempObject> TO;
    engine::Weak<DataSave> DS;
    engine::Weak<DataSystem> DSYS;
    engine::Weak<CharacterObject> CO;
    int current_sort_no = 0;                             // members placed so far, 0..4
    std::array<int, 4> temp_party_sort{-1, -1, -1, -1};  // roster ids by new position

    void start() override;

    void openSortPanel();
    void closeSortPanel();
    void cancelSort();
    // Places the member of party slot `current_sort_id` (0..3) next.
    void setPlayerSort(int current_sort_id);
    void setPlayerSortRight(const std::string& name, int number);
    void commitSort();
    void initPanel();

    static void describe(engine::TypeBuilder<SortPanelScript>& t);

private:
    int language() const;
    // Every member of the party placed once in the new order.
    bool everyMemberPlaced() const;

    engine::GameObject* SortPanel2 = nullptr;
    engine::Text* Comment = nullptr;
    std::array<engine::GameObject*, 4> P{};
    std::array<engine::Text*, 4> PName{};
    std::array<engine::Text*, 4> S{};
    engine::GameObject* CommitButton = nullptr;
    engine::GameObject* CancelButton = nullptr;
    engine::GameObject* CloseButton = nullptr;
    engine::Text* CommitButtonText = nullptr;
    engine::Text* CancelButtonText = nullptr;
    engine::Text* CloseButtonText = nullptr;
    engine::Text* SortPanelText = nullptr;
};

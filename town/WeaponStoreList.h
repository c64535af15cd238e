#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"

class DataObject;
class DataSave;
class DataSystem;
class TempObject;

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The header of the store list overlay: the party's gold, the close button
// and the multiplier (1, 5 or 10 pieces a press, kept in the live state for
// the rest of the run). On the root of "WeaponStoreList".
class WeaponStoreList : public engine::Component {
public:
    engine::Weak<DataSystem> DSYS;
    engine::Weak<DataObject> DO;
    engine::Weak<DataSave> DS;
    engine::Weak<TempObject> TO;
    engine::Image* InfoPanel = nullptr;
    engine::Text* GoldLabel = nullptr;
    engine::Text* Gold = nullptr;
    engine::GameObject* CloseButton = nullptr;
    engine::Text* CloseButtonText = nullptr;
    engine::GameObject* BaiButton = nullptr;
    engine::Text* BaiButtonText = nullptr;

    void start() override;

    // Writes the gold held.
    void dispSet();
    // The multiplier goes 1 -> 5 -> 10 -> 1.
    void setBai();

    static void describe(engine::TypeBuilder<WeaponStoreList>& t);

private:
    void showBai();
};

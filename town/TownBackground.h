#pragma once

#include <array>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SpriteArray.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Weak.h"

class DataObject;

namespace engine {
class GameObject;
}

// Dresses the town's five background layers for the season of the in-game
// date, and for holidays (New Year's Day has a picture of its own). Each
// array holds a layer's pictures: 0 spring, 1 summer, 2 autumn, 3 winter,
// 4 holiday, 5 New Year. On the town's background object, whose children
// "Background1" to "Background5" each carry an image.
class TownBackground : public engine::Component {
public:
    engine::SpriteArray BackgroundImage10;
    engine::SpriteArray BackgroundImage20;
    engine::SpriteArray BackgroundImage30;
    engine::SpriteArray BackgroundImage40;
    engine::SpriteArray BackgroundImage50;
    engine::Weak<DataObject> DO;
    engine::GameObject* Background1 = nullptr;
    engine::GameObject* Background2 = nullptr;
    engine::GameObject* Background3 = nullptr;
    engine::GameObject* Background4 = nullptr;
    engine::GameObject* Background5 = nullptr;

    void start() override;
    // Picks every layer's picture once; a date change while the town stays open changes nothing.
    void setSeasonBackground();

    static void describe(engine::TypeBuilder<TownBackground>& t);

private:
    // The picture index every layer shows for the slot's date.
    int pictureIndex() const;
    void showPicture(engine::GameObject* layer, const std::vector<engine::Sprite>& pictures, int index);
};

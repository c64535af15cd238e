/*
 * Gives an array a vector of its own before a change: new when it had none, copied when shared,
 * otherwise the present one.
 */
#include "engine/scene/SpriteArray.h"

namespace engine {

std::vector<Sprite>& SpriteArray::edit() {
    if (!items_) {
        items_ = std::make_shared<std::vector<Sprite>>();
    } else if (items_.use_count() > 1) {
        items_ = std::make_shared<std::vector<Sprite>>(*items_);
    }
    return *items_;
}

const std::vector<Sprite>& SpriteArray::none() {
    static const std::vector<Sprite> empty;
    return empty;
}

}  // namespace engine

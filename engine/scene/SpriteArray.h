#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/scene/Sprite.h"

namespace engine {

// A component's array of pictures, read like a const std::vector<Sprite>.
// Copies share one array until one of them changes it: every spawned shot
// or fighter copies its template's banks (160 pictures a shot), and none of
// them ever changes them.
class SpriteArray {
public:
    SpriteArray() = default;
    SpriteArray(std::vector<Sprite> sprites)  // NOLINT: implicit on purpose, like the vector it stands for
        : items_(sprites.empty() ? nullptr : std::make_shared<std::vector<Sprite>>(std::move(sprites))) {}
    SpriteArray(std::initializer_list<Sprite> sprites) : SpriteArray(std::vector<Sprite>(sprites)) {}

    const std::vector<Sprite>& items() const { return items_ ? *items_ : none(); }
    operator const std::vector<Sprite>&() const { return items(); }  // NOLINT: reads as the vector

    std::size_t size() const { return items_ ? items_->size() : 0; }
    bool empty() const { return size() == 0; }
    const Sprite& operator[](std::size_t i) const { return (*items_)[i]; }
    std::vector<Sprite>::const_iterator begin() const { return items().begin(); }
    std::vector<Sprite>::const_iterator end() const { return items().end(); }

    // Changes: on an array of its own, or on a fresh copy when it is shared.
    std::vector<Sprite>& edit();
    void resize(std::size_t count) { edit().resize(count); }
    void push_back(Sprite sprite) { edit().push_back(std::move(sprite)); }
    void clear() { items_.reset(); }

    friend bool operator==(const SpriteArray& a, const SpriteArray& b) {
        return a.items_ == b.items_ || a.items() == b.items();
    }

private:
    static const std::vector<Sprite>& none();
    std::shared_ptr<std::vector<Sprite>> items_;  // never changed while shared
};

}  // namespace engine

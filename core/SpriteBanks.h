#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Sprite.h"

// Sprite banks: arrays of pictures filled in the scene data and indexed by
// the sprite numbers of the table rows. Readers index them through
// engine::spriteAt, which gives "no sprite" outside an array.

// Area icons, by column 7 of an area row.
class AreaImage : public engine::Component {
public:
    std::vector<engine::Sprite> AreaSpriteArray1;
};

// Item pictures (at rest, attacking) and shot pictures.
class AttackImage : public engine::Component {
public:
    std::vector<engine::Sprite> AttackSpriteArray1;
    std::vector<engine::Sprite> AttackSpriteArray2;
    std::vector<engine::Sprite> AttackSpriteArray3;
};

// The six layers of a battle stage's scrolling background.
class Background : public engine::Component {
public:
    std::vector<engine::Sprite> BackgroundImage10;
    std::vector<engine::Sprite> BackgroundImage20;
    std::vector<engine::Sprite> BackgroundImage30;
    std::vector<engine::Sprite> BackgroundImage40;
    std::vector<engine::Sprite> BackgroundImage50;
    std::vector<engine::Sprite> BackgroundImage60;
};

// Fighters: standing, walking, attacking pictures, and the four frames of a
// knocked-out party member (PlayerSpriteArray6).
class CharacterImage : public engine::Component {
public:
    std::vector<engine::Sprite> PlayerSpriteArray1;
    std::vector<engine::Sprite> PlayerSpriteArray2;
    std::vector<engine::Sprite> PlayerSpriteArray3;
    std::vector<engine::Sprite> PlayerSpriteArray4;
    std::vector<engine::Sprite> PlayerSpriteArray5;
    std::vector<engine::Sprite> PlayerSpriteArray6;
};

// Fixed list icons: 0 general, 1 runes, 3 music, 4 a tactic that can be chosen.
class CommonImage : public engine::Component {
public:
    std::vector<engine::Sprite> CommonSpriteArray1;
};

// Status-effect markers, by the effect sprite number of the shot.
class EffectImage : public engine::Component {
public:
    std::vector<engine::Sprite> EffectSpriteArray1;
};

#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SpriteArray.h"
#include "engine/scene/Sprite.h"

// Sprite banks: arrays of pictures filled in the scene data and indexed by
// the sprite numbers of the table rows. Readers index them through
// engine::spriteAt, which gives "no sprite" outside an array.

// Area icons, by column 7 of an area row.
class AreaImage : public engine::Component {
public:
    engine::SpriteArray AreaSpriteArray1;
};

// Item pictures (at rest, attacking) and shot pictures.
class AttackImage : public engine::Component {
public:
    engine::SpriteArray AttackSpriteArray1;
    engine::SpriteArray AttackSpriteArray2;
    engine::SpriteArray AttackSpriteArray3;
};

// The six layers of a battle stage's scrolling background.
class Background : public engine::Component {
public:
    engine::SpriteArray BackgroundImage10;
    engine::SpriteArray BackgroundImage20;
    engine::SpriteArray BackgroundImage30;
    engine::SpriteArray BackgroundImage40;
    engine::SpriteArray BackgroundImage50;
    engine::SpriteArray BackgroundImage60;
};

// Fighters: standing, walking, attacking pictures, and the four frames of a
// knocked-out party member (PlayerSpriteArray6).
class CharacterImage : public engine::Component {
public:
    engine::SpriteArray PlayerSpriteArray1;
    engine::SpriteArray PlayerSpriteArray2;
    engine::SpriteArray PlayerSpriteArray3;
    engine::SpriteArray PlayerSpriteArray4;
    engine::SpriteArray PlayerSpriteArray5;
    engine::SpriteArray PlayerSpriteArray6;
};

// Fixed list icons: 0 general, 1 runes, 3 music, 4 a tactic that can be chosen.
class CommonImage : public engine::Component {
public:
    engine::SpriteArray CommonSpriteArray1;
};

// Status-effect markers, by the effect sprite number of the shot.
class EffectImage : public engine::Component {
public:
    engine::SpriteArray EffectSpriteArray1;
};

#pragma once

#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"

// Small helpers the start screens share for the widgets they bind by name.

// The first text on the object or below it (a button's caption), or null.
inline engine::Text* textIn(engine::GameObject* object) {
    return object ? object->getComponentInChildren<engine::Text>() : nullptr;
}

// The text on the object itself (not below it), or null.
inline engine::Text* textOn(engine::GameObject* object) {
    return object ? object->getComponent<engine::Text>() : nullptr;
}

inline void setTextIn(engine::GameObject* object, const std::string& text) {
    if (engine::Text* t = textIn(object)) t->text = text;
}

// The text of the panel's "Title" child, set to `text`; null when there is none.
inline engine::Text* bindPanelTitle(engine::GameObject* panel, const std::string& text) {
    engine::GameObject* title = panel ? panel->findChild("Title") : nullptr;
    engine::Text* t = title ? title->getComponent<engine::Text>() : nullptr;
    if (t) t->text = text;
    return t;
}

// The text on the direct child `name` of `parent`, or null.
inline engine::Text* childText(engine::GameObject* parent, std::string_view name) {
    engine::GameObject* child = parent ? parent->findChild(name) : nullptr;
    return child ? child->getComponent<engine::Text>() : nullptr;
}

inline void setText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

inline void setShown(engine::GameObject* object, bool shown) {
    if (object) object->setActive(shown);
}

// A float as the screens write numbers: at most seven significant digits, no
// trailing zeros, no decimal point for whole values ("6", "2.64").
std::string floatText(float value);

// Shows or hides the object that carries the text.
inline void showText(engine::Text* text, bool shown) {
    if (text) text->gameObject().setActive(shown);
}

inline bool isShown(const engine::GameObject* object) { return object && object->activeSelf(); }

// Plays the music of the sound row with this title tag; nothing when no row has it.
void playTitledMusic(std::string_view sound_title);
// Plays the effect of this row of the effect table.
void playEffectRow(int se_no);
// Plays the music of sound row `sound_no`; a number the table lacks plays nothing.
void playMusicNumber(int sound_no);

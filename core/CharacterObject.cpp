/*
 * Holds the roster as a vector in which a record's index equals its player_id and an empty
 * chara_name marks a free slot. Records enter by value through setCharacterSave and leave by
 * reference from getCharacterSave, so a caller edits the stored record in place. Recruiting looks
 * for the first free slot and stores through the same setter.
 */
#include "core/CharacterObject.h"

#include <algorithm>

#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"

void CharacterObject::start() {
    save_max = DataConst::max_player_num;
    chara_saves.assign(static_cast<std::size_t>(save_max), CharacterSave{});
    game().keep(gameObject());
}

void CharacterObject::setCharacterSave(CharacterSave chara_save) {
    // Ids outside the roster come only from tampered or foreign text.
    if (chara_save.player_id < 0 || chara_save.player_id >= static_cast<int>(chara_saves.size())) return;
    chara_saves[static_cast<std::size_t>(chara_save.player_id)] = std::move(chara_save);
}

CharacterSave& CharacterObject::getCharacterSave(int number) {
    if (number < 0 || number >= static_cast<int>(chara_saves.size())) {
        // Cleared on each call, so edits made through an earlier stray reference do not show up
        // here, and none of them reach the roster.
        spare_ = CharacterSave{};
        return spare_;
    }
    return chara_saves[static_cast<std::size_t>(number)];
}

int CharacterObject::getCharacterNum() const {
    return static_cast<int>(
        std::count_if(chara_saves.begin(), chara_saves.end(),
                      [](const CharacterSave& record) { return !record.chara_name.empty(); }));
}

int CharacterObject::getPlayerCreateID() const {
    int largest = 0;
    for (const CharacterSave& record : chara_saves) largest = std::max(largest, record.player_create_id);
    return largest;
}

int CharacterObject::setCharacterMin(const std::string& new_name) {
    for (std::size_t index = 0; index < chara_saves.size(); ++index) {
        if (!chara_saves[index].chara_name.empty()) continue;
        CharacterSave recruit;
        recruit.player_id = static_cast<int>(index);
        recruit.chara_name = new_name;
        // One above the largest number in use: with 1, 4 and 2 the recruit gets 5, and on an empty
        // roster 1.
        recruit.player_create_id = getPlayerCreateID() + 1;
        setCharacterSave(recruit);
        return static_cast<int>(index);
    }
    return -1;
}

void CharacterObject::Destroy() { game().destroy(gameObject()); }

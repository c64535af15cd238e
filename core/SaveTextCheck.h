#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CharacterSave.h"
#include "core/DataObject.h"

// A save text from outside (a cloud download), read and checked whole before
// anything of it is stored or shown. The preview of a download and the apply
// use this one check, so the game never offers what it would then refuse.
struct SaveTextCheck {
    // The text cut at every separator; piece 0 is the slot state.
    std::vector<std::string> pieces;
    // Piece 0 read over a new slot's defaults, when it is a readable slot state.
    std::optional<SlotState> slot;
    // Every non-empty record piece, when there are at most ten, each is a
    // readable record with a roster id 0..9, and one of them is the hero's (0).
    std::optional<std::vector<CharacterSave>> records;
    // Why the slot state or else the records were refused; no text of the piece.
    std::string why;

    bool accepted() const { return slot && records; }
};

SaveTextCheck checkSaveText(std::string_view text);

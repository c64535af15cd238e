/*
 * Splits the save text, then checks piece 0 as the slot state and the remaining pieces as
 * character records. Both halves are checked even when the first fails, and each leaves its own
 * reason. Nothing is stored here; the caller gets the parsed values and decides.
 */
#include "core/SaveTextCheck.h"

#include "core/DataConst.h"
#include "core/DataSave.h"

namespace {

constexpr int kHeroId = 0;

std::optional<std::vector<CharacterSave>> readRecordPieces(const std::vector<std::string>& pieces,
                                                           std::string& why) {
    // The extra one is the slot state: with ten characters, 11 pieces pass and 12 are refused.
    if (pieces.size() > static_cast<std::size_t>(DataConst::max_player_num) + 1) {
        why = "more than ten character pieces";
        return std::nullopt;
    }
    std::vector<CharacterSave> records;
    bool hero = false;
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        if (pieces[i].empty()) continue;
        std::string reason;
        std::optional<CharacterSave> record;
        // A piece that fails this first test never reaches the reader, so reason stays empty and
        // the general wording below is used.
        if (isCharacterPiece(pieces[i])) record = readCharacterRecord(pieces[i], &reason);
        if (!record) {
            why =
                "character piece " + std::to_string(i) + " " + (reason.empty() ? "is not a record" : reason);
            return std::nullopt;
        }
        hero = hero || record->player_id == kHeroId;
        records.push_back(std::move(*record));
    }
    if (!hero) {
        // Without the hero a download would leave the slot with nobody to lead it.
        why = "no record of the hero";
        return std::nullopt;
    }
    return records;
}

}  // namespace

SaveTextCheck checkSaveText(std::string_view text) {
    SaveTextCheck check;
    check.pieces = splitSaveText(text);
    std::string slot_why;
    SlotState state;
    if (!isSlotStatePiece(check.pieces[0])) {
        slot_why = "the slot state piece is not one";
    } else if (readSlotState(check.pieces[0], state, &slot_why)) {
        check.slot = std::move(state);
    } else {
        slot_why = "the slot state piece " + slot_why;
    }
    std::string records_why;
    check.records = readRecordPieces(check.pieces, records_why);
    // The slot's reason wins when both halves fail. When both pass, records_why was never written
    // and why is empty.
    check.why = !check.slot ? slot_why : records_why;
    return check;
}

#pragma once

#include <string>

// The game's texts about its save file, in Japanese (language 0, and any
// language other than 1) and English (language 1): the comment a screen shows
// when a save fails, and the title screen's notice of what start-up did about
// a damaged save file or a save folder it cannot write. They live apart from
// the numbered label and dialogue groups, which keep their sizes.
namespace StoreTexts {

// One comment for every screen whose save failed; its speaker goes before it.
const std::string& saveFailed(int language_id);

// A damaged save file was set aside as `kept_name` in `folder`, and the game
// goes on from the backup made at `backup_time`.
std::string damagedUsedBackup(int language_id, const std::string& folder, const std::string& file_name,
                              const std::string& kept_name, const std::string& backup_time);
// As above, with no usable backup: the game starts with a new, empty save file.
std::string damagedStartedNew(int language_id, const std::string& folder, const std::string& file_name,
                              const std::string& kept_name);
// The town's question before the current slot is reset to a new game.
const std::string& resetQuestion(int language_id);

// The last line of the title's notice: how to close it.
const std::string& closeHint(int language_id);

// The save folder cannot be written: the game runs, but nothing is kept.
std::string folderUnwritable(int language_id, const std::string& folder);
// The saves cannot be reached now, for want of space on the disk, because
// another copy of the game holds them, or because the disk reports an error:
// the game runs without saving, and the files were left as they are.
std::string diskFull(int language_id, const std::string& folder);
std::string saveInUse(int language_id, const std::string& folder);
std::string diskError(int language_id, const std::string& folder);

// A slot's name as its title button shows it: "セーブ02" / "Save02" for slot 1.
std::string slotName(int language_id, int slot);
// Slot `slot` did not read and was taken back from the backup made at `backup_time`.
std::string slotTakenBack(int language_id, int slot, const std::string& backup_time);
// Slot `slot` did not read and no backup holds a copy that does: it is left
// as it is until the player deletes it from the title screen.
std::string slotUnreadable(int language_id, int slot);
// The first press of such a slot: a second one deletes it and starts a new game in it.
std::string slotDeleteQuestion(int language_id, int slot);
// The line under such a slot's caption.
const std::string& slotDamagedMark(int language_id);

}  // namespace StoreTexts

/*
 * Moves game state between live objects and the key-value store, keeping failed writes from
 * damaging what is stored. Slot state and character records become JSON, go through one write
 * helper under keys built from slot and roster numbers, and are flushed at once or held for the
 * outermost open batch. A depth counter and a spoiled flag, shared by the write methods, decide
 * whether that batch is flushed or discarded. Loading runs the other way and marks slots with
 * unreadable data, which blocks ordinary writes to them. The free functions at the end cut, join
 * and test the save text used for transfer.
 */
#include "core/DataSave.h"

#include "core/CharacterObject.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSystem.h"
#include "core/FunctionScript.h"
#include "core/SaveSlotCheck.h"
#include "core/SaveTextCheck.h"
#include "core/TempObject.h"
#include "engine/Log.h"
#include "engine/data/JsonRecord.h"
#include "engine/data/KeyValueStore.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"

namespace {

const std::string kFairyName = "フェアリー";
// Tied to the size of `unreadable_` in the class and to the one-digit slot number in the store
// keys, so the three have to change together.
constexpr int kSlotCount = 3;

}  // namespace

void DataSave::start() { game().keep(gameObject()); }

void DataSave::Destroy() {
    if (CharacterObject* roster = this->roster()) roster->Destroy();
    game().destroy(gameObject());
}

engine::KeyValueStore* DataSave::store() const { return game().service<engine::KeyValueStore>(); }

// The lookup is repeated whenever the weak handle is empty, so a state object created later is
// found on the next call. Callers must handle null, which is the result while no such object
// exists.
DataObject* DataSave::slotState() {
    if (!DO) DO = game().find<DataObject>();
    return DO.get();
}

CharacterObject* DataSave::roster() {
    if (!CO) CO = game().find<CharacterObject>();
    return CO.get();
}

DataSave::Batch::Batch(DataSave& owner) : owner_(&owner) {}

// The moved-from batch is closed here. Otherwise both destructors would end the same batch and
// `batch_depth_` would drop twice for one increment.
DataSave::Batch::Batch(Batch&& other) noexcept : owner_(other.owner_), open_(other.open_) {
    other.open_ = false;
}

DataSave::Batch::~Batch() {
    if (!open_) return;
    // The owner is held weakly, so a batch that outlives its DataSave ends without touching it.
    if (DataSave* owner = owner_.get()) owner->endBatch(false);
}

bool DataSave::Batch::commit() {
    if (!open_) return false;
    // Closed before the owner is called, so the destructor that follows does not end the batch a
    // second time.
    open_ = false;
    DataSave* owner = owner_.get();
    return owner && owner->endBatch(true);
}

DataSave::Batch DataSave::batch() {
    // Each increment is matched by exactly one endBatch call, made from commit() or from the
    // destructor of a batch still open.
    ++batch_depth_;
    return Batch(*this);
}

// Closes one nesting level. With an outer and an inner batch the depth is 2: ending the inner one
// lowers it to 1 and only reports the spoiled flag, and ending the outer one lowers it to 0 and
// flushes or discards. The flag is shared by all levels, so a failed write in the inner batch also
// makes the outer commit fail.
bool DataSave::endBatch(bool committed) {
    if (!committed) batch_spoiled_ = true;
    if (--batch_depth_ > 0) return !batch_spoiled_;
    const bool spoiled = batch_spoiled_;
    // Reset before either outcome, so the next action does not start out spoiled by this one.
    batch_spoiled_ = false;
    if (!spoiled) return commitPending("an action was");
    // All or nothing: what did go through is taken back too.
    if (engine::KeyValueStore* kv = store()) kv->discard();
    engine::Log::write(committed ? "save store: an action was not saved: one of its writes failed"
                                 : "save store: an action was left unfinished and nothing of it was saved");
    return false;
}

// `what` is a phrase ending in its verb, because the log line continues it: "a character was"
// becomes "a character was not saved: " plus the store's error.
bool DataSave::commitPending(const char* what) {
    engine::KeyValueStore* kv = store();
    if (!kv) {
        engine::Log::write(std::string("save store: no store for ") + what);
        return false;
    }
    const engine::StoreResult result = kv->flush();
    if (result) return true;
    // Nothing of a failed commit is left pending for a later one to store.
    kv->discard();
    engine::Log::write(std::string("save store: ") + what + " not saved: " + result.error);
    return false;
}

// The result is false in every case, so callers can log, spoil an open batch and leave with one
// `return refuse(...)`. Outside a batch it only logs.
bool DataSave::refuse(const std::string& why) {
    engine::Log::write("save store: " + why);
    if (batch_depth_ > 0) batch_spoiled_ = true;
    return false;
}

// Inside a batch, true means only that the store took the write as pending; whether it lasts is
// decided by the outermost commit. Outside a batch, true means the flush succeeded as well.
bool DataSave::storeText(const std::string& key, std::string_view text, const char* what) {
    engine::KeyValueStore* kv = store();
    if (!kv) return refuse(std::string("no store for ") + what);
    if (const engine::StoreResult written = kv->setText(key, text); !written) {
        // Take back what the failed write may have left half done.
        if (batch_depth_ == 0) kv->discard();
        return refuse(std::string(what) + " not saved: " + written.error);
    }
    return batch_depth_ > 0 || commitPending(what);
}

// The range test has to come first, since it guards the index into `unreadable_`. A refusal here
// also spoils an open batch, so callers simply return false.
bool DataSave::writableSlot(int slot) {
    if (slot < 0 || slot >= kSlotCount) return refuse("slot " + std::to_string(slot) + " is not a save slot");
    if (unreadable_[slot]) {
        return refuse("slot " + std::to_string(slot) + " could not be read, so it is not written over");
    }
    return true;
}

// Appends the slot as a single digit, so slot 1 gives "DATAKEY1". Callers that dereference the
// result directly must have checked the range before.
std::optional<std::string> DataSave::slotKey(int slot) {
    if (slot < 0 || slot >= kSlotCount) return std::nullopt;
    return DATARKey + static_cast<char>('0' + slot);
}

// Slot and roster id are one digit each with no separator: slot 1 and id 3 give "CHARA0KEY13". The
// key stays unambiguous only while both numbers stay below 10.
std::optional<std::string> DataSave::charaKey(int slot, int player_id) {
    if (slot < 0 || slot >= kSlotCount || player_id < 0 || player_id >= DataConst::max_player_num) {
        return std::nullopt;
    }
    return CHARA0Key + static_cast<char>('0' + slot) + static_cast<char>('0' + player_id);
}

bool DataSave::SystemSave() {
    DSYS = game().find<DataSystem>();
    engine::KeyValueStore* kv = store();
    if (!DSYS || !kv) return refuse("no settings or no store for the settings");
    Batch batch = this->batch();
    bool written = kv->setInt(LANGUAGEKey, DSYS->language_id).ok;
    // The write stands to the left of `&& written`, so it is still attempted after an earlier one
    // has failed. With the operands swapped, the first failure would skip the remaining settings.
    written = kv->setFloat(BGMKey, DSYS->BGM).ok && written;
    written = kv->setFloat(SEKey, DSYS->SE).ok && written;
    written = kv->setFloat(VOICEKey, DSYS->Voice).ok && written;
    written = kv->setBool(MUTEKey, DSYS->Mute).ok && written;
    written = kv->setFloat(CAMERAYKey, DSYS->battle_camera_y).ok && written;
    written = kv->setBool(AUTOSLEEPKey, DSYS->AutoSleep).ok && written;
    written = kv->setBool(DEATHOUTKey, DSYS->DeathCountDisplay).ok && written;
    written = kv->setBool(MISSOUTKey, DSYS->MissDisplay).ok && written;
    if (!written) refuse("the settings were not saved: a write failed");
    return batch.commit();
}

// The second argument of each read is the value used when the setting has not been stored yet; a
// new installation starts with BGM at 0.9 and Voice at 0.4, for example.
void DataSave::SystemLoad() {
    DSYS = game().find<DataSystem>();
    const engine::KeyValueStore* kv = store();
    if (!DSYS || !kv) return;
    DSYS->language_id = kv->getInt(LANGUAGEKey, 0);
    DSYS->BGM = kv->getFloat(BGMKey, 0.9f);
    DSYS->SE = kv->getFloat(SEKey, 0.9f);
    DSYS->Voice = kv->getFloat(VOICEKey, 0.4f);
    DSYS->Mute = kv->getBool(MUTEKey, false);
    DSYS->AutoSleep = kv->getBool(AUTOSLEEPKey, false);
    DSYS->DeathCountDisplay = kv->getBool(DEATHOUTKey, true);
    DSYS->MissDisplay = kv->getBool(MISSOUTKey, true);
    DSYS->battle_camera_y = kv->getFloat(CAMERAYKey, 0.0f);
}

std::string DataSave::SaveDataOut() {
    DataObject* state = slotState();
    if (!state) return {};
    // Has to run before the JSON is built: the maps are not JSON members, so a change made to a
    // map reaches the saved text only through the lists refreshed here.
    state->setList();
    state->setVer();
    FunctionScript::setPartyReOrg(*state);
    data_json = slotStateJson(*state);
    return data_json;
}

bool DataSave::Save() {
    DataObject* state = slotState();
    if (!state) return refuse("no slot state to save");
    if (!writableSlot(state->save_id)) return false;
    // Dereferencing the key is valid because writableSlot has just confirmed the range that
    // slotKey tests.
    return storeText(*slotKey(state->save_id), SaveDataOut(), "the slot state was");
}

bool DataSave::SaveFromText(const std::string& from_out_save_json) {
    DataObject* state = slotState();
    if (!state) return refuse("no slot state to save");
    if (!writableSlot(state->save_id)) return false;
    // Read into a scratch copy first: a text that does not read stores nothing.
    SlotState scratch = state->state();
    std::string why;
    if (!readSlotState(slotStatePiece(from_out_save_json), scratch, &why)) {
        engine::Log::write("save text refused: " + why);
        if (batch_depth_ > 0) batch_spoiled_ = true;
        return false;
    }
    // Stored as read, so a password that came with the text never reaches the store.
    const bool ok = storeText(*slotKey(state->save_id), slotStateJson(scratch), "the slot state was");
    // Brings memory in line with the store after the write. The return value still reports the
    // write, not this load.
    Load(state->save_id);
    return ok;
}

// Reads the state first and then the ten records, carrying on after a failure so that whatever is
// readable gets loaded. With nothing stored under the state key, the state object keeps its
// fields, including `save_id`, and that does not count as a failure.
bool DataSave::Load(int save_id) {
    DataObject* state = slotState();
    engine::KeyValueStore* kv = store();
    const std::optional<std::string> key = slotKey(save_id);
    if (!state || !kv || !key) return false;
    engine::Log::write("save_data Load!");
    bool read_all = true;
    const auto readFailed = [&](const std::string& what, const engine::StoreRead& read) {
        engine::Log::write("slot " + std::to_string(save_id) + ": " + what +
                           " could not be read: " + read.error);
        read_all = false;
    };

    const engine::StoreRead stored = kv->readText(*key);
    if (stored.failed()) readFailed("the state", stored);
    if (stored.found() && !stored.text.empty()) {
        // Stored texts were checked when they came in; reading is all or nothing, and
        // the rebuild never reads past a short value list.
        const engine::JsonResult read =
            engine::readJson(slotStatePiece(stored.text), DataObject::fields(), state->state());
        if (read) {
            state->setDicitonary();
            // Set after reading, because the JSON carries a `save_id` of its own. A text saved in
            // slot 2 and applied to slot 0 would otherwise send later saves to slot 2.
            state->save_id = save_id;
        } else {
            engine::Log::write("slot " + std::to_string(save_id) +
                               ": stored state unreadable: " + read.error);
            read_all = false;
        }
    }
    if (state->Supporter_name.empty()) state->Supporter_name = kFairyName;

    if (CharacterObject* characters = roster()) {
        for (int id = 0; id < DataConst::max_player_num; ++id) {
            const engine::StoreRead record_read = kv->readText(*charaKey(save_id, id));
            if (record_read.failed()) readFailed("record " + std::to_string(id), record_read);
            CharacterSave record;
            // A missing or unreadable record still goes into the roster as a default one under its
            // own id, so no character of a previously loaded slot remains in that place.
            record.player_id = id;
            if (record_read.found() && !record_read.text.empty()) {
                std::string why;
                if (std::optional<CharacterSave> read = readCharacterRecord(record_read.text, &why)) {
                    record = std::move(*read);
                } else {
                    engine::Log::write("slot " + std::to_string(save_id) + ": record " + std::to_string(id) +
                                       " unreadable: " + why);
                    read_all = false;
                }
            }
            characters->setCharacterSave(std::move(record));
        }
    }
    // Recomputed on each load, so a slot that later reads completely becomes writable again.
    unreadable_[save_id] = !read_all;

    TO = game().find<TempObject>();
    if (TO) TO->setTempPlayers(1);
    return read_all;
}

bool DataSave::AllInitSave() {
    DataObject* state = slotState();
    if (!state) return refuse("no slot state to reset");
    TO = game().find<TempObject>();
    const int slot = state->save_id;
    Batch batch = this->batch();
    // The player's reset is the one write a slot that did not read takes:
    // what did not read is kept aside first.
    const bool mending = slot >= 0 && slot < kSlotCount && unreadable_[slot];
    if (mending) {
        keepSlotAside(slot, "slot " + std::to_string(slot + 1) + " reset by the player");
        // Lifted before Save(), which would otherwise be turned away by writableSlot. If the
        // commit fails, the flag is set again below, as the unreadable data is then still in the
        // store.
        unreadable_[slot] = false;
    }
    if (TO) TO->playersInit();
    state->setInitData();
    // The result can be ignored: a failed save has already spoiled the batch, so commit() returns
    // false.
    Save();
    const bool ok = batch.commit();
    if (!ok && mending) unreadable_[slot] = true;
    return ok;
}

bool DataSave::deleteSlot(int slot) {
    if (slot < 0 || slot >= kSlotCount) return refuse("slot " + std::to_string(slot) + " is not a save slot");
    engine::KeyValueStore* kv = store();
    if (!kv) return refuse("no store to delete a slot from");
    Batch batch = this->batch();
    // Must precede the removals, which take away the values being kept. Both belong to the same
    // batch, so a copy that fails also cancels the deletion.
    keepSlotAside(slot, "slot " + std::to_string(slot + 1) + " deleted by the player");
    for (const std::string& key : saveSlotKeys(slot)) {
        if (!kv->remove(key)) refuse("slot " + std::to_string(slot) + " was not deleted: a write failed");
    }
    if (!batch.commit()) return false;
    unreadable_[slot] = false;
    return true;
}

// Call this only with a batch open. Failures are reported solely by spoiling that batch; without
// one they would be logged and the caller would not notice. The loop continues after a failure, so
// each value that could not be kept is logged.
void DataSave::keepSlotAside(int slot, const std::string& note) {
    engine::KeyValueStore* kv = store();
    if (!kv) {
        refuse("no store to keep the slot's values in");
        return;
    }
    for (const std::string& key : saveSlotKeys(slot)) {
        if (!kv->keepAside(key, note))
            refuse("slot " + std::to_string(slot) + ": a value could not be kept aside");
    }
}

bool DataSave::AllSave() {
    Batch batch = this->batch();
    Save();
    TO = game().find<TempObject>();
    if (TO) TO->partyPlayerSaveInStatus();
    return batch.commit();
}

bool DataSave::CharaSave(const CharacterSave& chara_save_parm) {
    DataObject* state = slotState();
    if (!state) return refuse("no slot state for a character");
    const std::optional<std::string> key = charaKey(state->save_id, chara_save_parm.player_id);
    if (!key) return refuse("record " + std::to_string(chara_save_parm.player_id) + " has no roster slot");
    if (!writableSlot(state->save_id)) return false;
    // The roster is changed before the write, so a failed write leaves the new record in memory
    // while the store keeps the old one.
    if (CharacterObject* characters = roster()) characters->setCharacterSave(chara_save_parm);
    chara_json = chara_save_parm.toJson();
    return storeText(*key, chara_json, "a character was");
}

// Stores the text exactly as received once it has read as a valid record. The roster is not
// touched here, only `chara_save`; applySaveText relies on its final Load to bring the records
// into the roster.
bool DataSave::CharaSaveFromText(const std::string& from_out_save_json) {
    DataObject* state = slotState();
    if (!state) return refuse("no slot state for a character");
    std::string why;
    std::optional<CharacterSave> record = readCharacterRecord(from_out_save_json, &why);
    if (!record) return refuse("character text refused: " + why);
    const std::optional<std::string> key = charaKey(state->save_id, record->player_id);
    if (!key || !writableSlot(state->save_id)) return false;
    chara_save = std::move(*record);
    return storeText(*key, from_out_save_json, "a character was");
}

bool DataSave::applySaveText(const std::string& save_text) {
    DataObject* state = slotState();
    if (!state) return false;
    // The same check the cloud preview runs, so what was offered is what applies.
    const SaveTextCheck check = checkSaveText(save_text);
    if (!check.accepted()) {
        engine::Log::write("save text refused: " + check.why);
        return false;
    }
    const std::vector<std::string>& pieces = check.pieces;
    // The state, the cleared roster and the records: one commit, so a crash
    // or a failed write keeps the old slot whole.
    Batch batch = this->batch();
    engine::Log::write("save_data Load!");
    SaveFromText(pieces[0]);
    TO = game().find<TempObject>();
    if (TO) TO->playersInit();
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        // An empty piece stands for a roster place without a record, so it is skipped and is not
        // parsed as a faulty one.
        if (pieces[i].empty()) continue;
        engine::Log::write("chara_save_data Load!");
        CharaSaveFromText(pieces[i]);
    }
    const bool ok = batch.commit();
    // Runs after a failed commit too. The outermost commit has by then discarded the pending
    // writes, so the slot is read again from what the store still holds.
    Load(state->save_id);
    return ok;
}

// Gives one piece more than there are separators, keeping empty ones: "A", separator, "B",
// separator yields "A", "B" and "". An empty text yields one empty piece, so piece 0 always
// exists. The separator must not be empty, or the loop would never advance.
std::vector<std::string> splitSaveText(std::string_view text) {
    std::vector<std::string> pieces;
    const std::string& separator = DataConst::CharaDataKey;
    std::size_t begin = 0;
    while (true) {
        const std::size_t at = text.find(separator, begin);
        if (at == std::string_view::npos) break;
        pieces.emplace_back(text.substr(begin, at - begin));
        begin = at + separator.size();
    }
    pieces.emplace_back(text.substr(begin));
    return pieces;
}

// The result is a view into `text`, so it is valid only as long as the caller's string. A text
// without a separator is returned whole, which lets a plain slot state and a full save text take
// the same path.
std::string_view slotStatePiece(std::string_view text) {
    const std::size_t at = text.find(DataConst::CharaDataKey);
    return at == std::string_view::npos ? text : text.substr(0, at);
}

// The number of separators is fixed by the roster size, not by the texts given. With two character
// texts and ten places, the last eight pieces are empty, and splitSaveText returns 11 pieces.
// Texts beyond the roster size are ignored.
std::string joinSaveText(std::string_view slot_json, const std::vector<std::string>& chara_jsons) {
    std::string text(slot_json);
    for (int i = 0; i < DataConst::max_player_num; ++i) {
        text += DataConst::CharaDataKey;
        if (static_cast<std::size_t>(i) < chara_jsons.size())
            text += chara_jsons[static_cast<std::size_t>(i)];
    }
    return text;
}

// A quick test of shape, not a parse: the name may occur anywhere, and the first character must be
// the brace, so leading white space fails. The emptiness test comes first because front() needs at
// least one character.
bool isSlotStatePiece(std::string_view piece) {
    return !piece.empty() && piece.find("data_json") != std::string_view::npos && piece.front() == '{';
}

bool isCharacterPiece(std::string_view piece) {
    return !piece.empty() && piece.find("player_id") != std::string_view::npos && piece.front() == '{';
}

// back() is valid because isSlotStatePiece has already rejected an empty text. A line feed after
// the closing brace makes the test fail.
bool isImportText(std::string_view text) { return isSlotStatePiece(text) && text.back() == '}'; }

// Works on a fresh record and hands it over only after both the parse and the content check pass,
// so a caller never sees a half-read one. `why` may be null.
std::optional<CharacterSave> readCharacterRecord(std::string_view text, std::string* why) {
    CharacterSave record;
    const engine::JsonResult read = engine::readJson(text, CharacterSave::fields(), record);
    if (!read) {
        if (why) *why = read.error;
        return std::nullopt;
    }
    if (!isAcceptableRecord(record, why)) return std::nullopt;
    return record;
}

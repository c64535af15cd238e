#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CharacterSave.h"
#include "engine/scene/Component.h"
#include "engine/scene/Weak.h"

class CharacterObject;
class DataObject;
class DataSystem;
class TempObject;

namespace engine {
class KeyValueStore;
}

// The save store: moves the current slot's state and its ten records between
// memory and the key-value store, and writes and reads the save text (the slot
// state's JSON followed by ten character pieces). Every write operation
// returns whether it was stored; a failure is logged. A write on its own is
// committed at once; writes made while a Batch is open land in its one commit.
// A slot whose stored data could not be read is never written over.
class DataSave : public engine::Component {
public:
    engine::Weak<DataSystem> DSYS;
    engine::Weak<DataObject> DO;
    engine::Weak<TempObject> TO;
    engine::Weak<CharacterObject> CO;
    CharacterSave chara_save;
    std::string data_json;
    std::string chara_json;
    static inline const std::string LANGUAGEKey = "LANGUAGEKEY";
    static inline const std::string DATARKey = "DATAKEY";
    static inline const std::string CHARA0Key = "CHARA0KEY";
    static inline const std::string BGMKey = "BGMKey";
    static inline const std::string SEKey = "SEKEY";
    static inline const std::string VOICEKey = "VOICEKEY";
    static inline const std::string MUTEKey = "MUTEKEY";
    static inline const std::string CAMERAYKey = "CAMERAYKEY";
    static inline const std::string AUTOSLEEPKey = "AUTOSLEEPKEY";
    static inline const std::string DEATHOUTKey = "DEATHOUTKEY";
    static inline const std::string MISSOUTKey = "MISSOUTKEY";

    // One store commit for a whole action (a recruit, a purchase, a stage's end):
    //
    //     DataSave::Batch batch = DS->batch();
    //     DS->Save();
    //     DS->CharaSave(record);
    //     if (!batch.commit()) showTheFailureComment();
    //
    // Every write made while the batch is open is held back until commit(),
    // which stores them all or, when any of them failed, none, and says which.
    // A batch left without commit stores nothing (the objects in memory keep
    // their changes). Batches nest: only the outermost commit reaches the
    // store, an inner commit reports whether its writes so far went through,
    // and an inner batch left without commit spoils the outer one.
    class Batch {
    public:
        Batch(Batch&& other) noexcept;
        Batch& operator=(Batch&&) = delete;
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        ~Batch();
        // True when every write of the batch was stored. A second call is false.
        [[nodiscard]] bool commit();

    private:
        friend class DataSave;
        explicit Batch(DataSave& owner);
        engine::Weak<DataSave> owner_;
        bool open_ = true;
    };
    [[nodiscard]] Batch batch();

    void start() override;
    // Destroys the roster's object, then its own.
    void Destroy();

    bool SystemSave();
    void SystemLoad();

    // Prepares the slot state (lists, version, compacted party) and returns its JSON.
    std::string SaveDataOut();
    bool Save();
    // Stores a slot-state text (or a save text whose first piece is one) as the
    // current slot's state and loads the slot. A text that does not read as a
    // slot state is refused before anything is stored.
    bool SaveFromText(const std::string& from_out_save_json);
    // Loads slot `save_id` (0..2) into memory; another number loads nothing.
    // False when part of the slot could not be read from the store or does
    // not read: what could be read is loaded, and nothing is written to the
    // slot until it loads again, or the player resets or deletes it.
    bool Load(int save_id);
    // Resets the current slot to a new game and stores it, in one commit. A
    // slot that did not read is reset too, its stored values kept aside first.
    bool AllInitSave();
    // Deletes slot 0..2 (its state and records), keeping its stored values
    // aside, in one commit: the player's way to start over a slot that does
    // not read.
    bool deleteSlot(int slot);
    // Stores the slot state and every named character, in one commit.
    bool AllSave();
    // Puts the record into the roster and stores its JSON (kept in chara_json).
    // False when the record's roster id is outside 0..9 or the write failed.
    bool CharaSave(const CharacterSave& chara_save_parm);
    // Stores a character JSON under its own roster id; false when it is not a
    // readable record with a roster id 0..9, or when the write failed.
    bool CharaSaveFromText(const std::string& from_out_save_json);

    // Applies a downloaded save text: every piece is checked first
    // (checkSaveText: a slot state, at most ten readable records, the hero's
    // among them), and only when all pass are the slot state, the cleared
    // roster and the records stored, in one commit, and the slot loaded. The
    // open slot keeps its number. False when the text was refused or the
    // commit failed; the stored slot is then unchanged.
    bool applySaveText(const std::string& save_text);

    // Store keys, built only from a slot 0..2 and a roster id 0..9.
    static std::optional<std::string> slotKey(int slot);
    static std::optional<std::string> charaKey(int slot, int player_id);

private:
    engine::KeyValueStore* store() const;
    // Writes one text and commits it, or holds it for the open batch.
    bool storeText(const std::string& key, std::string_view text, const char* what);
    // Logs why a write was not made; inside a batch it spoils the batch.
    bool refuse(const std::string& why);
    bool commitPending(const char* what);
    bool endBatch(bool committed);
    bool writableSlot(int slot);
    // Keeps every stored value of the slot aside, as writes of the open batch.
    void keepSlotAside(int slot, const std::string& note);
    DataObject* slotState();
    CharacterObject* roster();

    int batch_depth_ = 0;
    bool batch_spoiled_ = false;
    // Slots whose last load met a read failure.
    bool unreadable_[3] = {false, false, false};
};

// The save text's pieces: the text cut at every separator (line feed and
// marker), so piece 0 is the slot state and pieces 1..10 the characters.
std::vector<std::string> splitSaveText(std::string_view text);
// The first piece alone.
std::string_view slotStatePiece(std::string_view text);
// A save text from the slot state's JSON and up to ten character texts.
std::string joinSaveText(std::string_view slot_json, const std::vector<std::string>& chara_jsons);

// The callers' tests of pieces, case-sensitive.
bool isSlotStatePiece(std::string_view piece);
bool isCharacterPiece(std::string_view piece);
// The settings import: a slot-state piece that also ends with "}".
bool isImportText(std::string_view text);

// Reads a record's JSON into a new record; refuses unreadable text, members of
// the wrong kind, a roster id outside 0..9 and malformed lists.
std::optional<CharacterSave> readCharacterRecord(std::string_view text, std::string* why = nullptr);

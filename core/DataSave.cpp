#include "core/DataSave.h"

#include "core/CharacterObject.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSystem.h"
#include "core/FunctionScript.h"
#include "core/TempObject.h"
#include "engine/Log.h"
#include "engine/data/JsonRecord.h"
#include "engine/data/KeyValueStore.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"

namespace {

const std::string kFairyName = "フェアリー";
constexpr int kSlotCount = 3;

}  // namespace

void DataSave::start() { game().keep(gameObject()); }

void DataSave::Destroy() {
    if (CharacterObject* roster = this->roster()) roster->Destroy();
    game().destroy(gameObject());
}

engine::KeyValueStore* DataSave::store() const { return game().service<engine::KeyValueStore>(); }

DataObject* DataSave::slotState() {
    if (!DO) DO = game().find<DataObject>();
    return DO.get();
}

CharacterObject* DataSave::roster() {
    if (!CO) CO = game().find<CharacterObject>();
    return CO.get();
}

bool DataSave::flushed(const char* what) {
    // Inside a whole-slot save the writes are committed together at its end.
    if (batch_depth_ > 0) return true;
    engine::KeyValueStore* kv = store();
    if (!kv) {
        engine::Log::write(std::string("save store: no store for ") + what);
        return false;
    }
    const engine::StoreResult result = kv->flush();
    if (!result) engine::Log::write(std::string("save store: ") + what + " not saved: " + result.error);
    return result.ok;
}

std::optional<std::string> DataSave::slotKey(int slot) {
    if (slot < 0 || slot >= kSlotCount) return std::nullopt;
    return DATARKey + static_cast<char>('0' + slot);
}

std::optional<std::string> DataSave::charaKey(int slot, int player_id) {
    if (slot < 0 || slot >= kSlotCount || player_id < 0 || player_id >= DataConst::max_player_num) {
        return std::nullopt;
    }
    return CHARA0Key + static_cast<char>('0' + slot) + static_cast<char>('0' + player_id);
}

bool DataSave::SystemSave() {
    DSYS = game().find<DataSystem>();
    engine::KeyValueStore* kv = store();
    if (!DSYS || !kv) return false;
    kv->setInt(LANGUAGEKey, DSYS->language_id);
    kv->setFloat(BGMKey, DSYS->BGM);
    kv->setFloat(SEKey, DSYS->SE);
    kv->setFloat(VOICEKey, DSYS->Voice);
    kv->setBool(MUTEKey, DSYS->Mute);
    kv->setFloat(CAMERAYKey, DSYS->battle_camera_y);
    kv->setBool(AUTOSLEEPKey, DSYS->AutoSleep);
    kv->setBool(DEATHOUTKey, DSYS->DeathCountDisplay);
    kv->setBool(MISSOUTKey, DSYS->MissDisplay);
    // The flush reports any write of this batch that failed.
    return flushed("the settings were");
}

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
    state->setList();
    state->setVer();
    FunctionScript::setPartyReOrg(*state);
    data_json = slotStateJson(*state);
    return data_json;
}

bool DataSave::Save() {
    DataObject* state = slotState();
    engine::KeyValueStore* kv = store();
    if (!state || !kv) return false;
    const std::optional<std::string> key = slotKey(state->save_id);
    if (!key) {
        engine::Log::write("save store: slot " + std::to_string(state->save_id) + " is not a save slot");
        return false;
    }
    kv->setText(*key, SaveDataOut());
    return flushed("the slot state was");
}

bool DataSave::SaveFromText(const std::string& from_out_save_json) {
    DataObject* state = slotState();
    engine::KeyValueStore* kv = store();
    if (!state || !kv) return false;
    const std::optional<std::string> key = slotKey(state->save_id);
    if (!key) return false;
    // Read into a scratch copy first: a text that does not read stores nothing.
    SlotState scratch = state->state();
    std::string why;
    if (!readSlotState(slotStatePiece(from_out_save_json), scratch, &why)) {
        engine::Log::write("save text refused: " + why);
        return false;
    }
    kv->setText(*key, from_out_save_json);
    const bool ok = flushed("the slot state was");
    Load(state->save_id);
    return ok;
}

void DataSave::Load(int save_id) {
    DataObject* state = slotState();
    engine::KeyValueStore* kv = store();
    const std::optional<std::string> key = slotKey(save_id);
    if (!state || !kv || !key) return;
    engine::Log::write("save_data Load!");

    const std::string text = kv->getText(*key, "");
    if (!text.empty()) {
        // Stored texts were checked when they came in; reading is all or nothing, and
        // the rebuild never reads past a short value list.
        const engine::JsonResult read =
            engine::readJson(slotStatePiece(text), DataObject::fields(), state->state());
        if (read) {
            state->setDicitonary();
            state->save_id = save_id;
        } else {
            engine::Log::write("slot " + std::to_string(save_id) +
                               ": stored state unreadable: " + read.error);
        }
    }
    if (state->Supporter_name.empty()) state->Supporter_name = kFairyName;

    if (CharacterObject* characters = roster()) {
        for (int id = 0; id < DataConst::max_player_num; ++id) {
            const std::string record_text = kv->getText(*charaKey(save_id, id), "");
            CharacterSave record;
            record.player_id = id;
            if (!record_text.empty()) {
                std::string why;
                if (std::optional<CharacterSave> read = readCharacterRecord(record_text, &why)) {
                    record = std::move(*read);
                } else {
                    engine::Log::write("slot " + std::to_string(save_id) + ": record " + std::to_string(id) +
                                       " unreadable: " + why);
                }
            }
            characters->setCharacterSave(std::move(record));
        }
    }

    TO = game().find<TempObject>();
    if (TO) TO->setTempPlayers(1);
}

bool DataSave::AllInitSave() {
    DataObject* state = slotState();
    TO = game().find<TempObject>();
    if (!state) return false;
    ++batch_depth_;
    if (TO) TO->playersInit();
    state->setInitData();
    Save();
    --batch_depth_;
    return flushed("the reset slot was");
}

bool DataSave::AllSave() {
    ++batch_depth_;
    Save();
    TO = game().find<TempObject>();
    if (TO) TO->partyPlayerSaveInStatus();
    --batch_depth_;
    // One commit for the state and every record: a crash keeps the old slot or the new one.
    return flushed("the slot was");
}

std::string DataSave::CharaSave(const CharacterSave& chara_save_parm) {
    DataObject* state = slotState();
    engine::KeyValueStore* kv = store();
    if (!state || !kv) return {};
    const std::optional<std::string> key = charaKey(state->save_id, chara_save_parm.player_id);
    if (!key) {
        engine::Log::write("save store: record " + std::to_string(chara_save_parm.player_id) +
                           " has no roster slot");
        return {};
    }
    if (CharacterObject* characters = roster()) characters->setCharacterSave(chara_save_parm);
    chara_json = chara_save_parm.toJson();
    kv->setText(*key, chara_json);
    if (!flushed("a character was")) return {};
    return chara_json;
}

std::string DataSave::CharaSaveFromText(const std::string& from_out_save_json) {
    DataObject* state = slotState();
    engine::KeyValueStore* kv = store();
    if (!state || !kv) return {};
    std::string why;
    std::optional<CharacterSave> record = readCharacterRecord(from_out_save_json, &why);
    if (!record) {
        engine::Log::write("character text refused: " + why);
        return {};
    }
    const std::optional<std::string> key = charaKey(state->save_id, record->player_id);
    if (!key) return {};
    chara_save = std::move(*record);
    kv->setText(*key, from_out_save_json);
    if (!flushed("a character was")) return {};
    return from_out_save_json;
}

bool DataSave::applySaveText(const std::string& save_text) {
    DataObject* state = slotState();
    if (!state) return false;
    const std::vector<std::string> pieces = splitSaveText(save_text);
    std::string why;
    SlotState scratch = state->state();
    if (!isSlotStatePiece(pieces[0]) || !readSlotState(pieces[0], scratch, &why)) {
        engine::Log::write("save text refused: the slot state piece " + (why.empty() ? "is not one" : why));
        return false;
    }
    if (pieces.size() > static_cast<std::size_t>(DataConst::max_player_num) + 1) {
        engine::Log::write("save text refused: more than ten character pieces");
        return false;
    }
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        if (pieces[i].empty()) continue;
        if (!isCharacterPiece(pieces[i]) || !readCharacterRecord(pieces[i], &why)) {
            engine::Log::write("save text refused: character piece " + std::to_string(i) + " " +
                               (why.empty() ? "is not a record" : why));
            return false;
        }
    }
    if (!SaveFromText(pieces[0])) return false;
    TO = game().find<TempObject>();
    if (TO) TO->playersInit();
    bool ok = true;
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        if (!pieces[i].empty() && CharaSaveFromText(pieces[i]).empty()) ok = false;
    }
    Load(state->save_id);
    return ok;
}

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

std::string_view slotStatePiece(std::string_view text) {
    const std::size_t at = text.find(DataConst::CharaDataKey);
    return at == std::string_view::npos ? text : text.substr(0, at);
}

std::string joinSaveText(std::string_view slot_json, const std::vector<std::string>& chara_jsons) {
    std::string text(slot_json);
    for (int i = 0; i < DataConst::max_player_num; ++i) {
        text += DataConst::CharaDataKey;
        if (static_cast<std::size_t>(i) < chara_jsons.size())
            text += chara_jsons[static_cast<std::size_t>(i)];
    }
    return text;
}

bool isSlotStatePiece(std::string_view piece) {
    return !piece.empty() && piece.find("data_json") != std::string_view::npos && piece.front() == '{';
}

bool isCharacterPiece(std::string_view piece) {
    return !piece.empty() && piece.find("player_id") != std::string_view::npos && piece.front() == '{';
}

bool isImportText(std::string_view text) { return isSlotStatePiece(text) && text.back() == '}'; }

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

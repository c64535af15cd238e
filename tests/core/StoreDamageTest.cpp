/*
 * Breaks save stores on disk in several ways, starts the game on them and checks what the player
 * is told and what remains in the folder. storeSlot writes a known slot through the game's
 * start-up, damage or storeRaw spoils it once that store is closed, and startUp opens it again.
 * The resulting store and notice go into StartedGame, which plays the title without a window.
 * Backups are taken at start-up, so a test that wants one holding the slot starts once more before
 * doing the damage. Slots count from 0, so slot 1 is the one behind Save2Button.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/CharacterSave.h"
#include "core/DataObject.h"
#include "core/Prologue.h"
#include "core/SaveSlotCheck.h"
#include "engine/data/GameStore.h"
#include "engine/data/SqliteStore.h"
#include "engine/testing/DiskFaults.h"
#include "engine/testing/TempFolder.h"
#include "engine/testing/TestGame.h"
#include "game/GameComponents.h"
#include "tables/text/DataName.h"
#include "tables/text/StoreTexts.h"

namespace {

namespace fs = std::filesystem;

// SQLite's default page size. Damage::Page overwrites bytes 4096 to 8191, the second page, and
// leaves the first page with its header readable.
constexpr std::size_t kPage = 4096;

using engine::testing::TempFolder;

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The ways a save file is found broken.
enum class Damage { Page, Truncated, NotADatabase, Emptied, NoHeader };

void damage(const fs::path& file, Damage how) {
    std::string bytes = bytesOf(file);
    // The file must exceed 16384 bytes, so that overwriting the second page or cutting the file in
    // half destroys stored data. The nine 3000-letter names from storeSlot alone bring 27000.
    ASSERT_GT(bytes.size(), 4 * kPage);
    switch (how) {
        case Damage::Page:
            bytes.replace(kPage, kPage, std::string(kPage, 'Z'));
            break;  // the table's root
        case Damage::Truncated:
            bytes.resize(bytes.size() / 2);
            break;
        case Damage::NotADatabase:
            bytes = "these are not the saves you are looking for\n";
            break;
        case Damage::Emptied:
            bytes.clear();
            break;
        case Damage::NoHeader:
            // An SQLite file begins with a 100-byte header; the rest of the first page stays as it
            // was.
            bytes.replace(0, 100, std::string(100, '\0'));
            break;
    }
    writeBytes(file, bytes);
}

// The game's start-up, with its check of every slot.
engine::GameStore startUp(const fs::path& file) { return engine::openGameStore(file, saveSlotCheck()); }

// A store with a named hero in slot 1, the chosen language, and records big
// enough to fill several pages; each start makes a backup.
void storeSlot(const fs::path& file, int language) {
    // Goes out of scope on return, which lets go of the store before a test reads or changes the
    // file's bytes.
    engine::GameStore opened = startUp(file);
    ASSERT_EQ(opened.notice.kind, engine::StoreNotice::Kind::None);
    engine::KeyValueStore& store = *opened.store;
    for (int id = 0; id < 10; ++id) {
        CharacterSave record;
        record.player_id = id;
        // Record 0 is the hero; ids 1 to 9 get 3000 letters each, from b to j, so no two records
        // are alike.
        record.chara_name = id == 0 ? "Aldo" : std::string(3000, static_cast<char>('a' + id));
        ASSERT_TRUE(store.setText("CHARA0KEY1" + std::to_string(id), record.toJson()));
    }
    // save_id 1 matches the slot digit in DATAKEY1 and in the record keys CHARA0KEY10 to
    // CHARA0KEY19.
    ASSERT_TRUE(store.setText("DATAKEY1", R"({"data_json":"","gold":77,"save_id":1})"));
    ASSERT_TRUE(store.setInt("LANGUAGEKEY", language));
    ASSERT_TRUE(store.flush());
}

// Writes straight into the store file, as damage or another program would.
void storeRaw(const fs::path& file, const std::string& key, const std::string& text) {
    // Goes around startUp, so no slot check sees the text here and the next startUp is the first
    // to judge it.
    engine::SqliteStore::OpenResult opened = engine::SqliteStore::open(file);
    ASSERT_TRUE(opened.store) << opened.error;
    ASSERT_TRUE(opened.store->setText(key, text));
    ASSERT_TRUE(opened.store->flush());
}

std::string storedText(const fs::path& file, const std::string& key) {
    engine::SqliteStore::OpenResult opened = engine::SqliteStore::openToRead(file);
    // Two different fallbacks tell a key that is absent from a file that does not open.
    return opened.store ? opened.store->getText(key, "<none>") : "<no store>";
}

// JSON that stops right after a colon: gold has no value and the closing brace is absent, so it
// cannot be parsed.
const char* const kBrokenState = R"({"data_json":"","gold":)";

fs::path keptFile(const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // An SQLite write-ahead log set aside with the store shares its prefix, so it is passed
        // over and the store itself is returned.
        if (name.starts_with("store.sqlite3.damaged-") && !name.ends_with("-wal")) return entry.path();
    }
    // An empty path means that no file was set aside; the disk fault test relies on that.
    return {};
}

// A headless game on the store that start-up opened, at the title.
class StartedGame {
public:
    explicit StartedGame(engine::GameStore opened) {
        registerGameComponents(game.game().registry());
        game.useAssets();
        game.addSceneJson("Town", R"({"objects": [{"name": "Empty"}]})");
        // Store and notice are provided before the title is loaded, so that its objects can find
        // them from their first step.
        game.game().provide<engine::KeyValueStore>(opened.store);
        game.game().provide<engine::StoreNotice>(std::make_shared<engine::StoreNotice>(opened.notice));
        game.load("Title");
        game.step();
    }
    std::string notice() { return game.text("Canvas/StoreNotice"); }
    // Returns the prologue's FIRST_STATUS: 3 when the slot's hero is welcomed back, 0 when a new
    // game starts. The result is -1 when no prologue was found, as when the title only asks a
    // question. The two seconds outlast the title's wait before it changes scene.
    int enterSlot(const char* button) {
        EXPECT_TRUE(game.press(std::string("Canvas/") + button));
        game.advance(2.0f);
        const Prologue* prologue = game.game().find<Prologue>();
        return prologue ? prologue->FIRST_STATUS : -1;
    }
    engine::testing::TestGame game;
};

// One way of damage, with or without a backup to fall back on; name becomes the last part of the
// test's name.
struct Case {
    const char* name;
    Damage how;
    bool with_backup;
};

class StoreDamageTest : public ::testing::TestWithParam<Case> {};

// Damages the store after a start that backed up the slot, then follows the next start from the
// notice to the prologue. With a backup the language and the hero return; without one the game
// begins anew in language 0. In both cases the broken file must stay in the folder byte for byte.
TEST_P(StoreDamageTest, StartsWithTheRightNoticeKeepsTheDamagedFileAndUsesTheBackup) {
    const Case c = GetParam();
    TempFolder folder;
    const fs::path file = folder.path() / "store.sqlite3";
    storeSlot(file, 1);
    { engine::GameStore second_start = startUp(file); }  // this start's backup holds the slot
    if (!c.with_backup) {
        // Removes each backup generation; fs::remove returns false, without an error, for a name
        // that does not exist.
        for (const char* suffix : {".bak", ".bak.1", ".bak.2"}) fs::remove(fs::path(file.string() + suffix));
    }
    damage(file, c.how);
    // Read before the next start, because that start sets the damaged file aside under another
    // name.
    const std::string damaged_bytes = bytesOf(file);

    engine::GameStore opened = startUp(file);
    const fs::path kept = keptFile(folder.path());
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(bytesOf(kept), damaged_bytes);  // kept exactly as found
    EXPECT_EQ(opened.notice.kept_as, kept);
    EXPECT_FALSE(opened.notice.reason.empty());

    const int language = c.with_backup ? 1 : 0;  // the backup brings the language
    const std::string folder_text = folder.path().string();
    // Built before opened is moved into StartedGame, since the text needs the notice's
    // backup_time.
    const std::string expected =
        c.with_backup
            ? StoreTexts::damagedUsedBackup(language, folder_text, "store.sqlite3", kept.filename().string(),
                                            opened.notice.backup_time)
            : StoreTexts::damagedStartedNew(language, folder_text, "store.sqlite3", kept.filename().string());
    EXPECT_EQ(opened.notice.kind, c.with_backup ? engine::StoreNotice::Kind::RestoredFromBackup
                                                : engine::StoreNotice::Kind::StartedNew);
    StartedGame started(std::move(opened));
    EXPECT_TRUE(started.game.visible("Canvas/StoreNotice"));
    EXPECT_EQ(started.notice(), expected + "\n" + StoreTexts::closeHint(language));
    if (c.with_backup) {
        EXPECT_NE(started.notice().find(" UTC."), std::string::npos);
    }

    ASSERT_TRUE(started.game.press("Canvas/StoreNotice"));
    EXPECT_FALSE(started.game.visible("Canvas/StoreNotice"));
    // The backup's slot comes back whole: its hero is welcomed back.
    EXPECT_EQ(started.enterSlot("Save2Button"), c.with_backup ? 3 : 0);
    // Compared a second time, because the game has entered a slot on the new store by now.
    EXPECT_EQ(bytesOf(kept), damaged_bytes);
}

INSTANTIATE_TEST_SUITE_P(Damages, StoreDamageTest,
                         ::testing::Values(Case{"APage", Damage::Page, true},
                                           Case{"ATruncatedFile", Damage::Truncated, true},
                                           Case{"NotADatabase", Damage::NotADatabase, true},
                                           Case{"AnEmptiedFile", Damage::Emptied, true},
                                           Case{"AFileWithoutItsHeader", Damage::NoHeader, true},
                                           Case{"APageWithoutABackup", Damage::Page, false},
                                           Case{"NotADatabaseWithoutABackup", Damage::NotADatabase, false}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

// The store's path runs through a plain file, so its folder cannot be made. Start-up must still
// hand over a store that works for this run, with a notice of kind Unreachable and cause NoAccess.
TEST(StoreDamage, AnUnwritableFolderStartsTheGameWithTheNoticeAndNothingOnDisk) {
    TempFolder folder;
    // A plain file where the data folder should be: nobody, not even root, can create it.
    writeBytes(folder.path() / "blocked", "a file, not a folder");
    const fs::path file = folder.path() / "blocked" / "duskhelm2" / "store.sqlite3";
    engine::GameStore opened = startUp(file);
    ASSERT_TRUE(opened.store);
    EXPECT_EQ(opened.notice.kind, engine::StoreNotice::Kind::Unreachable);
    EXPECT_EQ(opened.notice.cause, engine::StoreNotice::Cause::NoAccess);
    // The same notice also becomes a line of start-up text, which names the folder and mentions
    // XDG_DATA_HOME as a way out.
    const std::string line = engine::formatStartupMessage(engine::storeStartupMessage(opened.notice));
    EXPECT_TRUE(line.starts_with(
        "duskhelm2: the save folder cannot be written, so nothing will be saved this time: " +
        file.parent_path().string() + "; "))
        << line;
    EXPECT_NE(line.find("XDG_DATA_HOME to an absolute path"), std::string::npos);

    StartedGame started(std::move(opened));
    // No stored language can be read, so the title begins in language 0.
    EXPECT_EQ(started.notice(),
              StoreTexts::folderUnwritable(0, file.parent_path().string()) + "\n" + StoreTexts::closeHint(0));
    ASSERT_TRUE(started.game.press("Canvas/Lang2Button"));  // the notice follows the language
    EXPECT_EQ(started.notice(),
              StoreTexts::folderUnwritable(1, file.parent_path().string()) + "\n" + StoreTexts::closeHint(1));
    ASSERT_TRUE(started.game.press("Canvas/StoreNotice"));
    EXPECT_EQ(started.enterSlot("Save1Button"), 0);  // the game runs on
}

// The second start finds a sound store, so it backs it up and has nothing to tell. checkFile
// returns an empty text for a file in order, and the temporary .bak.tmp must be gone once the
// backup is complete.
TEST(StoreDamage, ASoundStoreShowsNoNoticeAndIsBackedUp) {
    TempFolder folder;
    const fs::path file = folder.path() / "store.sqlite3";
    storeSlot(file, 0);
    engine::GameStore opened = startUp(file);
    EXPECT_EQ(opened.notice.kind, engine::StoreNotice::Kind::None);
    EXPECT_TRUE(engine::SqliteStore::checkFile(file.string() + ".bak").empty());
    EXPECT_FALSE(fs::exists(file.string() + ".bak.tmp"));
    StartedGame started(std::move(opened));
    EXPECT_FALSE(started.game.visible("Canvas/StoreNotice"));
    EXPECT_EQ(started.enterSlot("Save2Button"), 3);
}

// Damage can also come to light during a game. Reading the slot meets the broken page and the
// store counts as damaged; a later save must then fail, the prologue must say so and stay at
// status 0, and the file's bytes must remain the same.
TEST(StoreDamage, AStoreThatTurnsOutDamagedInPlayIsNeverWrittenOver) {
    TempFolder folder;
    const fs::path file = folder.path() / "store.sqlite3";
    storeSlot(file, 0);
    damage(file, Damage::Page);
    const std::string damaged_bytes = bytesOf(file);
    // Opened without the start-up check, as if the damage came after it.
    engine::SqliteStore::OpenResult late = engine::SqliteStore::open(file);
    ASSERT_TRUE(late.store) << late.error;
    // The empty second member is a default notice, so the title is told of no trouble beforehand.
    StartedGame started({std::shared_ptr<engine::KeyValueStore>(std::move(late.store)), {}});
    EXPECT_EQ(started.enterSlot("Save2Button"), 0);  // the hero could not be read
    EXPECT_TRUE(started.game.store().damaged());

    ASSERT_TRUE(started.game.type("Canvas/NameInput", "Over"));
    ASSERT_TRUE(started.game.press("Canvas/NextButton"));
    // The status does not advance, because the name Over could not be stored.
    EXPECT_EQ(started.game.game().find<Prologue>()->FIRST_STATUS, 0);
    EXPECT_EQ(started.game.text("Canvas/BottomPanel/Comment"),
              DataName::getComment(0, 0, 0) + StoreTexts::saveFailed(0));
    EXPECT_EQ(bytesOf(file), damaged_bytes);
}

// A single stored value to spoil while the SQLite file itself stays sound.
struct ValueCase {
    const char* name;
    const char* key;
};

class DamagedValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(DamagedValueTest, IsKeptAsideAndTakenBackFromTheBackupAndTheTitleSaysWhichSlotAndFromWhen) {
    const ValueCase c = GetParam();
    TempFolder folder;
    const fs::path file = folder.path() / "store.sqlite3";
    storeSlot(file, 1);
    { engine::GameStore second_start = startUp(file); }  // its backup holds the slot
    // The good value, read before it is spoiled, for the comparison at the end.
    const std::string sound = storedText(file, c.key);
    storeRaw(file, c.key, kBrokenState);

    engine::GameStore opened = startUp(file);
    EXPECT_EQ(opened.notice.kind, engine::StoreNotice::Kind::None);
    ASSERT_EQ(opened.notice.slots.size(), 1u);
    const engine::StoreNotice::Slot told = opened.notice.slots[0];
    EXPECT_EQ(told.slot, 1);
    EXPECT_TRUE(told.restored);
    // A share of the store is held here, because opened is moved away before the last checks.
    const std::shared_ptr<engine::KeyValueStore> store = opened.store;
    // The whole slot comes from the one backup, so every value it replaced is kept, the broken one among
    // them.
    const std::vector<std::string> kept = dynamic_cast<engine::SqliteStore&>(*store).keptAside();
    // Ten records and the slot state make 11, though only one of them was broken.
    EXPECT_EQ(kept.size(), 11u);
    // The kept text counts slots from 1, as the buttons do, so slot 1 appears in it as save slot
    // 2.
    const std::string broken = std::string(c.key) + ": " + kBrokenState +
                               " (save slot 2 did not read; replaced from the backup of " + told.backup_time +
                               ")";
    EXPECT_NE(std::find(kept.begin(), kept.end(), broken), kept.end()) << broken;

    StartedGame started(std::move(opened));
    EXPECT_EQ(started.notice(),
              StoreTexts::slotTakenBack(1, 1, told.backup_time) + "\n" + StoreTexts::closeHint(1));
    EXPECT_NE(started.notice().find("Save02"), std::string::npos);
    EXPECT_EQ(started.game.text("Canvas/Save2Button"), "Adv Start\nSave02");
    EXPECT_EQ(started.enterSlot("Save2Button"), 3);  // the hero is welcomed back
    EXPECT_EQ(started.game.game().find<DataObject>()->gold, 77);
    EXPECT_EQ(store->getText(c.key, ""), sound);
}

INSTANTIATE_TEST_SUITE_P(Values, DamagedValueTest,
                         ::testing::Values(ValueCase{"TheSlotState", "DATAKEY1"},
                                           ValueCase{"ARecord", "CHARA0KEY13"}),
                         [](const ::testing::TestParamInfo<ValueCase>& info) {
                             return std::string(info.param.name);
                         });

// When no backup has a readable copy, the slot is marked and its values are left as they are.
// Deleting it takes two presses with the question still open between them; closing the question
// takes back the first press.
TEST(StoreDamage, ASlotNoCopyOfWhichReadsIsMarkedNeverWrittenOverAndOnlyThePlayersDeleteClearsIt) {
    TempFolder folder;
    const fs::path file = folder.path() / "store.sqlite3";
    storeSlot(file, 0);  // the only backup was taken before the slot was stored
    storeRaw(file, "DATAKEY1", kBrokenState);
    const std::string hero = storedText(file, "CHARA0KEY10");
    { engine::GameStore first = startUp(file); }
    // The second start in a row on the broken slot: the first one must not have cleared the value
    // or lost the mark.
    engine::GameStore opened = startUp(file);
    ASSERT_EQ(opened.notice.slots.size(), 1u);
    EXPECT_FALSE(opened.notice.slots[0].restored);
    // Held apart from opened, so the stored value can be read while the game plays on the same
    // store.
    const std::shared_ptr<engine::KeyValueStore> store = opened.store;
    EXPECT_EQ(store->getText("DATAKEY1", ""), kBrokenState);

    StartedGame started(std::move(opened));
    EXPECT_EQ(started.notice(), StoreTexts::slotUnreadable(0, 1) + "\n" + StoreTexts::closeHint(0));
    EXPECT_EQ(started.game.text("Canvas/Save2Button"), "冒険開始\nセーブ02\n(破損)");
    EXPECT_EQ(started.game.text("Canvas/Save1Button"), "冒険開始\nセーブ01");
    ASSERT_TRUE(started.game.press("Canvas/Lang2Button"));
    EXPECT_EQ(started.game.text("Canvas/Save2Button"), "Adv Start\nSave02\n(damaged)");

    // The first press only asks; closing the question leaves the slot alone.
    EXPECT_EQ(started.enterSlot("Save2Button"), -1);
    EXPECT_EQ(started.notice(), StoreTexts::slotDeleteQuestion(1, 1) + "\n" + StoreTexts::closeHint(1));
    ASSERT_TRUE(started.game.press("Canvas/StoreNotice"));
    EXPECT_FALSE(started.game.visible("Canvas/StoreNotice"));
    // The question was closed, so this counts as a first press again: it only asks, and no
    // prologue opens.
    EXPECT_EQ(started.enterSlot("Save2Button"), -1);
    EXPECT_EQ(store->getText("DATAKEY1", ""), kBrokenState);

    // The second press deletes the slot, its values kept aside, and starts a new game in it.
    EXPECT_EQ(started.enterSlot("Save2Button"), 0);
    EXPECT_EQ(started.game.game().find<DataObject>()->save_id, 1);
    const std::vector<std::string> kept = dynamic_cast<engine::SqliteStore&>(*store).keptAside();
    ASSERT_EQ(kept.size(), 11u);  // the state and the ten records
    // The state is kept first and the records follow from 0, each with the reason it was replaced.
    EXPECT_EQ(kept[0], std::string("DATAKEY1: ") + kBrokenState + " (slot 2 deleted by the player)");
    EXPECT_EQ(kept[1], "CHARA0KEY10: " + hero + " (slot 2 deleted by the player)");
    // Empty and not Reads, because entering the new game has stored nothing in the slot yet.
    EXPECT_EQ(readSaveSlot(*store, 1), engine::SlotCheck::Verdict::Empty);
}

// text points to the StoreTexts function for the expected notice, so one case can be checked in
// both languages.
struct FaultCase {
    const char* name;
    engine::testing::DiskFault fault;
    std::string (*text)(int language_id, const std::string& folder);
};

class FaultAtStartUpTest : public ::testing::TestWithParam<FaultCase> {};

// A disk fault is not damage. While it holds, start-up must give an Unreachable notice and set no
// file aside; once it is lifted, the next start must find the language, the slot and the hero as
// they were stored.
TEST_P(FaultAtStartUpTest, TheTitleSaysWhyTheSavesCannotBeReachedAndTheNextStartHasThemAll) {
    const FaultCase c = GetParam();
    // Begins without a fault, so that storeSlot and the second start can write.
    engine::testing::setDiskFault(engine::testing::DiskFault::None);
    TempFolder folder;
    const fs::path file = folder.path() / "store.sqlite3";
    storeSlot(file, 1);
    { engine::GameStore second_start = startUp(file); }
    // Declared outside the block, so the opened store outlives the fault, which is tied to the
    // scope object inside.
    engine::GameStore opened;
    {
        const engine::testing::DiskFaultScope fault(c.fault);
        opened = startUp(file);
    }
    ASSERT_EQ(opened.notice.kind, engine::StoreNotice::Kind::Unreachable);
    StartedGame started(std::move(opened));
    const std::string folder_text = folder.path().string();
    // Language 0 although 1 is stored, because the stored setting could not be read.
    EXPECT_EQ(started.notice(), c.text(0, folder_text) + "\n" + StoreTexts::closeHint(0));
    ASSERT_TRUE(started.game.press("Canvas/Lang2Button"));
    EXPECT_EQ(started.notice(), c.text(1, folder_text) + "\n" + StoreTexts::closeHint(1));
    ASSERT_TRUE(started.game.press("Canvas/StoreNotice"));
    EXPECT_EQ(started.enterSlot("Save2Button"), 0);  // the game runs on, saving nothing
    EXPECT_EQ(keptFile(folder.path()), fs::path());

    // Starts again while the first game still exists. That game saved nothing, so the English
    // texts here come from the language that storeSlot wrote.
    StartedGame later(startUp(file));
    EXPECT_FALSE(later.game.visible("Canvas/StoreNotice"));
    EXPECT_EQ(later.game.text("Canvas/Save2Button"), "Adv Start\nSave02");
    EXPECT_EQ(later.enterSlot("Save2Button"), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultAtStartUpTest,
    ::testing::Values(FaultCase{"AFullDisk", engine::testing::DiskFault::Full, StoreTexts::diskFull},
                      FaultCase{"AFailingDisk", engine::testing::DiskFault::Failing, StoreTexts::diskError},
                      FaultCase{"ALock", engine::testing::DiskFault::Locked, StoreTexts::saveInUse},
                      FaultCase{"NoAccess", engine::testing::DiskFault::NoAccess,
                                StoreTexts::folderUnwritable}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// Each start backs up the store before its game changes it, and older backups move one suffix on.
// The languages found at the three starts are 0, 1 and 0, since the run with n = 0 picks 1 and the
// run with n = 1 picks 0. So .bak ends with 0, .bak.1 with 1 and .bak.2 with 0, and the choice
// made in the third run is in no backup.
TEST(StoreDamage, ThreeStartsRotateTheBackupsEachHoldingTheSlotAndTheTitleSaysNothing) {
    TempFolder folder;
    const fs::path file = folder.path() / "store.sqlite3";
    storeSlot(file, 0);
    for (int n = 0; n < 3; ++n) {
        StartedGame started(startUp(file));
        EXPECT_FALSE(started.game.visible("Canvas/StoreNotice"));
        // Each start stores another language, so each has something new to back up.
        ASSERT_TRUE(started.game.press(n % 2 == 0 ? "Canvas/Lang2Button" : "Canvas/Lang1Button"));
        EXPECT_EQ(started.enterSlot("Save2Button"), 3);
    }
    for (const char* suffix : {".bak", ".bak.1", ".bak.2"}) {
        engine::SqliteStore::OpenResult backup = engine::SqliteStore::openToRead(file.string() + suffix);
        ASSERT_TRUE(backup.store) << suffix;
        EXPECT_EQ(readSaveSlot(*backup.store, 1), engine::SlotCheck::Verdict::Reads) << suffix;
    }
    EXPECT_EQ(engine::SqliteStore::openToRead(file.string() + ".bak").store->getInt("LANGUAGEKEY", -1), 0);
    EXPECT_EQ(engine::SqliteStore::openToRead(file.string() + ".bak.1").store->getInt("LANGUAGEKEY", -1), 1);
}

// A language press stores several settings as one batch. When the disk fails, the stored language
// must stay 0 and BGMKey, which storeSlot does not write, must be absent. The running game still
// shows the new language, and a failed write alone must not mark the store as damaged.
TEST(StoreDamage, ASettingsBatchThatMeetsAFailingDiskStoresNoneOfItAndTheTitleSaysSo) {
    engine::testing::setDiskFault(engine::testing::DiskFault::None);
    TempFolder folder;
    const fs::path file = folder.path() / "store.sqlite3";
    storeSlot(file, 0);
    StartedGame started(startUp(file));
    {
        const engine::testing::DiskFaultScope failing(engine::testing::DiskFault::Failing);
        ASSERT_TRUE(started.game.press("Canvas/Lang2Button"));
    }
    EXPECT_EQ(started.notice(), StoreTexts::saveFailed(1) + "\n" + StoreTexts::closeHint(1));
    // Reads through a second connection, which sees only what was committed to the file.
    engine::SqliteStore::OpenResult stored = engine::SqliteStore::openToRead(file);
    ASSERT_TRUE(stored.store);
    EXPECT_EQ(stored.store->getInt("LANGUAGEKEY", -1), 0);
    EXPECT_FALSE(stored.store->has("BGMKey"));  // the batch's other writes went too
    EXPECT_FALSE(started.game.store().damaged());
    // With the fault lifted, the same store still reads the hero.
    EXPECT_EQ(started.enterSlot("Save2Button"), 3);
}

}  // namespace

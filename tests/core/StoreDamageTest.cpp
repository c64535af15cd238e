#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/CharacterSave.h"
#include "game/GameComponents.h"
#include "core/Prologue.h"
#include "engine/data/GameStore.h"
#include "engine/data/SqliteStore.h"
#include "engine/testing/TempFolder.h"
#include "engine/testing/TestGame.h"
#include "tables/text/DataName.h"
#include "tables/text/StoreTexts.h"

namespace {

namespace fs = std::filesystem;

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
enum class Damage { Page, Truncated, NotADatabase };

void damage(const fs::path& file, Damage how) {
    std::string bytes = bytesOf(file);
    ASSERT_GT(bytes.size(), 4 * kPage);
    switch (how) {
    case Damage::Page: bytes.replace(kPage, kPage, std::string(kPage, 'Z')); break;  // the table's root
    case Damage::Truncated: bytes.resize(bytes.size() / 2); break;
    case Damage::NotADatabase: bytes = "these are not the saves you are looking for\n"; break;
    }
    writeBytes(file, bytes);
}

// A store with a named hero in slot 1, the chosen language, and records big
// enough to fill several pages; each start makes the backup.
void storeSlot(const fs::path& file, int language) {
    engine::GameStore opened = engine::openGameStore(file);
    ASSERT_EQ(opened.notice.kind, engine::StoreNotice::Kind::None);
    engine::KeyValueStore& store = *opened.store;
    for (int id = 0; id < 10; ++id) {
        CharacterSave record;
        record.player_id = id;
        record.chara_name = id == 0 ? "Aldo" : std::string(3000, static_cast<char>('a' + id));
        ASSERT_TRUE(store.setText("CHARA0KEY1" + std::to_string(id), record.toJson()));
    }
    ASSERT_TRUE(store.setText("DATAKEY1", R"({"data_json":"","gold":77,"save_id":1})"));
    ASSERT_TRUE(store.setInt("LANGUAGEKEY", language));
    ASSERT_TRUE(store.flush());
}

fs::path keptFile(const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("store.sqlite3.damaged-") && !name.ends_with("-wal")) return entry.path();
    }
    return {};
}

// A headless game on the store that start-up opened, at the title.
class StartedGame {
public:
    explicit StartedGame(engine::GameStore opened) {
        registerGameComponents(game.game().registry());
        game.useAssets();
        game.addSceneJson("Town", R"({"objects": [{"name": "Empty"}]})");
        game.game().provide<engine::KeyValueStore>(opened.store);
        game.game().provide<engine::StoreNotice>(std::make_shared<engine::StoreNotice>(opened.notice));
        game.load("Title");
        game.step();
    }
    std::string notice() { return game.text("Canvas/StoreNotice"); }
    int enterSlot(const char* button) {
        EXPECT_TRUE(game.press(std::string("Canvas/") + button));
        game.advance(2.0f);
        const Prologue* prologue = game.game().find<Prologue>();
        return prologue ? prologue->FIRST_STATUS : -1;
    }
    engine::testing::TestGame game;
};

struct Case {
    const char* name;
    Damage how;
    bool with_backup;
};

class StoreDamageTest : public ::testing::TestWithParam<Case> {};

TEST_P(StoreDamageTest, StartsWithTheRightNoticeKeepsTheDamagedFileAndUsesTheBackup) {
    const Case c = GetParam();
    TempFolder folder;
    const fs::path file = folder.path() / "store.sqlite3";
    storeSlot(file, 1);
    { engine::GameStore second_start = engine::openGameStore(file); }  // this start's backup holds the slot
    if (!c.with_backup) fs::remove(fs::path(file.string() + ".bak"));
    damage(file, c.how);
    const std::string damaged_bytes = bytesOf(file);

    engine::GameStore opened = engine::openGameStore(file);
    const fs::path kept = keptFile(folder.path());
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(bytesOf(kept), damaged_bytes);  // kept exactly as found
    EXPECT_EQ(opened.notice.kept_as, kept);
    EXPECT_FALSE(opened.notice.reason.empty());

    const int language = c.with_backup ? 1 : 0;  // the backup brings the language
    const std::string folder_text = folder.path().string();
    const std::string expected =
        c.with_backup ? StoreTexts::damagedUsedBackup(language, folder_text, "store.sqlite3",
                                                      kept.filename().string(), opened.notice.backup_time)
                      : StoreTexts::damagedStartedNew(language, folder_text, "store.sqlite3",
                                                      kept.filename().string());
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
    EXPECT_EQ(bytesOf(kept), damaged_bytes);
}

INSTANTIATE_TEST_SUITE_P(Damages, StoreDamageTest,
                         ::testing::Values(Case{"APage", Damage::Page, true},
                                           Case{"ATruncatedFile", Damage::Truncated, true},
                                           Case{"NotADatabase", Damage::NotADatabase, true},
                                           Case{"APageWithoutABackup", Damage::Page, false},
                                           Case{"NotADatabaseWithoutABackup", Damage::NotADatabase, false}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(StoreDamage, AnUnwritableFolderStartsTheGameWithTheNoticeAndNothingOnDisk) {
    TempFolder folder;
    // A plain file where the data folder should be: nobody, not even root, can create it.
    writeBytes(folder.path() / "blocked", "a file, not a folder");
    const fs::path file = folder.path() / "blocked" / "duskhelm2" / "store.sqlite3";
    engine::GameStore opened = engine::openGameStore(file);
    ASSERT_TRUE(opened.store);
    EXPECT_EQ(opened.notice.kind, engine::StoreNotice::Kind::FolderUnwritable);
    const std::string line = engine::formatStartupMessage(engine::storeStartupMessage(opened.notice));
    EXPECT_TRUE(line.starts_with("duskhelm2: the save folder cannot be written, so nothing will be saved this time: " +
                                 file.parent_path().string() + "; "))
        << line;
    EXPECT_NE(line.find("XDG_DATA_HOME to an absolute path"), std::string::npos);

    StartedGame started(std::move(opened));
    EXPECT_EQ(started.notice(), StoreTexts::folderUnwritable(0, file.parent_path().string()) + "\n" +
                                    StoreTexts::closeHint(0));
    ASSERT_TRUE(started.game.press("Canvas/Lang2Button"));  // the notice follows the language
    EXPECT_EQ(started.notice(), StoreTexts::folderUnwritable(1, file.parent_path().string()) + "\n" +
                                    StoreTexts::closeHint(1));
    ASSERT_TRUE(started.game.press("Canvas/StoreNotice"));
    EXPECT_EQ(started.enterSlot("Save1Button"), 0);  // the game runs on
}

TEST(StoreDamage, ASoundStoreShowsNoNoticeAndIsBackedUp) {
    TempFolder folder;
    const fs::path file = folder.path() / "store.sqlite3";
    storeSlot(file, 0);
    engine::GameStore opened = engine::openGameStore(file);
    EXPECT_EQ(opened.notice.kind, engine::StoreNotice::Kind::None);
    EXPECT_TRUE(engine::SqliteStore::checkFile(file.string() + ".bak").empty());
    EXPECT_FALSE(fs::exists(file.string() + ".bak.tmp"));
    StartedGame started(std::move(opened));
    EXPECT_FALSE(started.game.visible("Canvas/StoreNotice"));
    EXPECT_EQ(started.enterSlot("Save2Button"), 3);
}

TEST(StoreDamage, AStoreThatTurnsOutDamagedInPlayIsNeverWrittenOver) {
    TempFolder folder;
    const fs::path file = folder.path() / "store.sqlite3";
    storeSlot(file, 0);
    damage(file, Damage::Page);
    const std::string damaged_bytes = bytesOf(file);
    // Opened without the start-up check, as if the damage came after it.
    engine::SqliteStore::OpenResult late = engine::SqliteStore::open(file);
    ASSERT_TRUE(late.store) << late.error;
    StartedGame started({std::shared_ptr<engine::KeyValueStore>(std::move(late.store)), {}});
    EXPECT_EQ(started.enterSlot("Save2Button"), 0);  // the hero could not be read
    EXPECT_TRUE(started.game.store().damaged());

    ASSERT_TRUE(started.game.type("Canvas/NameInput", "Over"));
    ASSERT_TRUE(started.game.press("Canvas/NextButton"));
    EXPECT_EQ(started.game.game().find<Prologue>()->FIRST_STATUS, 0);
    EXPECT_EQ(started.game.text("Canvas/BottomPanel/Comment"),
              DataName::getComment(0, 0, 0) + StoreTexts::saveFailed(0));
    EXPECT_EQ(bytesOf(file), damaged_bytes);
}

}  // namespace

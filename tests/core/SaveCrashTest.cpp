#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CoreFixture.h"
#include "core/DataConst.h"
#include "engine/data/SqliteStore.h"
#include "engine/testing/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A game whose store is the SQLite file at `file`.
class DiskGame : public core_test::CoreTest {
public:
    explicit DiskGame(const fs::path& file) {
        auto opened = engine::SqliteStore::open(file);
        if (!opened.store) throw std::runtime_error(opened.error);
        game.game().provide<engine::KeyValueStore>(
            std::shared_ptr<engine::KeyValueStore>(std::move(opened.store)));
    }
    void TestBody() override {}
    using CoreTest::CO;
    using CoreTest::DO;
    using CoreTest::DS;
    using CoreTest::game;

    // A slot with ten named characters and well-filled maps.
    void fill(int slot, int stamp) {
        DO->save_id = slot;
        DO->gold = stamp;
        DO->Supporter_name = "フェアリー" + std::to_string(stamp);
        for (int k = 0; k < 150; ++k) {
            DO->enemy_defeat_list[k] = stamp + k;
            DO->area_clear_list[k * 3] = k;
        }
        TO->setTempPlayers(1);
        for (int id = 0; id < DataConst::max_player_num; ++id) {
            CharacterSave record;
            record.player_id = id;
            record.chara_name = "Adv" + std::to_string(id);
            record.EXP = stamp;
            for (int w = 0; w < 40; ++w) {
                record.weapon_point_Keys.push_back(w);
                record.weapon_point_Vals.push_back(stamp + w);
            }
            CO->setCharacterSave(record);
            CharacterSave scratch;
            scratch.setCharaData(member(id)->chara, record);
        }
    }
};

// One folder per test process, removed when it exits; the savers it forks end
// with _exit, so only the parent removes it.
fs::path scratchFile(const char* name) {
    static const engine::testing::TempFolder folder("dh2-core");
    const fs::path file = folder.path() / name;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(fs::path(file.string() + suffix));
    return file;
}

TEST(SaveCrashTest, AFullSlotRoundTripsThroughTheDiskStoreAcrossARestart) {
    const fs::path file = scratchFile("roundtrip.db");
    std::string state_before;
    std::vector<std::string> records_before;
    {
        DiskGame writer(file);
        writer.fill(1, 4242);
        ASSERT_TRUE(writer.DS->AllSave());
        state_before = writer.DS->data_json;
        for (int id = 0; id < 10; ++id) records_before.push_back(writer.CO->getCharacterSave(id).toJson());
    }
    DiskGame reader(file);
    reader.DS->Load(1);
    EXPECT_EQ(reader.DS->SaveDataOut(), state_before);
    for (int id = 0; id < 10; ++id)
        EXPECT_EQ(reader.CO->getCharacterSave(id).toJson(), records_before[id]) << id;
}

// One trial of a kill test: a child process opens a game on `file` and calls
// `save(game, n)` for n = first_stamp, first_stamp + 1, ..., telling the
// parent {slot, n} after each save that finished (`save` gives the slot, or -1
// when the save failed); the parent kills it at a random moment, first
// waiting for one finished save when `wait_for_one` (so the run checks
// acknowledged saves however slow the machine is), and returns what it was told.
template <class Save>
std::vector<std::pair<int, int>> saveUntilKilled(const fs::path& file, int first_stamp, bool wait_for_one,
                                                 std::mt19937& pick, Save save) {
    std::vector<std::pair<int, int>> told;
    int ack[2];
    if (::pipe(ack) != 0) {
        ADD_FAILURE() << "no pipe";
        return told;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "no child process";
        return told;
    }
    if (child == 0) {
        ::close(ack[0]);
        DiskGame saver(file);
        for (int n = first_stamp;; ++n) {
            const int slot = save(saver, n);
            if (slot < 0) ::_exit(2);
            const int message[2] = {slot, n};
            if (::write(ack[1], message, sizeof message) != static_cast<ssize_t>(sizeof message)) ::_exit(3);
        }
    }
    ::close(ack[1]);
    int message[2];
    if (wait_for_one && ::read(ack[0], message, sizeof message) == static_cast<ssize_t>(sizeof message)) {
        told.emplace_back(message[0], message[1]);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(1000, 25000)(pick)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself: " << status;
    while (::read(ack[0], message, sizeof message) == static_cast<ssize_t>(sizeof message)) {
        told.emplace_back(message[0], message[1]);
    }
    ::close(ack[0]);
    return told;
}

TEST(SaveCrashTest, EveryAcknowledgedSaveSurvivesAKillAtAnyMoment) {
    constexpr int kTrials = 200;
    const fs::path file = scratchFile("crash.db");
    std::mt19937 pick(20261227u);
    // What the children acknowledged, by slot: the last stamp saved.
    std::map<int, int> acknowledged;
    int stamp = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        const auto told = saveUntilKilled(file, stamp + 1, trial % 20 == 0, pick, [](DiskGame& saver, int n) {
            const int slot = n % 3;
            saver.fill(slot, n);
            return saver.DS->AllSave() ? slot : -1;
        });
        for (const auto& [slot, saved] : told) {
            acknowledged[slot] = saved;
            stamp = std::max(stamp, saved);
        }
        stamp += 1000;  // later children never reuse a stamp

        auto opened = engine::SqliteStore::open(file);
        ASSERT_TRUE(opened.store) << opened.error;
        const engine::KeyValueStore& store = *opened.store;
        for (const auto& [slot, saved] : acknowledged) {
            SlotState state;
            ASSERT_TRUE(readSlotState(store.getText("DATAKEY" + std::to_string(slot), ""), state))
                << "trial " << trial << ", slot " << slot;
            EXPECT_GE(state.gold, saved) << "trial " << trial << ", slot " << slot;
            for (int id = 0; id < 10; ++id) {
                const auto record = readCharacterRecord(store.getText(*DataSave::charaKey(slot, id), ""));
                ASSERT_TRUE(record.has_value())
                    << "trial " << trial << ", slot " << slot << ", record " << id;
                EXPECT_GE(record->EXP, saved) << "trial " << trial << ", slot " << slot << ", record " << id;
            }
        }
    }
    // And the game itself loads every acknowledged slot.
    DiskGame checker(file);
    for (const auto& [slot, saved] : acknowledged) {
        checker.DS->Load(slot);
        EXPECT_GE(checker.DO->gold, saved);
        EXPECT_EQ(checker.CO->getCharacterNum(), 10);
    }
    EXPECT_GE(acknowledged.size(), 1u);
}

// The stamp a stored slot carries: its gold, which every record's EXP must
// match; -1 for a slot never stored. Fails the test on a mixed slot.
int consistentStamp(const engine::KeyValueStore& store, int trial) {
    const std::string state_text = store.getText("DATAKEY0", "");
    int stamp = -1;
    if (!state_text.empty()) {
        SlotState state;
        EXPECT_TRUE(readSlotState(state_text, state)) << "trial " << trial;
        stamp = state.gold;
    }
    for (int id = 0; id < 10; ++id) {
        const std::string text = store.getText(*DataSave::charaKey(0, id), "");
        if (stamp < 0) {
            EXPECT_TRUE(text.empty()) << "trial " << trial << ": record " << id << " without its slot";
            continue;
        }
        const auto record = readCharacterRecord(text);
        EXPECT_TRUE(record.has_value()) << "trial " << trial << ", record " << id;
        if (record) {
            EXPECT_EQ(record->EXP, stamp) << "trial " << trial << ", record " << id << ": a mixed slot";
        }
    }
    return stamp;
}

TEST(SaveCrashTest, ADownloadKilledAtAnyMomentLeavesTheSlotAllOldOrAllNew) {
    constexpr int kTrials = 200;
    const fs::path file = scratchFile("download.db");
    std::mt19937 pick(20261228u);
    int acknowledged = -1;
    int stamp = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        const auto told = saveUntilKilled(file, stamp + 1, trial % 20 == 0, pick, [](DiskGame& importer, int n) {
            // A downloaded text: the slot state and ten records, all stamped n.
            importer.fill(0, n);
            std::vector<std::string> records;
            for (int id = 0; id < DataConst::max_player_num; ++id)
                records.push_back(importer.CO->getCharacterSave(id).toJson());
            return importer.DS->applySaveText(joinSaveText(importer.DS->SaveDataOut(), records)) ? 0 : -1;
        });
        for (const auto& entry : told) acknowledged = std::max(acknowledged, entry.second);
        stamp = std::max(stamp, acknowledged) + 1000;

        auto opened = engine::SqliteStore::open(file);
        ASSERT_TRUE(opened.store) << opened.error;
        const int stored = consistentStamp(*opened.store, trial);
        EXPECT_GE(stored, acknowledged) << "trial " << trial << ": an acknowledged download was lost";
    }
    EXPECT_GE(acknowledged, 1);
}

}  // namespace

/*
 * Checks the modes of the common list that mostly explain or play something: opened jobs (8), the
 * sound test (13) and the status help (15). Expected texts are read from the same job and common
 * tables in both languages, with a few written out to pin the table's own content. The sound test
 * is also followed into the sound manager, to see that listening starts a track once and that
 * closing the list leaves it playing. The last test compares text sizes and fitting with the row
 * template.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "core/SoundManagerScript.h"
#include "tables/rules/DataCommon.h"
#include "tables/rules/DataJob.h"
#include "tests/screens/CommonListFixture.h"

namespace {

constexpr int kJobs = 8;
constexpr int kSoundTest = 13;
constexpr int kStatusHelp = 15;

class CommonListReferenceTest : public CommonListTest {
protected:
    // Collects keys from the page now shown through to the last, and leaves the list on that last
    // page. A position in the result is also a row index only when the whole list fits on one
    // page.
    std::vector<std::string> allKeys() {
        std::vector<std::string> keys;
        for (;;) {
            for (const std::string& key : shownKeys()) keys.push_back(key);
            if (!frameShows("NextPageButton") || !pressFrame("NextPageButton")) return keys;
        }
    }
    int musicStarts(int clip) const {
        int n = 0;
        // Each comparison counts as 0 or 1, so the sum is the number of times this clip was
        // started from the music bank. Effects and other tracks add nothing.
        for (const engine::PlayedSound& sound : game.sounds()) n += sound.clip.bank == "bgm" && sound.clip.index == clip;
        return n;
    }
};

TEST_F(CommonListReferenceTest, OpenedJobsAreListedInJobOrderWithTheirSkills) {
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        restart();
        enterSlot(language);
        // Each entry pairs a job number with 1 for opened. The slot has to hold them before the
        // list opens, since the rows are built from it.
        state().open_job_list = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}};
        open("ListBase");
        openList(kJobs);
        ASSERT_EQ(shownKeys(), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
        for (int job = 0; job < 5; ++job) {
            SCOPED_TRACE(job);
            // Three tables feed one row: the job's own record gives title, SP, description and
            // picture, and the two skill records give the bracketed name and text of "Text2" and
            // "Text8".
            const JobRecord row = DataJob::getJobData(language, job);
            const JobRecord skill = DataJob::getSkillData(language, job);
            const JobRecord party = DataJob::getPartySkillData(language, job);
            EXPECT_EQ(rowText(job, "Text99"), row[2]);
            EXPECT_EQ(rowText(job, "Text0"), "");
            EXPECT_EQ(rowText(job, "Text2"), label(3, 54, language) + "[" + skill[2] + "]" + skill[3]);
            EXPECT_EQ(rowText(job, "Text3"), "SP:" + row[13]);
            EXPECT_EQ(rowText(job, "Text4"), row[10]);
            EXPECT_EQ(rowText(job, "Text8"), label(3, 48, language) + "[" + party[2] + "]" + party[3]);
            EXPECT_FALSE(game.visible(rowPath(job) + "/Button0"));
            EXPECT_EQ(rowText(job, "Button0"), "");
            EXPECT_EQ(rowPicture(job), (engine::Sprite{"Chara1", std::stoi(row[1])}));
        }
    }
    // A job opened later takes its number's place; a key that names no job is passed over.
    restart();
    enterSlot();
    // Job 10 is written before job 3, and 99 and -4 name no job. The list must sort by number and
    // skip the last two, so job 10 ends up in row 3, which the last check reads.
    state().open_job_list = {{0, 1}, {1, 1}, {10, 1}, {3, 1}, {99, 1}, {-4, 1}};
    open("ListBase");
    openList(kJobs);
    EXPECT_EQ(shownKeys(), (std::vector<std::string>{"0", "1", "3", "10"}));
    EXPECT_EQ(rowText(3, "Text99"), "装甲兵");
}

TEST_F(CommonListReferenceTest, TheStatusHelpHasItsThirteenEntriesInEitherLanguage) {
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        restart();
        enterBase(language);
        openList(kStatusHelp);
        std::vector<std::string> expected;
        for (int entry = 0; entry < 13; ++entry) expected.push_back(std::to_string(entry));
        ASSERT_EQ(shownKeys(), expected);
        for (int entry = 0; entry < 13; ++entry) {
            // The help texts are group 2 of the common table, and the entry number is both the
            // row's key and its index. Columns 3, 4 and 5 go to "Text4", "Text5" and "Text8".
            const CommonRecord help = DataCommon::getCommonData(language, 2, entry);
            EXPECT_EQ(rowText(entry, "Text4"), help[3]);
            EXPECT_EQ(rowText(entry, "Text5"), help[4]);
            EXPECT_EQ(rowText(entry, "Text8"), help[5]);
            EXPECT_EQ(rowText(entry, "Text0"), "");
            EXPECT_FALSE(game.visible(rowPath(entry) + "/Button0"));
        }
        EXPECT_EQ(rowText(0, "Text4"), language == 0 ? "ステータス" : "Status");
    }
}

TEST_F(CommonListReferenceTest, TheSoundTestListsTheFlaggedMusicWithTagsInEnglish) {
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        restart();
        enterBase(language);
        openList(kSoundTest);
        const std::vector<std::string> keys = allKeys();
        // 29 rows fit on the first page, so the list has not turned and an index into these keys
        // can be used as a row index further down.
        EXPECT_EQ(keys.size(), 29u);
        for (const char* unlisted : {"12", "16", "19", "29", "30", "32", "35", "36"}) {
            EXPECT_EQ(std::count(keys.begin(), keys.end(), unlisted), 0) << unlisted;
        }
        EXPECT_EQ(std::count(keys.begin(), keys.end(), "31"), 1);
        EXPECT_EQ(rowText(0, "Text4"), language == 0 ? "タイトル" : "Title");
        EXPECT_EQ(rowText(0, "Button0"), language == 0 ? "聴く" : "Listen");
        EXPECT_TRUE(game.visible(rowPath(0) + "/Button0"));
        EXPECT_EQ(rowPicture(0), (engine::Sprite{"Common", 3}));
        // Of the three rows tagged "Stage11", the night music alone.
        const auto night = std::find(keys.begin(), keys.end(), "31") - keys.begin();
        EXPECT_EQ(rowText(static_cast<int>(night), "Text4"), language == 0 ? "夜" : "Stage11");
    }
}

TEST_F(CommonListReferenceTest, ListeningPlaysTheRowsMusicAndLeavesItPlaying) {
    enterBase();
    openList(kSoundTest);
    // Row 5 is the inn's music, number 5.
    ASSERT_EQ(rowText(5, "Key"), "5");
    EXPECT_FALSE(game.pressable(rowPath(5) + "/Button0"));  // below the view until scrolled to
    scrollTo(5);
    ASSERT_TRUE(pressRow(5, "Button0"));
    EXPECT_EQ(musicStarts(5), 1);
    EXPECT_EQ(lastMusic(), 5);
    // The second press asks for the track that is already running. The count of starts must stay
    // at 1, or the music would jump back to its beginning.
    ASSERT_TRUE(pressRow(5, "Button0"));
    EXPECT_EQ(musicStarts(5), 1);  // already playing: not started again
    ASSERT_TRUE(pressFrame("CloseButton"));
    // Ten steps pass after the close, so a stop that came a little later than the close itself
    // would be noticed too.
    game.step(10);
    EXPECT_TRUE(SoundManagerScript::Instance()->BGMsource->isPlaying());
    EXPECT_EQ(lastMusic(), 5);
}

// The texts of a mode with a size of its own take that size; "Text4",
// "Text5" and "Text8" still fit, "Text0" keeps the template's fitting, the
// others do not fit. Modes without a size let every text fit.
TEST_F(CommonListReferenceTest, ModesWithATextSizeOfTheirOwnSizeTheirRows) {
    enterBase();
    // Debug play is needed for the second half: a new slot has no area record, so without it mode
    // 0 would have no row 0 to measure.
    state().isDebug = true;
    openList(kSoundTest);
    // A fresh copy tells whether the template fits "Text0". The value is read before the copy is
    // destroyed, and the loop compares the filled row with it.
    engine::GameObject* fresh = game.game().instantiate(rows().rowTemplate, *game.object(kPanel));
    const bool template_fit = fresh->findChild("Text0")->getComponent<engine::Text>()->bestFit;
    game.game().destroy(*fresh);
    for (const char* child : {"Text99", "Text0", "Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8"}) {
        SCOPED_TRACE(child);
        const engine::Text* text = rowTextBox(0, child);
        const std::string name = child;
        // All ten texts take the size 13 in this mode, whether or not they also fit their box.
        EXPECT_EQ(text->fontSize, 13);
        const bool fits = name == "Text4" || name == "Text5" || name == "Text8";
        EXPECT_EQ(text->bestFit, name == "Text0" ? template_fit : fits);
    }
    ASSERT_TRUE(pressFrame("CloseButton"));
    // Mode 0 has no text size of its own, so each of the same ten texts must fit its box here,
    // including those that did not in the sound test.
    openList(0);
    for (const char* child : {"Text99", "Text0", "Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8"}) {
        EXPECT_TRUE(rowTextBox(0, child)->bestFit) << child;
    }
}

}  // namespace

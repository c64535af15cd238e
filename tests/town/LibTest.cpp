/*
 * Checks the library: its captions in both languages, when the music book is on the shelf, the
 * story panel, and the list each book opens. The history book works a panel inside the scene,
 * while the others open the shared CommonList scene over it and differ only in the mode number
 * they leave in TempObject. count_list is set before the scene is opened, as it decides whether
 * the music book shows.
 */
#include "tests/town/TownFixture.h"
#include "town/Lib.h"

namespace {

using LibTest = TownTest;

// Pairs a button under Canvas with its entry in label group 8. The entries are written out because
// they are not consecutive: 5 and 8 belong to no book here.
struct Book {
    const char* name;
    int label;
};
constexpr Book kBooks[] = {
    {"BookHistory", 1}, {"BookArea", 2},   {"BookEnemy", 3}, {"BookWeapon", 4},
    {"BookMagic", 6},   {"BookJob", 7},    {"BookSound", 9}, {"BookStatus", 10},
    {"BookHead", 11},   {"BookArmor", 12}, {"BookLeg", 13},  {"BookItem", 14},
};

TEST_F(LibTest, TheLibraryGreetsAndCaptionsItsShelfInEitherLanguage) {
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        restart();
        enterSlot(language);
        // Key 3 puts the music book on the shelf, so that all twelve captions can be read.
        state().count_list[3] = 1;
        const int flushes = memoryStore().flushCount();
        open("Lib");
        EXPECT_EQ(lastMusic(), 9);
        EXPECT_EQ(game.text("Canvas/TopPanel/Title"), label(5, 14, language));
        EXPECT_EQ(game.text("Canvas/BottomPanel/Comment"), comment(5, 0, language) + comment(5, 1, language));
        EXPECT_EQ(game.text("Canvas/NextButton"), label(2, 11, language));
        for (const Book& book : kBooks) {
            EXPECT_EQ(game.text(std::string("Canvas/") + book.name), label(8, book.label, language))
                << book.name;
        }
        // The story text is already in place although the panel has not been opened.
        EXPECT_EQ(game.text("Canvas/TextPanel/Text"), comment(5, 4, language));
        EXPECT_EQ(memoryStore().flushCount(), flushes);
    }
    // The loop ends in language 1. This one caption is compared with a literal, since the checks
    // above only compare the screen with the label table.
    EXPECT_EQ(game.text("Canvas/BookEnemy"), "Enemy Report");
}

TEST_F(LibTest, TheMusicBookStandsOnTheShelfOnlyAfterTheGradeThreeReward) {
    enterSlot();
    // Keys 1 and 2 are there to show that other entries do not bring out the music book.
    state().count_list[1] = 1;
    state().count_list[2] = 1;
    open("Lib");
    EXPECT_FALSE(game.visible("Canvas/BookSound"));
    // Its neighbour stays visible, so only the one book is held back and not the shelf.
    EXPECT_TRUE(game.visible("Canvas/BookStatus"));
    state().count_list[3] = 0;  // the key counts, whatever its value
    open("Lib");
    EXPECT_TRUE(game.visible("Canvas/BookSound"));
}

TEST_F(LibTest, TheHistoryBookTogglesTheStoryPanel) {
    enter("Lib");
    EXPECT_FALSE(game.visible("Canvas/TextPanel"));
    ASSERT_TRUE(game.press("Canvas/BookHistory"));
    EXPECT_TRUE(game.visible("Canvas/TextPanel"));
    ASSERT_TRUE(game.press("Canvas/TextPanel/CloseButton"));
    EXPECT_FALSE(game.visible("Canvas/TextPanel"));
    ASSERT_TRUE(game.press("Canvas/BookHistory"));
    // The panel is open at this point, so calling openTextPanel closes it: the method toggles,
    // whatever its name suggests.
    game.game().find<Lib>()->openTextPanel();
    EXPECT_FALSE(game.visible("Canvas/TextPanel"));
}

TEST_F(LibTest, EachBookOpensTheGenericListInItsMode) {
    // The modes follow neither the shelf nor the label numbers, so each is written out.
    // BookHistory is absent because it opens no list.
    const std::pair<const char*, int> modes[] = {{"BookArea", 0},   {"BookEnemy", 1},  {"BookWeapon", 2},
                                                 {"BookMagic", 3},  {"BookHead", 4},   {"BookArmor", 5},
                                                 {"BookLeg", 6},    {"BookItem", 7},   {"BookJob", 8},
                                                 {"BookSound", 13}, {"BookStatus", 15}};
    enterSlot();
    state().count_list[3] = 1;
    open("Lib");
    // Fetched once and reused for every book, so the object has to outlive each opening and
    // closing of the list.
    TempObject* live = game.game().find<TempObject>();
    for (const auto& [book, mode] : modes) {
        SCOPED_TRACE(book);
        ASSERT_TRUE(game.press(std::string("Canvas/") + book));
        game.step();
        EXPECT_TRUE(game.game().isLoaded("CommonList"));
        EXPECT_EQ(live->common_list_status_id, mode);
        // The list is removed directly instead of through its close button, and the step lets the
        // removal take effect. The ASSERT after it stops the test if a list stays open, since the
        // next book would then be pressed beneath it.
        game.game().find<SceneCotrol>()->deleteCommonList();
        game.step();
        ASSERT_FALSE(game.game().isLoaded("CommonList"));
    }
    // The lists open on top of the library, so after eleven of them the current scene is still
    // Lib.
    EXPECT_EQ(currentScene(), "Lib");
}

}  // namespace

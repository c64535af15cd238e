/*
 * Tests the buttons, logs and camera of a running stage. Options are set through the shared DO, TO
 * and DSYS objects before startStage, which applies them to the stage and its members. Tests then
 * press controls by their canvas path or call the stage directly, and step the game where a result
 * needs a frame. They check the label shown, the stored option and the members' own flags
 * separately, since these can differ, as with a stored speed that no button offers.
 */
#include "tests/adventure/StageFixture.h"

#include "tables/text/DataName.h"

namespace {

using stage_test::Member;
using stage_test::StageTest;

class GameStageControlsTest : public StageTest {
protected:
    // Runs in the constructor so that the quiet setup is in place before a test body calls
    // startStage.
    GameStageControlsTest() { quietStage(); }
    // Gives the walking direction of the four members by id: -1 is left, 0 standing and 1 right.
    // It needs a full party of four.
    std::vector<int> moveModes() {
        std::vector<int> modes;
        for (int id = 0; id < 4; ++id) modes.push_back(member(id)->move_mode);
        return modes;
    }
    // The step after each pointer event lets the stage handle the press before the release
    // arrives. With release set to false the finger stays down, and lifting it is left to the
    // caller.
    void pressAndRelease(const std::string& path, bool release = true) {
        game.pointerDown(centreOf(path));
        game.step();
        if (!release) return;
        game.pointerUp(centreOf(path));
        game.step();
    }
    bool arrows(bool left, bool right) {
        return game.visible("Canvas/LeftMove") == left && game.visible("Canvas/RightMove") == right;
    }
};

TEST_F(GameStageControlsTest, TheBottomLogKeepsTheLastFiveLines) {
    GameStage& s = startStage();
    for (const char* line : {"a", "b", "c", "d", "e", "f"}) s.setComment(line, 0, 0.0f);
    EXPECT_EQ(bottomLog(), "b\nc\nd\ne\nf");
    EXPECT_EQ(s.comment_list.size(), 5u);
    // At position 3 an empty text neither enters the log nor opens a balloon.
    s.setComment("", 3, 1.0f);
    EXPECT_EQ(bottomLog(), "b\nc\nd\ne\nf");
    EXPECT_FALSE(game.visible("Canvas/LeftComment"));
    EXPECT_FALSE(game.visible("Canvas/RightComment"));
}

TEST_F(GameStageControlsTest, AnEmptyFirstLineAddsNoLineBreak) {
    GameStage& s = startStage();
    // At position 0 the empty text does take one of the five places. After six calls the list
    // holds it and b to e, so a has dropped out and b is the first line shown.
    for (const char* line : {"a", "", "b", "c", "d", "e"}) s.setComment(line, 0, 0.0f);
    EXPECT_EQ(bottomLog(), "b\nc\nd\ne");
}

TEST_F(GameStageControlsTest, BalloonsShowForTheirTimeAndANewMessageRestartsIt) {
    GameStage& s = startStage();
    // A negative time stands for the default of five seconds.
    s.setComment("one", 1, -1.0f);
    EXPECT_EQ(s.left_commnet_life, 5.0f);
    game.advance(1.0f);
    s.setComment("two", 1, 5.0f);
    EXPECT_EQ(leftBalloon(), "two");
    // 5.9 seconds after the first message but only 4.9 after the second, so the balloon is still
    // open only because the second restarted the time.
    game.advance(4.9f);
    EXPECT_TRUE(game.visible("Canvas/LeftComment"));
    game.advance(0.2f);
    EXPECT_FALSE(game.visible("Canvas/LeftComment"));

    // A time of zero keeps the balloon open until another message replaces it and brings its own
    // time.
    s.setComment("stays", 2, 0.0f);
    game.advance(30.0f);
    EXPECT_TRUE(game.visible("Canvas/RightComment"));
    EXPECT_EQ(rightBalloon(), "stays");
    s.setRightComment("readout", 1.0f);
    game.advance(1.1f);
    EXPECT_FALSE(game.visible("Canvas/RightComment"));
}

TEST_F(GameStageControlsTest, TheTranscriptsKeepOnlyTheLatestLines) {
    GameStage& s = startStage();
    for (int k = 0; k < 450; ++k) s.setComment(std::to_string(k), 0, 0.0f);
    // Each line is stored with a line break before it, so 200 breaks mean 200 lines. Of the 450
    // written, 250 to 449 remain.
    EXPECT_EQ(std::count(s.bottomCommentLog.begin(), s.bottomCommentLog.end(), '\n'), 200);
    EXPECT_EQ(s.bottomCommentLog.substr(0, 5), "\n250\n");
    EXPECT_EQ(s.bottomCommentLog.substr(s.bottomCommentLog.size() - 4), "\n449");
}

TEST_F(GameStageControlsTest, TheSpeedButtonStepsThroughTheFourSpeeds) {
    // Rune 25 makes the speed button available. Without it the button is hidden and could not be
    // pressed.
    DO->rune_list = {{25, 1}};
    startStage();
    EXPECT_EQ(game.text("Canvas/SpeedButton"), "X1.0");
    for (const auto& [shown, speed] :
         {std::pair{"X1.2", 1.2f}, {"X1.5", 1.5f}, {"X2.0", 2.0f}, {"X1.0", 1.0f}}) {
        ASSERT_TRUE(game.press("Canvas/SpeedButton"));
        EXPECT_EQ(game.text("Canvas/SpeedButton"), shown);
        EXPECT_EQ(DO->game_speed, speed);
        EXPECT_EQ(game.game().timeScale(), speed);
    }
}

TEST_F(GameStageControlsTest, AnUnknownStoredSpeedShowsOneAndTheNextPressGivesOne) {
    DO->rune_list = {{25, 1}};
    // Not one of the four speeds. The label falls back to X1.0 while the stage really runs at 1.3,
    // and the next press goes to 1.0 and not on to 1.2.
    DO->game_speed = 1.3f;
    startStage();
    EXPECT_EQ(game.text("Canvas/SpeedButton"), "X1.0");
    EXPECT_EQ(game.game().timeScale(), 1.3f);
    ASSERT_TRUE(game.press("Canvas/SpeedButton"));
    EXPECT_EQ(DO->game_speed, 1.0f);
    EXPECT_EQ(game.text("Canvas/SpeedButton"), "X1.0");
}

TEST_F(GameStageControlsTest, WithoutTheTimerRuneTheButtonIsHiddenButTheStoredSpeedRuns) {
    DO->game_speed = 2.0f;
    GameStage& s = startStage();
    EXPECT_FALSE(game.visible("Canvas/SpeedButton"));
    EXPECT_EQ(game.game().timeScale(), 2.0f);
    game.step(15);  // half a second of real time is a second of the stage's clocks
    EXPECT_NEAR(s.enemy_sporn_time, 1.0f, 1e-5f);
}

TEST_F(GameStageControlsTest, AutoModesTurnTheWalkingPartyAndReleasesOnlyStopItInManual) {
    DO->isAUTO_MODE = 0;
    startStage();
    EXPECT_EQ(moveModes(), (std::vector<int>{0, 0, 0, 0}));
    // Manual: press walks, release stops, the arrow shows only while walking.
    pressAndRelease("Canvas/LeftMoveControl", false);
    EXPECT_EQ(moveModes(), (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_TRUE(arrows(true, false));
    game.pointerUp(centreOf("Canvas/LeftMoveControl"));
    game.step();
    EXPECT_EQ(moveModes(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(arrows(false, false));

    // Near: choosing it turns a party walking left to the right.
    pressAndRelease("Canvas/LeftMoveControl", false);
    // The finger is still down on the left control, so choosing the mode has to override a walk in
    // progress.
    ASSERT_TRUE(game.press("Canvas/UnderPanel/AUTOButton2"));
    EXPECT_EQ(DO->isAUTO_MODE, 2);
    EXPECT_EQ(moveModes(), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_TRUE(arrows(false, true));
    EXPECT_EQ(game.text("Canvas/UnderPanel/AUTOButton2"), "近敵\nON");
    EXPECT_EQ(game.text("Canvas/UnderPanel/AUTOButton0"), "手動\nOFF");
    // With no enemy to face the members look for the goal on every frame:
    // a touch to the left is turned back before the release.
    pressAndRelease("Canvas/LeftMoveControl");
    EXPECT_EQ(moveModes(), (std::vector<int>{1, 1, 1, 1}));

    // Automatic: nobody turns by himself, so a touch turns the party and the
    // release leaves it walking that way.
    ASSERT_TRUE(game.press("Canvas/UnderPanel/AUTOButton1"));
    EXPECT_EQ(moveModes(), (std::vector<int>{1, 1, 1, 1}));
    pressAndRelease("Canvas/LeftMoveControl");
    EXPECT_EQ(moveModes(), (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_TRUE(arrows(true, false));
}

TEST_F(GameStageControlsTest, AStoredModeOutsideTheFourShowsEveryButtonOffAndLeavesThePartyAsItIs) {
    DO->isAUTO_MODE = 7;
    startStage();
    for (int k = 0; k < 4; ++k) {
        const std::string shown = game.text("Canvas/UnderPanel/AUTOButton" + std::to_string(k));
        // The label is the mode's name, a line break and the state, so its last three characters
        // tell whether it is off.
        EXPECT_EQ(shown.substr(shown.size() - 3), "OFF") << k;
    }
    EXPECT_EQ(moveModes(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(DO->isAUTO_MODE, 7);
}

TEST_F(GameStageControlsTest, AStoredModeAboveZeroStartsThePartyWalking) {
    DO->isAUTO_MODE = 3;
    GameStage& s = startStage();
    EXPECT_EQ(moveModes(), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_TRUE(s.isRightTouch);
    EXPECT_EQ(game.text("Canvas/UnderPanel/AUTOButton3"), "ボス\nON");
}

TEST_F(GameStageControlsTest, ThePartyWideAttackSwitchTurnsEveryFighterAndEndsSwingsKeepingCharges) {
    startStage();
    for (int id = 0; id < 4; ++id) {
        member(id)->chara.onAttack = true;
        member(id)->chara.attack_speed = 0.7f;
    }
    // The party-wide switch also reaches a fallen member, whereas a member's own button skips him.
    member(3)->isDefeat = true;
    ASSERT_TRUE(game.press("Canvas/UnderPanel/AttackButton"));
    EXPECT_EQ(game.text("Canvas/UnderPanel/AttackButton"), "全ON");
    EXPECT_TRUE(DO->isAttack);
    for (int id = 0; id < 4; ++id) EXPECT_TRUE(member(id)->chara.isAttack) << id;
    ASSERT_TRUE(game.press("Canvas/UnderPanel/AttackButton"));
    EXPECT_EQ(game.text("Canvas/UnderPanel/AttackButton"), "全OFF");
    for (int id = 0; id < 4; ++id) {
        EXPECT_FALSE(member(id)->chara.isAttack) << id;
        // Switching off ends a swing under way, but the charge of 0.7 stays and is not lost.
        EXPECT_FALSE(member(id)->chara.onAttack) << id;
        EXPECT_EQ(member(id)->chara.attack_speed, 0.7f) << id;
    }
}

TEST_F(GameStageControlsTest, StoredSwitchesThatAreOnAreAppliedAtTheStart) {
    DO->isAttack = true;
    DO->isMagic = true;
    std::vector<Member> party = stage_test::fourFighters();
    // Only member 1 has a spell, so the stored magic switch must turn on his magic and nobody
    // else's.
    party[1].magic = 1;
    setParty(party);
    startStage();
    EXPECT_TRUE(DO->isAttack);
    EXPECT_TRUE(DO->isMagic);
    EXPECT_EQ(game.text("Canvas/UnderPanel/MagicButton"), "全ON");
    EXPECT_TRUE(member(0)->chara.isAttack);
    EXPECT_TRUE(member(1)->chara.isMagic);
    EXPECT_FALSE(member(0)->chara.isMagic);
}

TEST_F(GameStageControlsTest, MagicSwitchesSkipFightersWithoutASpellButTheirOwnButtonWorks) {
    std::vector<Member> party = stage_test::fourFighters();
    party[1].magic = 1;
    setParty(party);
    startStage();
    member(1)->chara.onAttack = true;
    member(1)->chara.magic_speed = 0.4f;
    ASSERT_TRUE(game.press("Canvas/UnderPanel/MagicButton"));
    EXPECT_TRUE(member(1)->chara.isMagic);
    // Turning magic on ends the attack swing that was under way.
    EXPECT_FALSE(member(1)->chara.onAttack);
    EXPECT_FALSE(member(0)->chara.isMagic);
    member(1)->chara.onMagic = true;
    ASSERT_TRUE(game.press("Canvas/UnderPanel/MagicButton"));
    EXPECT_FALSE(member(1)->chara.isMagic);
    EXPECT_FALSE(member(1)->chara.onMagic);
    EXPECT_EQ(member(1)->chara.magic_speed, 0.4f);

    // Member 0 has no spell and was skipped by the party-wide button. His own button switches him
    // all the same and leaves the party-wide setting off.
    ASSERT_TRUE(game.press("Canvas/Card0/AttackPanel/MagicButton"));
    EXPECT_TRUE(member(0)->chara.isMagic);
    EXPECT_FALSE(DO->isMagic);
    game.step();
    EXPECT_EQ(game.text("Canvas/Card0/AttackPanel/MagicButton"), "ON");
}

TEST_F(GameStageControlsTest, AMembersOwnAttackButtonSkipsEmptySlotsAndFallenMembers) {
    std::vector<Member> party = stage_test::fourFighters();
    party.pop_back();
    setParty(party);
    GameStage& s = startStage();
    ASSERT_TRUE(game.press("Canvas/Card1/AttackPanel/AttackButton"));
    EXPECT_TRUE(member(1)->chara.isAttack);
    member(2)->isDefeat = true;
    ASSERT_TRUE(game.press("Canvas/Card2/AttackPanel/AttackButton"));
    EXPECT_FALSE(member(2)->chara.isAttack);
    // Place 3 is empty, and 9 and -1 lie outside the party. These calls must do nothing, neither
    // to another member nor to the party-wide setting.
    s.setSoloAttack(3);
    s.setSoloAttack(9);
    s.setSoloMagic(-1);
    EXPECT_FALSE(member(0)->chara.isAttack);
    EXPECT_FALSE(DO->isAttack);
}

TEST_F(GameStageControlsTest, AllSpecialsFiresEveryCardThatMayAndShowsEndWhenAllAreSpent) {
    GameStage& s = startStage();
    // Member 2 has already spent his special and member 3 has no hit points, so the button may
    // fire only for members 0 and 1.
    member(2)->chara.isSPEND = true;
    member(3)->chara.HP = 0;
    ASSERT_TRUE(game.press("Canvas/UnderPanel/SPButton"));
    // The members count their specials down from the frame they were fired in.
    EXPECT_NEAR(member(0)->chara.spTime, member(0)->chara.spTimeMax, 0.1f);
    EXPECT_NEAR(member(1)->chara.spTime, member(1)->chara.spTimeMax, 0.1f);
    EXPECT_EQ(member(2)->chara.spTime, 0.0f);
    EXPECT_EQ(member(3)->chara.spTime, 0.0f);
    EXPECT_EQ(game.text("Canvas/UnderPanel/SPButton/SPText"), "全ON");
    // END needs all four marked as spent. Member 3 could not fire, so until he is marked by hand
    // the label stays as it was.
    member(3)->chara.isSPEND = true;
    s.AllSPON();
    EXPECT_EQ(game.text("Canvas/UnderPanel/SPButton/SPText"), "END");
}

TEST_F(GameStageControlsTest, ZoomRunsFromOneToTenAndSizeOneIsNeverRemembered) {
    TO->orthographicSize = 9.0f;
    GameStage& s = startStage();
    ASSERT_TRUE(game.press("Canvas/UnderPanel/ZoomPanel/ZoomOutButton"));
    EXPECT_EQ(s.cameraObj->orthographicSize, 10.0f);
    EXPECT_EQ(game.text("Canvas/UnderPanel/ZoomPanel/ZoomText"), "10");
    ASSERT_TRUE(game.press("Canvas/UnderPanel/ZoomPanel/ZoomOutButton"));
    EXPECT_EQ(s.cameraObj->orthographicSize, 10.0f);
    EXPECT_EQ(TO->orthographicSize, 10.0f);

    s.cameraObj->orthographicSize = 2.0f;
    TO->orthographicSize = 2.0f;
    ASSERT_TRUE(game.press("Canvas/UnderPanel/ZoomPanel/ZoomInButton"));
    EXPECT_EQ(s.cameraObj->orthographicSize, 1.0f);
    // Size 1 is used by the camera but not remembered, so the stored size stays 2. The label is
    // not rewritten either and still shows the 10 from before.
    EXPECT_EQ(TO->orthographicSize, 2.0f);
    EXPECT_EQ(game.text("Canvas/UnderPanel/ZoomPanel/ZoomText"), "10");
    ASSERT_TRUE(game.press("Canvas/UnderPanel/ZoomPanel/ZoomInButton"));
    EXPECT_EQ(s.cameraObj->orthographicSize, 1.0f);
    ASSERT_TRUE(game.press("Canvas/UnderPanel/ZoomPanel/ZoomOutButton"));
    EXPECT_EQ(s.cameraObj->orthographicSize, 2.0f);
    EXPECT_EQ(game.text("Canvas/UnderPanel/ZoomPanel/ZoomText"), "2");
}

TEST_F(GameStageControlsTest, TheCameraSitsAtItsOffsetFromTheLeaderForEverySize) {
    const struct {
        float setting;
        float size;
        float height;  // camera y minus the leader's
    } cases[] = {
        {0.0f, 1.0f, -0.4f}, {0.0f, 2.0f, -0.6f}, {0.0f, 4.0f, -0.6f}, {0.0f, 10.0f, -0.6f},
        {1.0f, 1.0f, -0.5f}, {1.0f, 2.0f, -0.6f}, {1.0f, 3.0f, -0.7f}, {1.0f, 4.0f, -0.8f},
        {1.0f, 5.0f, 0.4f},  {1.0f, 10.0f, 0.4f},
    };
    for (const auto& c : cases) {
        DSYS->battle_camera_y = c.setting;
        // One size larger than wanted, so that Zoom(1) arrives at the tested size through the
        // normal zoom step.
        TO->orthographicSize = c.size + 1.0f;
        GameStage& s = startStage();
        game.advance(1.0f);  // the party has landed and stands
        s.Zoom(1);
        EXPECT_EQ(s.cameraObj->orthographicSize, c.size);
        // The camera's height is read a frame after the zoom, once the camera has followed the
        // leader at the new size.
        game.step();
        const float height = s.cameraObj->gameObject().position().y - leader().gameObject().position().y;
        EXPECT_NEAR(height, c.height, 1e-5f) << c.setting << " " << c.size;
    }
}

}  // namespace

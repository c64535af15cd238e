#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"

class DataObject;
class DataSave;
class DataSystem;
class TempObject;

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The castle: the king grants the adventurer grades. It reports the defeats,
// the next grade's threshold, the grade with its allowance, the next reward
// and (with town investment 9) how near a monster parade is; the report
// button raises one grade per press and hands out the one-time rewards.
// On a new game's first visit the king's opening speech takes the report's
// place, the story moves to step 1 and an empty purse gets 100 gold, in
// memory only: the town's start stores it. On the root of "Castle".
class Castle : public engine::Component {
public:
    engine::Weak<DataObject> DO;
    engine::Weak<TempObject> TO;
    engine::Weak<DataSave> DS;
    engine::Weak<DataSystem> DSYS;
    engine::GameObject* TopPanel = nullptr;
    engine::Text* Title = nullptr;
    engine::GameObject* ReportPanel = nullptr;
    engine::Text* DefeatLabel = nullptr;
    engine::Text* DefeatNum = nullptr;
    engine::Text* NextDefeatLabel = nullptr;
    engine::Text* NextDefeatNum = nullptr;
    engine::Text* CountLabel = nullptr;
    engine::Text* Count = nullptr;
    engine::Text* SaralyLabel = nullptr;
    engine::Text* Saraly = nullptr;
    engine::Text* NextRewardLabel = nullptr;
    engine::Text* NextReward = nullptr;
    engine::Text* MonPareLabel = nullptr;
    engine::Text* MonPare = nullptr;
    engine::GameObject* Report = nullptr;
    engine::Text* ReportText = nullptr;
    engine::GameObject* BottomPanel = nullptr;
    engine::Text* BottomPanelText = nullptr;
    // The dialogue group of every castle text.
    int comment_id = 2;
    int next_count = 0;
    int next_count_num = 0;
    // Set once the next grade lies above the highest the castle grants; never cleared.
    bool COUNT_MAX = false;
    engine::Text* NextButtonText = nullptr;
    // This visit shows the king's opening speech.
    bool isFIRST = false;
    engine::GameObject* KingPanel = nullptr;
    engine::Text* KingPanelText = nullptr;

    void start() override;

    // Refreshes the report panel from the grade and the defeats.
    void setDisplayItem();
    // Gives every one-time reward the grade has earned and not yet received;
    // their texts, joined by line breaks ("" when none).
    std::string setReward();
    // The report button: one grade up, saved at once, when the defeats reach
    // the threshold; nothing at the top grade.
    void promoteCount();
    void setComment(const std::string& comment);
    void addComment(const std::string& comment);

    static void describe(engine::TypeBuilder<Castle>& t);

private:
    int language() const;
    std::string kingSays(int entry) const;
    void bindScreen();
    void bindReportPanel(engine::GameObject& panel);
    // The monster-parade report line for the parade counter.
    std::string paradeLine(int monst_out) const;
};

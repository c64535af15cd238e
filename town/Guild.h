#pragma once

#include <array>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"

class CharacterImage;
class DataObject;
class DataSave;
class DataSystem;
class Player;
class TempObject;

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The adventurer guild: a party member picked on the member panel browses
// every job with what a change would mean for it and changes job, which
// takes off all its equipment. The three investment buttons open the
// generic list (scene data). On the root of "Guild".
class Guild : public engine::Component {
public:
    engine::Weak<DataObject> DO;
    engine::Weak<TempObject> TO;
    engine::Weak<DataSave> DS;
    engine::Weak<DataSystem> DSYS;
    // The receptionist's dialogue group.
    int comment_id = 22;
    // The roster id of the member whose jobs are shown; -1 for an empty slot.
    int player_id = -1;
    // The job the browser shows, 0 to 16.
    int current_job_id = 0;
    // The fighter pictures by job sprite, set in the scene data.
    engine::Weak<CharacterImage> playerImage;

    engine::GameObject* TopPanel = nullptr;
    engine::Text* Title = nullptr;
    engine::GameObject* JobChange = nullptr;
    engine::Text* JobChangeText = nullptr;
    engine::GameObject* JobInvest = nullptr;
    engine::Text* JobInvestText = nullptr;
    engine::GameObject* TownInvest = nullptr;
    engine::Text* TownInvestText = nullptr;
    engine::GameObject* AreaInvest = nullptr;
    engine::Text* AreaInvestText = nullptr;
    engine::GameObject* JobChangePanel = nullptr;
    // Member00 .. Member03 and their texts, by party slot.
    std::array<engine::GameObject*, 4> Members{};
    std::array<engine::Text*, 4> MemberTexts{};
    engine::Text* CloseButtonText = nullptr;
    engine::GameObject* JobSetPanel = nullptr;
    engine::Text* PlayerName = nullptr;
    engine::Text* PlayerLevel = nullptr;
    engine::Text* JobName = nullptr;
    engine::Text* JobNeed = nullptr;
    engine::Text* JobRemark = nullptr;
    engine::Text* JobLevelUp = nullptr;
    engine::Text* JobStatus = nullptr;
    engine::Image* JobImage = nullptr;
    engine::GameObject* JobSet = nullptr;
    engine::Text* JobSetText = nullptr;
    engine::GameObject* PreJob = nullptr;
    engine::GameObject* NextJob = nullptr;
    engine::GameObject* JobSetCloseButton = nullptr;
    engine::Text* JobSetCloseButtonText = nullptr;
    engine::GameObject* BottomPanel = nullptr;
    engine::Text* BottomPanelText = nullptr;
    engine::Text* NextButtonText = nullptr;

    void start() override;

    // Toggles the member panel (closing the job panel with it).
    void openJobChangePanel();
    // Picks the member of party slot sort_id and toggles the job panel for it.
    void jobChangeOpen(int sort_id);
    void openJobSetPanel();
    // Steps the browser: -1 the previous job, 1 the next, 0 the same; it never wraps.
    void setJobData(int next_mode);
    // Changes the member's job to the one shown, when the change is allowed.
    void jobChange();
    // Shows member button sort_id alone, or all four for -1; empty slots hide.
    void jobMemberOnOff(int sort_id);
    void setComment(const std::string& comment);

    static void describe(engine::TypeBuilder<Guild>& t);

private:
    int language() const;
    void bindScreen();
    void bindJobChangePanel(engine::GameObject& panel);
    void bindJobSetPanel(engine::GameObject& panel);
    Player* shownMember() const;
    void receptionistSays(int entry);
    // Whether the shown member may change to the shown job.
    bool jobChangeAllowed() const;
};

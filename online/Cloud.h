#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"
#include "online/CloudForms.h"

class Character;
enum class CloudLoadRemark;
class DataObject;
class DataSave;
class DataSystem;
class TempObject;

namespace engine {
class GameObject;
class InputField;
class Text;
}  // namespace engine

// The cloud world: registers the player in the online ranking under a cloud
// name, shows the two rankings, saves the open slot to the cloud and loads a
// cloud copy into it. Three panels (registration, cloud save, cloud load)
// open and close over the main buttons; every request goes to the game
// server as a form and is polled once a frame until it ends or 15 s of real
// time pass. Only the replies change the game state. On the root of "Cloud".
class Cloud : public engine::Component {
public:
    engine::Weak<DataObject> DO;
    engine::Weak<TempObject> TO;
    engine::Weak<DataSave> DS;
    engine::Weak<DataSystem> DSYS;
    // The hero's live sheet (roster id 0), built by the screen's start.
    Character* chara0 = nullptr;

    engine::GameObject* TopPanel = nullptr;
    engine::Text* Title = nullptr;
    engine::GameObject* BottomPanel = nullptr;
    engine::Text* BottomPanelText = nullptr;
    engine::Text* NextButtonText = nullptr;
    engine::Text* Cloud_ID = nullptr;
    engine::Text* Cloud_Name = nullptr;

    engine::GameObject* AddRankingPanel = nullptr;
    engine::Text* AddRankingPanelText = nullptr;
    engine::InputField* WWWUserNameInput = nullptr;
    engine::GameObject* OpenAddRanking = nullptr;
    engine::Text* OpenAddRankingText = nullptr;
    engine::GameObject* AddRanking = nullptr;
    engine::Text* AddRankingText = nullptr;
    engine::GameObject* CloseButton = nullptr;
    engine::Text* CloseButtonT = nullptr;
    engine::GameObject* Ranking = nullptr;
    engine::Text* RankingText = nullptr;
    engine::GameObject* Ranking1 = nullptr;
    engine::Text* Ranking1Text = nullptr;
    engine::GameObject* CloudSave = nullptr;
    engine::Text* CloudSaveT = nullptr;
    engine::GameObject* CloudLoad = nullptr;
    engine::Text* CloudLoadT = nullptr;

    engine::GameObject* PassOutPanel = nullptr;
    engine::Text* PassOutPanelText = nullptr;
    engine::Text* Save_Cloud_ID = nullptr;
    engine::Text* Save_Cloud_Name = nullptr;
    engine::Text* Save_Cloud_PASS = nullptr;
    engine::InputField* Save_Cloud_PASS_Input = nullptr;
    engine::GameObject* SaveCloudButton = nullptr;
    engine::Text* SaveCloudButtonT = nullptr;

    engine::GameObject* PassInputPanel = nullptr;
    engine::Text* PassInputPanelText = nullptr;
    engine::Text* Load_Cloud_ID = nullptr;
    engine::Text* Load_Cloud_Name = nullptr;
    engine::Text* Load_Cloud_PASS = nullptr;
    engine::InputField* Load_Cloud_ID_Input = nullptr;
    engine::InputField* Load_Cloud_Name_Input = nullptr;
    engine::InputField* Load_Cloud_PASS_Input = nullptr;
    engine::Text* Load_Cloud_YYYMMDD = nullptr;
    engine::Text* Load_Cloud_Cry = nullptr;
    engine::Text* Load_Cloud_Gold = nullptr;
    engine::GameObject* LoadCloudButton = nullptr;
    engine::Text* LoadCloudButtonT = nullptr;
    engine::GameObject* LoadYesButton = nullptr;
    engine::Text* LoadYesButtonT = nullptr;
    engine::GameObject* LoadNoButton = nullptr;
    engine::Text* LoadNoButtonT = nullptr;

    // Working fields of the requests; all start afresh with the scene.
    // An account request (create, update) is on its way: further ones are ignored.
    bool isLOCK = false;
    // -1 while the last request started has not failed, 1 after a failure.
    int error = -1;
    float timeoutsec = 15.0f;
    // The password typed for the last account request's save text.
    std::string input_pass;
    // The name sent with the last account request of this visit.
    std::string temp_user_name;
    // Presses of the load confirmation (0 or 1).
    int save_b_count = 0;
    // The whole reply of the last download.
    std::string get_data;

    void start() override;

    // --- the screen -------------------------------------------------------
    void openRankingPanel();
    void addRanking();
    void openPassOutPanel();
    void openPassInputPanel();
    void CloudYes();
    void CloudNo();
    void setComment(const std::string& comment);
    void defaultCommnetSet();
    // The main account line: "ID:" and the id, "Cloud name:" and the name.
    void setCloudName();
    void setCloudSaveDispInit();
    void setCloudLoadDispInit();

    // --- the requests -----------------------------------------------------
    // Builds the save text and sends it with the account request: mode 0 a
    // ranking registration, 1 a cloud save.
    void outSaveData(int mode);
    void sendData(const std::string& data_value, int mode);
    // The ranking of `mode` (0 adventurer points, 1 slime record).
    void dispRanking(int mode);
    void loadCloud();
    // Applies the downloaded copy and tells the server it was used.
    void loadDataUpdate();
    bool setSaveData();

    // Sends an account, data-send or load-update form and handles its reply.
    void POST(CloudRequest post, CloudPostMode mode);
    void POST2(CloudRequest post);
    void GET1(CloudRequest post);
    // Posts the form and polls it each frame; `handle` gets the reply text
    // once the request ends, "" after a failure or at the time-out. Only the
    // account requests (`account`) hold and release the lock.
    void WaitForRequest(const CloudRequest& post, bool account,
                        std::function<void(const std::string&)> handle);

    static void describe(engine::TypeBuilder<Cloud>& t);

private:
    int language() const;
    void bindScreen();
    void bindAddRankingPanel(engine::GameObject& panel);
    void bindPassOutPanel(engine::GameObject& panel);
    void bindPassInputPanel(engine::GameObject& panel);
    void fairySays(int entry);
    void says(int entry);
    void handlePostReply(const std::string& reply, const CloudRequest& post, CloudPostMode mode);
    // The last step of every accepted account reply: the name is taken over
    // (unless a request failed meanwhile), the slot saved and the account line
    // redrawn. False when the save failed (its comment is shown).
    bool takeOverName();
    void handleDownload(const std::string& reply);
    // Loads "Cloud" again after a load, so the roster and the texts are built
    // from what the store now holds; the fresh screen says `remark`.
    void reloadAfterLoad(CloudLoadRemark remark);
    void showLoadChoice(bool shown);
};

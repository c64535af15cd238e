// The Cloud screen's requests: building the forms from the slot, sending
// them, and what each reply does to the slot and to the screen.

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "battle/Character.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/FacilityScreen.h"
#include "core/FunctionScript.h"
#include "core/SceneCotrol.h"
#include "core/ScreenWidgets.h"
#include "core/TempObject.h"
#include "engine/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/scene/Game.h"
#include "engine/scene/Widgets.h"
#include "online/Cloud.h"
#include "online/CloudDownload.h"
#include "online/CloudReplies.h"
#include "tables/text/DataName.h"

namespace {

// Must equal kRankingMode in screens/CommonList.cpp, which picks the header with the asker's own
// rank by this number.
constexpr int kRankingListMode = 22;

// The value of the first field with this name, or "" when the form has none.
std::string fieldValue(const CloudRequest& request, std::string_view name) {
    for (const engine::FormField& field : request.fields) {
        if (field.name == name) return field.value;
    }
    return std::string();
}

std::string inputText(const engine::InputField* field) { return field ? field->text : std::string(); }

}  // namespace

// --- account requests -----------------------------------------------------------

void Cloud::outSaveData(int mode) {
    if (!DS || !TO) return;
    // The password is read once here and kept: sendData puts it in the form, and the reply to an
    // update stores the same text in DO.
    input_pass = inputText(Save_Cloud_PASS_Input);
    const std::string slot_json = DS->SaveDataOut();
    // The records go to the store as they are uploaded; a save that fails
    // sends nothing, so the cloud never holds what the slot does not.
    std::array<std::string, DataConst::max_player_num> records;
    {
        DataSave::Batch batch = DS->batch();
        records = TO->partyPlayerSaveInStatus();
        if (!batch.commit()) {
            setComment(fairySaveFailed(DO.get(), language()));
            return;
        }
    }
    // The party has no record to send, so the upload ends with a comment before any lock is taken.
    if (std::all_of(records.begin(), records.end(), [](const std::string& r) { return r.empty(); })) {
        says(23);
        return;
    }
    sendData(joinSaveText(slot_json, {records.begin(), records.end()}), mode);
}

void Cloud::sendData(const std::string& data_value, int mode) {
    // isLOCK lets one account request run at a time. It is set here and released either by a
    // refusal below or by WaitForRequest when the request ends, so any new early return after this
    // point has to release it too.
    if (isLOCK || !DO) return;
    isLOCK = true;
    error = -1;
    temp_user_name = inputText(WWWUserNameInput);
    // The form below reads job and level from DO, so they are refreshed first. Without chara0 the
    // values already in DO are sent.
    if (chara0) {
        DO->www_user_job_id = chara0->job_id;
        DO->www_user_level = chara0->LEVEL;
    }
    CloudAccountUpload upload;
    upload.user_name = temp_user_name;
    upload.user_password = input_pass;
    upload.point = FunctionScript::getADpoint(*DO);
    upload.point1 = DO->max_slime_defeat;
    upload.data = data_value;
    upload.data_user_level = DO->www_user_level;
    upload.data_job_id = DO->www_user_job_id;
    // A result other than 0 is the number of the comment to show. The request was never sent, so
    // nothing else would release the lock.
    if (const int refusal = cloudAccountRefusal(temp_user_name, input_pass, mode == 1)) {
        says(refusal);
        isLOCK = false;
        return;
    }
    POST(cloudAccountRequest(upload, DO->www_user_id), cloudAccountMode(DO->www_user_id));
}

void Cloud::POST(CloudRequest post, CloudPostMode mode) {
    // -1 means no failure has been seen since the last request went out; takeOverName takes the
    // name over only while it still holds.
    error = -1;
    // Only these two modes run under isLOCK. A data send or load-update that ends must not release
    // a lock it does not own.
    const bool account = mode == CloudPostMode::Create || mode == CloudPostMode::Update;
    // The form is captured by value because the reply arrives after this call has returned, and
    // the reply to an update builds the data send from it.
    WaitForRequest(post, account,
                   [this, post, mode](const std::string& reply) { handlePostReply(reply, post, mode); });
}

void Cloud::handlePostReply(const std::string& reply, const CloudRequest& post, CloudPostMode mode) {
    const PostReply read = readPostReply(reply, mode);
    if (read.outcome != PostOutcome::Accepted) {
        says(read.outcome == PostOutcome::NameInUse ? 2 : 5);
        error = 1;
        // The downloaded save was already applied to the slot before this request went out, so a
        // failed load-update still reloads the screen and reports the load as done.
        if (mode == CloudPostMode::LoadUpdate) reloadAfterLoad(CloudLoadRemark::Loaded);
        return;
    }
    switch (mode) {
        case CloudPostMode::Create:
            engine::Log::write("POST:mode=0/" + cloudLogPrefix(reply));
            if (DO) DO->www_user_id = read.user_id;
            says(3);
            // The name and the new id are stored before the update goes out.
            if (takeOverName()) addRanking();
            return;
        case CloudPostMode::Update:
            engine::Log::write("POST:mode=1");
            says(3);
            // The typed password replaces the stored one only after the server has accepted the
            // update, and the save inside takeOverName writes it. The save data follows as a
            // second request, and only if that save succeeded.
            if (DO) DO->www_user_password = input_pass;
            if (takeOverName()) POST(cloudDataSendRequest(post), CloudPostMode::DataSend);
            return;
        case CloudPostMode::DataSend:
            engine::Log::write("POST:mode=2");
            says(4);
            takeOverName();
            return;
        case CloudPostMode::LoadUpdate: {
            engine::Log::write("POST:mode=4");
            save_b_count = 0;
            showLoadChoice(false);
            // The load's name stays: the reply of the load-update takes nothing over.
            const bool saved = DS && DS->Save();
            // The screen reloads whether or not the save worked; only the remark differs.
            reloadAfterLoad(saved ? CloudLoadRemark::Loaded : CloudLoadRemark::SaveFailed);
            return;
        }
    }
}

// Returns whether the slot was saved, which the callers use to decide if the next request may go
// out. The save runs even when the name is not taken over, because the caller may already have put
// a new id or password into DO.
bool Cloud::takeOverName() {
    if (!DO) return true;
    // Another request that failed since this one went out keeps the name
    // from being taken over; what the reply did to the slot is saved anyway.
    if (error == -1 && !temp_user_name.empty()) {
        DO->www_user_name = temp_user_name;
        setShown(SaveCloudButton, false);
        setShown(AddRanking, false);
    }
    // Without DS nothing can be stored, so that counts as a failed save.
    const bool saved = DS && DS->Save();
    setCloudName();
    if (!saved) setComment(fairySaveFailed(DO.get(), language()));
    return saved;
}

// --- ranking ------------------------------------------------------------------

void Cloud::dispRanking(int mode) {
    says(7);
    error = -1;
    // Without DO the request carries -1, the same id an unregistered player has.
    POST2(cloudRankingRequest(temp_user_name, DO ? DO->www_user_id : -1, mode));
}

void Cloud::POST2(CloudRequest post) {
    WaitForRequest(post, false, [this](const std::string& reply) {
        std::optional<RankingReply> ranking = readRankingReply(reply);
        if (!ranking) {
            says(5);
            error = 1;
            return;
        }
        // The result has to be in TO before the list opens, because the list's header reads
        // rank_data_under from there.
        if (TO) {
            TO->rank_data = std::move(ranking->pieces);
            TO->rank_data_under = ranking->own_rank;
        }
        if (SceneCotrol* scenes = game().find<SceneCotrol>()) scenes->ToCommonList(kRankingListMode);
    });
}

// --- download and apply ---------------------------------------------------------

void Cloud::loadCloud() {
    const std::string id = inputText(Load_Cloud_ID_Input);
    const std::string name = inputText(Load_Cloud_Name_Input);
    const std::string password = inputText(Load_Cloud_PASS_Input);
    // All three inputs are required; with one missing, no request is sent and an earlier download
    // in get_data stays untouched.
    if (id.empty() || name.empty() || password.empty()) {
        fairySays(10);
        return;
    }
    fairySays(11);
    error = -1;
    GET1(cloudDownloadRequest(id, name, password));
}

void Cloud::GET1(CloudRequest post) {
    // Emptied before sending, so an earlier download cannot be applied while this one is still on
    // its way.
    get_data.clear();
    // The id is taken from the form, not from the input field, so the check compares the reply
    // with what was sent even if the player types on meanwhile.
    const std::string typed_id = fieldValue(post, "send_id");
    WaitForRequest(post, false, [this, typed_id](const std::string& reply) {
        // The whole reply is kept because setSaveData applies it later, once the player has
        // confirmed the load.
        get_data = reply;
        const DownloadCheck check = checkDownload(reply, typed_id);
        logDownloadCheck(check, reply);
        const int lang = language();
        // The three labels are written as soon as the slot could be read, even if the download is
        // then refused. The values are appended to them further down, for a previewable download
        // only.
        if (check.slot_read) {
            save_b_count = 0;
            setText(Load_Cloud_YYYMMDD, DataName::getLabel(lang, 2, 179) + DataName::KUGIRI);
            setText(Load_Cloud_Cry, DataName::getLabel(lang, 3, 18) + DataName::KUGIRI);
            setText(Load_Cloud_Gold, DataName::getLabel(lang, 3, 17) + DataName::KUGIRI);
        }
        if (check.outcome != DownloadOutcome::Previewable) {
            // Nothing refused is ever kept for the confirmation.
            get_data.clear();
            error = 1;
            fairySays(downloadComment(check.outcome));
            showLoadChoice(false);
            return;
        }
        const DownloadPreview& p = check.preview;
        if (Load_Cloud_YYYMMDD) {
            Load_Cloud_YYYMMDD->text += std::to_string(p.year) + DataName::getLabel(lang, 2, 4) +
                                        std::to_string(p.month) + DataName::getLabel(lang, 2, 5) +
                                        std::to_string(p.date) + DataName::getLabel(lang, 2, 6);
        }
        if (Load_Cloud_Cry) Load_Cloud_Cry->text += std::to_string(p.crystal);
        if (Load_Cloud_Gold) Load_Cloud_Gold->text += std::to_string(p.gold);
        fairySays(downloadComment(check.outcome));
        showLoadChoice(true);
        setShown(LoadCloudButton, false);
    });
}

// Applies the text GET1 kept in get_data; false without DS or when the save text could not be
// applied.
bool Cloud::setSaveData() { return DS && DS->applySaveText(get_data); }

// Runs in a fixed order: the slot is changed first, and the server is told only when that worked.
// The reload comes last, either here or from handlePostReply once the load-update has ended.
void Cloud::loadDataUpdate() {
    const bool applied = setSaveData();
    showLoadChoice(false);
    setShown(LoadCloudButton, false);
    if (!applied || !DO) {
        // The one commit failed as a whole: the slot stays as it was, and the
        // reload shows what the store holds.
        setComment(fairySaveFailed(DO.get(), language()));
        reloadAfterLoad(CloudLoadRemark::SaveFailed);
        return;
    }
    error = -1;
    fairySays(15);
    // Ids start at 0, so a negative one means there is no account to update and the reload can
    // follow at once.
    if (DO->www_user_id >= 0) {
        POST(cloudLoadUpdateRequest(DO->www_user_name, DO->www_user_id), CloudPostMode::LoadUpdate);
    } else {
        reloadAfterLoad(CloudLoadRemark::Loaded);
    }
}

void Cloud::reloadAfterLoad(CloudLoadRemark remark) {
    // The remark travels in TO and is set before the scene change, so the reloaded screen can find
    // it.
    if (TO) TO->cloud_load_remark = remark;
    if (SceneCotrol* scenes = game().find<SceneCotrol>()) {
        scenes->ToNextScene("Cloud");
    } else {
        game().loadScene("Cloud");
    }
}

// --- one request's life -----------------------------------------------------------

void Cloud::WaitForRequest(const CloudRequest& post, bool account,
                           std::function<void(const std::string&)> handle) {
    // The polling callback runs after this function has returned, so it shares ownership of the
    // request and keeps it alive until it is done.
    auto request = std::make_shared<engine::HttpRequest>(
        engine::HttpRequest::postForm(DataConst::server_name(), post.script, post.fields));
    const double started = game().unscaledTime();
    // The callback returns false to be asked again and true once the request is settled; handle is
    // called exactly once, by the reply or by the time-out.
    poll([this, request, started, account, handle = std::move(handle)]() {
        // The request is polled before the clock is read, so a reply that is ready in the same
        // frame as the time-out still counts.
        if (request->poll()) {
            // The lock is released before handle runs, so no early return in a handler can leave
            // it set.
            if (account) isLOCK = false;
            handle(cloudReplyText(*request));
            return true;
        }
        if (game().unscaledTime() - started < timeoutsec) return false;
        // A late reply is never read: the transfer stops here.
        engine::Log::write("TimeOut");
        says(5);
        if (account) isLOCK = false;
        request->cancel();
        // The handler receives the same empty text as after a network failure, so its normal
        // failure path runs: a load-update, for example, still reloads the screen.
        handle(std::string());
        return true;
    });
}

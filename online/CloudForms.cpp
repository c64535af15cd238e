/*
 * Builds the server requests as plain values and sends nothing itself. The builders start from
 * cloudFormHead and append their own fields in sending order, except the data-send one, which
 * reuses the fields of an update. cloudAccountRefusal judges the typed texts separately, so a
 * caller has to ask it before building an account request.
 */
#include "online/CloudForms.h"

#include "core/DataConst.h"
#include "engine/data/Device.h"
#include "online/CloudText.h"

namespace {

constexpr std::size_t kMinPasswordCharacters = 5;

// Counts characters, not bytes: five characters of three bytes each give 5, not 15. The loop moves
// on by each character's length, so that length must be at least 1.
std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += cloudCharacterAt(text, at).length) ++count;
    return count;
}

// Appends without looking for an existing name, so the order of calls is the order of the form and
// a repeated name would be sent twice.
void add(engine::FormFields& fields, std::string name, std::string value) {
    fields.push_back({std::move(name), std::move(value)});
}

}  // namespace

engine::FormFields cloudFormHead() {
    engine::FormFields fields;
    add(fields, "pass", DataConst::server_angou());
    add(fields, "demo", "");
    add(fields, "os_info", engine::Device::instance().operatingSystem());
    return fields;
}

CloudPostMode cloudAccountMode(int www_user_id) {
    return www_user_id < 0 ? CloudPostMode::Create : CloudPostMode::Update;
}

CloudRequest cloudAccountRequest(const CloudAccountUpload& upload, int www_user_id) {
    CloudRequest request;
    // Decides both the script and the closing user_id field, so the two cannot disagree.
    const bool create = cloudAccountMode(www_user_id) == CloudPostMode::Create;
    request.script = create ? DataConst::server_user_create : DataConst::server_user_update;
    request.fields = cloudFormHead();
    engine::FormFields& f = request.fields;
    add(f, "user_name", upload.user_name);
    add(f, "user_password", upload.user_password);
    add(f, "point", std::to_string(upload.point));
    add(f, "point1", std::to_string(upload.point1));
    // Sent although empty, which keeps the fields after them in their places.
    add(f, "point2", "");
    add(f, "point3", "");
    add(f, "point4", "");
    add(f, "data", upload.data);
    add(f, "data_user_level", std::to_string(upload.data_user_level));
    add(f, "data_job_id", std::to_string(upload.data_job_id));
    add(f, "data_user_name", upload.user_name);
    if (!create) add(f, "user_id", std::to_string(www_user_id));
    return request;
}

// Copying the fields keeps the password and save text identical to those of the update, with
// nothing rebuilt from state that may have changed since.
CloudRequest cloudDataSendRequest(const CloudRequest& update) {
    return {DataConst::server_data_set, update.fields};
}

CloudRequest cloudRankingRequest(std::string_view user_name, int www_user_id, int mode) {
    CloudRequest request{DataConst::server_data_get, cloudFormHead()};
    add(request.fields, "user_name", std::string(user_name));
    add(request.fields, "user_password", "");
    add(request.fields, "user_id", std::to_string(www_user_id));
    add(request.fields, "mode", std::to_string(mode));
    return request;
}

CloudRequest cloudDownloadRequest(std::string_view send_id, std::string_view send_name,
                                  std::string_view send_password) {
    CloudRequest request{DataConst::server_user_data_get, cloudFormHead()};
    add(request.fields, "send_id", std::string(send_id));
    add(request.fields, "send_name", std::string(send_name));
    add(request.fields, "send_password", std::string(send_password));
    return request;
}

CloudRequest cloudLoadUpdateRequest(std::string_view www_user_name, int www_user_id) {
    CloudRequest request{DataConst::server_user_load_update, cloudFormHead()};
    add(request.fields, "user_name", std::string(www_user_name));
    add(request.fields, "user_password", "");
    add(request.fields, "user_id", std::to_string(www_user_id));
    return request;
}

int cloudAccountRefusal(std::string_view name, std::string_view password, bool cloud_save) {
    if (name.empty()) return 1;
    if (cloudNameHasRefusedText(name)) return 9;
    // A ranking registration ends here, so its password is not examined.
    if (!cloud_save) return 0;
    // Length is tested before content: "ab,c" has four characters and gives 6, while "abc,de" is
    // long enough and gives 9 for its comma.
    if (characterCount(password) < kMinPasswordCharacters) return 6;
    if (password.find(',') != std::string_view::npos || password.find(' ') != std::string_view::npos)
        return 9;
    return 0;
}

#pragma once

#include <string>
#include <string_view>

#include "engine/net/HttpRequest.h"

// The forms the Cloud screen sends to the game server, as plain values: the
// script to post to and the fields in the order the server reads them. Every
// form starts with the head: "pass" (the deployment's pass phrase), "demo"
// (empty) and "os_info" (this machine's operating system). Numbers go as
// decimal text.
struct CloudRequest {
    std::string script;
    engine::FormFields fields;
};

// The reply handling a form's request gets (the POST reply modes).
enum class CloudPostMode { Create = 0, Update = 1, DataSend = 2, LoadUpdate = 4 };

// What an account request (create, update, data-send) uploads.
struct CloudAccountUpload {
    std::string user_name;      // the registration name field's text, sent twice
    std::string user_password;  // the password typed for a cloud save, else empty
    int point = 0;              // the slot's adventurer points
    int point1 = 0;             // the best slime-training count
    std::string data;           // the save text
    int data_user_level = 0;    // the hero's level
    int data_job_id = 0;        // the hero's job
};

engine::FormFields cloudFormHead();

// Create while the slot has no account (`www_user_id` below 0), else update
// with "user_id" last.
CloudRequest cloudAccountRequest(const CloudAccountUpload& upload, int www_user_id);
CloudPostMode cloudAccountMode(int www_user_id);
// After a good update reply: the very same form, to the data-send script.
CloudRequest cloudDataSendRequest(const CloudRequest& update);
// The ranking of `mode` (0 adventurer points, 1 slime record); no password.
CloudRequest cloudRankingRequest(std::string_view user_name, int www_user_id, int mode);
// The three texts typed into the load panel, as they stand.
CloudRequest cloudDownloadRequest(std::string_view send_id, std::string_view send_name,
                                  std::string_view send_password);
// After a load: marks the downloaded copy used; no password.
CloudRequest cloudLoadUpdateRequest(std::string_view www_user_name, int www_user_id);

// The checks before an account request, in order; 0 when the request may go,
// else the refusing comment of group 24: 1 no name, 9 a refused text in the
// name (or, for a cloud save, in the password), 6 a cloud-save password
// shorter than 5 characters.
int cloudAccountRefusal(std::string_view name, std::string_view password, bool cloud_save);

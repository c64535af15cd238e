#pragma once

#include <string>
#include <string_view>

#include "core/SaveTextCheck.h"

// The download reply of the Cloud screen's load panel: is it a save text this
// game can apply over the open slot, and what the preview shows of it. The
// checks are those of the apply (DataSave::applySaveText), plus the version
// and that the copy is the account the player typed.
enum class DownloadOutcome {
    NetworkError,  // no reply: fairy remark 24/5
    NotFound,      // "EOF", no save text, or another account's copy: 24/14
    Malformed,     // a piece that does not read, or no hero's record: 24/12
    TooNew,        // saved by a newer version of the game: 24/22
    Previewable,   // may be applied: 24/13
};

struct DownloadPreview {
    int year = 0;
    int month = 0;
    int date = 0;
    int crystal = 0;
    int gold = 0;
};

struct DownloadCheck {
    DownloadOutcome outcome = DownloadOutcome::NetworkError;
    // Set once the slot state read: its data version and the preview values.
    bool slot_read = false;
    float version = 0.0f;
    DownloadPreview preview;
    bool another_account = false;
    // Why a save text was refused (never a text from the reply).
    std::string why;
};

// `typed_id` is the id typed into the load panel; the copy's own account id
// must be the same whole number.
DownloadCheck checkDownload(std::string_view reply, std::string_view typed_id);

// The fairy remark (comment group 24) that shows the outcome.
int downloadComment(DownloadOutcome outcome);

// Writes the check's log lines: "NetWorkError:", "NonHitError:" with a short
// prefix of the reply, "Data ver:" with both versions, "x2:VersionError:",
// "x3:Success" or "x4:AnotherError". Never the save text or a piece of it.
void logDownloadCheck(const DownloadCheck& check, std::string_view reply);

// The data version as the log shows it: the shortest text of the float.
std::string versionText(float version);

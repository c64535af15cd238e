/*
 * Judges a downloaded reply step by step and turns the verdict into a remark number and log lines.
 * checkDownload leaves at the first step that fails, so the fields it has filled show how far the
 * reply got; downloadComment and logDownloadCheck work from that result. No game state is changed
 * here.
 */
#include "online/CloudDownload.h"

#include <charconv>

#include "core/DataConst.h"
#include "engine/Log.h"
#include "online/CloudReplies.h"
#include "online/CloudText.h"

DownloadCheck checkDownload(std::string_view reply, std::string_view typed_id) {
    DownloadCheck check;
    if (reply.empty()) return check;
    // The outcome is set ahead of the tests it belongs to, so each early return already carries
    // the right one.
    check.outcome = DownloadOutcome::NotFound;
    // front() needs a non-empty reply, which the return above ensures.
    if (reply == "EOF" || reply.front() != '{') return check;

    const SaveTextCheck text = checkSaveText(reply);
    check.outcome = DownloadOutcome::Malformed;
    if (!text.slot) {
        check.why = text.why;
        return check;
    }
    const SlotState& slot = *text.slot;
    // Filled before the remaining checks, so a copy refused later can still have its version
    // logged.
    check.slot_read = true;
    check.version = slot.float_ver;
    check.preview = {slot.year, slot.month, slot.date, slot.crystal, slot.gold};
    // Compared before version and records: with 42 typed, a copy of account 43 is NotFound even if
    // it is also too new.
    if (cloudWholeNumber(typed_id) != slot.www_user_id) {
        // A server must never hand out one player's copy for another's id.
        check.another_account = true;
        check.outcome = DownloadOutcome::NotFound;
        return check;
    }
    // Both sides are single precision, so a copy of this version (0.32f) is never "newer".
    if (slot.float_ver > DataConst::float_ver) {
        check.outcome = DownloadOutcome::TooNew;
        return check;
    }
    // Checked last, so a newer copy with unreadable records is reported as TooNew, not Malformed.
    if (!text.records) {
        check.why = text.why;
        return check;
    }
    check.outcome = DownloadOutcome::Previewable;
    return check;
}

int downloadComment(DownloadOutcome outcome) {
    switch (outcome) {
        case DownloadOutcome::NetworkError:
            return 5;
        case DownloadOutcome::NotFound:
            return 14;
        case DownloadOutcome::Malformed:
            return 12;
        case DownloadOutcome::TooNew:
            return 22;
        case DownloadOutcome::Previewable:
            return 13;
    }
    // Reached only by a value outside the enum, which is treated like a network error.
    return 5;
}

std::string versionText(float version) {
    char buffer[32];
    // Formatting the float itself gives "0.32" for 0.32f, without the extra digits of a double. No
    // terminator is written, so result.ptr marks the end.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, version);
    return std::string(buffer, result.ptr);
}

void logDownloadCheck(const DownloadCheck& check, std::string_view reply) {
    const std::string game_version = versionText(DataConst::float_ver);
    switch (check.outcome) {
        case DownloadOutcome::NetworkError:
            engine::Log::write("NetWorkError:");
            return;
        case DownloadOutcome::NotFound:
            // Another account's copy is a save text: not even its first characters are logged.
            engine::Log::write(check.another_account ? std::string("NonHitError:a copy of another account")
                                                     : "NonHitError:" + cloudLogPrefix(reply));
            return;
        default:
            break;
    }
    // A Malformed reply whose slot did not read has no version to show and gets only its x4 line.
    if (check.slot_read) {
        engine::Log::write("Data ver:" + versionText(check.version) + "/ Game ver:" + game_version);
    }
    switch (check.outcome) {
        case DownloadOutcome::TooNew:
            engine::Log::write("x2:VersionError:" + versionText(check.version) + ">" + game_version);
            return;
        case DownloadOutcome::Malformed:
            engine::Log::write("x4:AnotherError: " + check.why);
            return;
        case DownloadOutcome::Previewable:
            engine::Log::write("x3:Success");
            return;
        default:
            return;
    }
}

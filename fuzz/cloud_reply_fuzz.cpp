// Replies from a game server the game does not control, through every reader
// of the Cloud screen: the account reply in each mode, the ranking split, the
// download check with its log lines, and the log prefix. Besides crashes it
// stops on a broken promise: a preview the apply would refuse, a create id
// below 0, or a log line that grows with the reply.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/SaveTextCheck.h"
#include "engine/Log.h"
#include "online/CloudDownload.h"
#include "online/CloudReplies.h"

namespace {

// "NonHitError:" and 32 characters of at most four bytes, or a check's reason.
constexpr std::size_t kLongestLogLine = 200;

void require(bool promise) {
    if (!promise) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool capturing = [] {
        engine::Log::startCapture();
        return true;
    }();
    (void)capturing;
    engine::Log::clearCaptured();
    const std::string reply(reinterpret_cast<const char*>(data), size);

    for (const CloudPostMode mode :
         {CloudPostMode::Create, CloudPostMode::Update, CloudPostMode::DataSend, CloudPostMode::LoadUpdate}) {
        const PostReply read = readPostReply(reply, mode);
        require(mode != CloudPostMode::Create || read.outcome != PostOutcome::Accepted || read.user_id >= 0);
    }
    if (const std::optional<RankingReply> ranking = readRankingReply(reply)) {
        require(ranking->pieces.size() >= 2);
        for (const RankingRow& row : readRankingRows(ranking->pieces[0])) require(row.name.size() < reply.size());
    }
    require(cloudLogPrefix(reply).size() <= 32 * 4);

    // The seeds' copies belong to account 4242; "-1" is a slot without one.
    for (const char* typed_id : {"4242", "-1"}) {
        const DownloadCheck check = checkDownload(reply, typed_id);
        logDownloadCheck(check, reply);
        if (check.outcome == DownloadOutcome::Previewable) require(checkSaveText(reply).accepted());
    }
    for (const std::string& line : engine::Log::captured()) require(line.size() <= kLongestLogLine);
    return 0;
}

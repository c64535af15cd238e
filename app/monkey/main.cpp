// Plays the whole game headless with random presses: duskhelm2_monkey --help.

#include <cstdio>
#include <iostream>
#include <string>

#include "app/monkey/Monkey.h"
#include "engine/data/DataPaths.h"

namespace {

constexpr const char* kUsage =
    "usage: duskhelm2_monkey [--seeds FIRST-LAST] [--actions N] [--slot new|story|open|all] [--trace]\n"
    "  Plays N random actions (default 2000) from the title for every seed (default 1-3) and\n"
    "  slot (default all: a new game, the story slot, the story slot with every investment\n"
    "  and job open), and prints what went wrong. Exits 1 when anything did.\n";

// Without a dash, substr takes the whole text and "5" means 5 to 5. "4-2" is refused as a
// backwards range.
bool readRange(const std::string& text, unsigned long& first, unsigned long& last) {
    const std::size_t dash = text.find('-');
    // stoul throws on text without a number, as in "-3" where the first part is empty, and on one
    // too large. first may already be overwritten when the second part fails, so the caller must
    // not use the range after false.
    try {
        first = std::stoul(text.substr(0, dash));
        last = dash == std::string::npos ? first : std::stoul(text.substr(dash + 1));
    } catch (const std::exception&) {
        return false;
    }
    return first <= last;
}

}  // namespace

int main(int argc, char** argv) {
    unsigned long first = 1, last = 3;
    int actions = 2000;
    std::string slots = "all";
    bool trace = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that lacks its value matches no branch below and ends in the usage text with
        // status 2.
        const bool hasValue = i + 1 < argc;
        if (arg == "--seeds" && hasValue) {
            if (!readRange(argv[++i], first, last)) {
                std::fprintf(stderr, "duskhelm2_monkey: bad seed range %s\n", argv[i]);
                return 2;
            }
        } else if (arg == "--actions" && hasValue) {
            actions = std::atoi(argv[++i]);
        } else if (arg == "--slot" && hasValue) {
            slots = argv[++i];
        } else if (arg == "--trace") {
            trace = true;
        } else {
            // Help that was asked for goes to stdout with status 0; a wrong argument gets the same
            // text on stderr.
            std::fputs(kUsage, arg == "--help" || arg == "-h" ? stdout : stderr);
            return arg == "--help" || arg == "-h" ? 0 : 2;
        }
    }
    const std::string assets = engine::assetsDirectory().string();
    int failed = 0;
    for (unsigned long seed = first; seed <= last; ++seed) {
        for (const std::string slot : {"new", "story", "open"}) {
            if (slots != "all" && slots != slot) continue;
            MonkeyPlan plan;
            plan.seed = seed;
            plan.actions = actions;
            // True for "open" as well, since Monkey opens everything only inside its story branch.
            plan.story = slot != "new";
            plan.everything_open = slot == "open";
            // The trace uses std::cout and the report printf; the two are synchronised by default,
            // so their lines keep their order.
            plan.trace = trace ? &std::cout : nullptr;
            const MonkeyReport report = playMonkey(plan, assets);
            std::printf("seed %lu %s: %d actions, %zu fault(s)\n", seed, slot.c_str(), report.actions,
                        report.faults.size());
            for (const std::string& fault : report.faults) std::printf("  FAULT %s\n", fault.c_str());
            for (const auto& [line, count] : report.complaints)
                std::printf("  log x%d: %s\n", count, line.c_str());
            std::printf("  scenes:");
            for (const auto& [scene, count] : report.scenes) std::printf(" %s %d", scene.c_str(), count);
            std::printf("\n");
            // Puts the report out before the next long run, so it survives if that run crashes.
            std::fflush(stdout);
            // Adds one for a run with faults, however many it had. Log complaints are printed but
            // do not change the exit status.
            failed += !report.faults.empty();
        }
    }
    return failed ? 1 : 0;
}

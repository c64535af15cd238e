#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

// A careless player for the whole game, headless: from the title it keeps
// pressing a random pressable button of whatever is loaded, lets a random
// bit of game time pass, now and then types into a field, scrolls a list or
// closes an advert, and notes what goes wrong (a thrown exception, a scene
// with no way on, a scene data problem). The sanitizers of the test build
// catch memory and undefined-behaviour faults on their own. Every run of one
// seed plays the same game. It never reaches the network: the cloud server
// points at a closed loopback port.
struct MonkeyPlan {
    std::uint64_t seed = 1;
    int actions = 2000;
    // From the story slot (a well-stocked party) instead of a new game.
    bool story = false;
    // On top of the story slot: every town investment bought and every job
    // open, so the facilities they unlock are played too.
    bool everything_open = false;
    // Writes every action taken, one line each, as it happens.
    std::ostream* trace = nullptr;
};

struct MonkeyReport {
    int actions = 0;
    std::vector<std::string> faults;
    // Actions taken with each scene current, by name.
    std::map<std::string, int> scenes;
    // Log lines that say something is wrong, with how often each came.
    std::map<std::string, int> complaints;
};

MonkeyReport playMonkey(const MonkeyPlan& plan, const std::string& assets_directory);

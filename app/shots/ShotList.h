#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The pictures scripts/shots takes of a scene. Every scene gets two: as a new
// game finds it, and with a slot deep in the story; the shot list
// (app/shots/shots.json) adds named steps per scene, each a few player actions
// (presses by object path, typed text, waiting) done before the picture. On a
// battle stage a step may also fell enemies, as the party's hits would.

enum class ShotSlot { NewGame, Story };

struct ShotAction {
    enum class Kind { Press, Type, Wait, CloseAdvert, Defeat, Call };
    Kind kind = Kind::Press;
    std::string path;  // Call: "Type.method", run on the first such component as a button would
    // Typed text per language ("ja", "en"), replacing what the field held;
    // one text for both is stored twice.
    std::map<std::string, std::string> text;
    float seconds = 0.0f;
    int times = 1;                // presses in a row, or enemies felled (those nearest the party leader)
    std::optional<int> argument;  // Call: its int argument
};

// "live": what the shot puts into the live state before its scene opens.
struct ShotLive {
    std::optional<int> map;                    // "map": the current map number
    std::optional<std::pair<int, int>> stage;  // "stage": [area, stage] made current
    bool clear = false;                        // "clear": the outing passed the area's last goal
    bool laps = false;                         // "laps": automatic laps armed
    int kills = 0;                             // "kills": enemies defeated on the outing
    bool treasure = false;                     // "treasure": a few pieces of every kind collected
    int difficulty = 0;                        // "difficulty": the chosen difficulty (game_level)
    bool debug = false;                        // "debug": the slot's debug switch (drops are sure)
    // "detail": [kind, record] of the detail page, as a Details button leaves them
    std::optional<std::pair<int, int>> detail;
    // "armed": [weapon, spell] the party holds, with attacks and spells switched on
    std::optional<std::pair<int, int>> armed;
    int ranking = 0;            // "ranking": rows of a ranking reply the cloud screen fetched
    // "ranking": "..." a whole reply, read as the cloud screen reads it, or
    // {"ja": ..., "en": ...} a reply per language (players' names in the
    // screen's language); one reply for both is stored twice.
    std::map<std::string, std::string> ranking_reply;
};

struct Shot {
    std::string scene;
    std::string step;  // empty for the scene as it opens
    ShotSlot slot = ShotSlot::NewGame;
    std::vector<ShotAction> actions;
    std::string over;  // a scene that only opens over this one (an overlay); empty: loaded alone
    // What start-up found of the save file, for the title's notice: "" (all
    // well), "backup" (damaged, the backup used), "new" (damaged, no backup),
    // "unwritable" (no save folder), "full" (no space on the disk) or "slots"
    // (slot 1 taken back from a backup, slot 3 unreadable and marked damaged).
    std::string notice;
    // The live state the scene finds, as a battle stage would have left it.
    ShotLive live;
    // How an overlay opens over its scene (a call of the switcher, presses on
    // the scene beneath, as the player opens it); empty: the overlay is simply added.
    std::vector<ShotAction> open;
};

// What the list says of one scene: the scene it opens over, if any, how it
// is opened there, and its steps (a step may name a scene and opening of its own).
struct SceneShots {
    std::string over;
    std::vector<ShotAction> open;
    std::vector<Shot> steps;
};

// By scene name.
using ShotList = std::map<std::string, SceneShots>;

// Reads a shot list; nullopt with `error` naming the JSON path of the fault.
std::optional<ShotList> readShotList(const std::string& json, std::string& error);
std::optional<ShotList> readShotListFile(const std::string& path, std::string& error);
// The shot list of this source tree.
std::string defaultShotListPath();

// The two pictures every scene gets, then its listed steps.
std::vector<Shot> shotsOf(const std::string& scene, const ShotList& list);

// build/shots/<scene>-<lang>[-<step>].png, without the folder.
std::string shotFileName(const Shot& shot, const std::string& language);

inline const std::vector<std::string>& shotLanguages() {
    static const std::vector<std::string> languages = {"ja", "en"};
    return languages;
}

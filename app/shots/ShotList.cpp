/*
 * Parses a JSON shot list into steps per scene, checking types and ranges as it goes, and expands
 * one scene into the series of pictures to take. The readers are nested: the list reader calls the
 * step reader, which calls the ones for live state and actions, and all of them pass down a
 * growing JSON path for the error message. The first fault ends the whole read. Overlay settings
 * given for a scene are copied into its steps while reading, so later code can work from a single
 * shot without the list.
 */
#include "app/shots/ShotList.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/shots/TextFile.h"

namespace {

using Json = nlohmann::ordered_json;

// The step becomes part of a file name, so only ASCII letters, digits and underscores pass. The
// ranges are spelled out so that the result does not depend on the locale.
bool isPlainStep(const std::string& step) {
    if (step.empty()) return false;
    for (const char c : step) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!plain) return false;
    }
    return true;
}

// Tries the action forms in a fixed order and takes the first whose key holds a value of the right
// type; further keys are ignored. An object with both "press" and "wait" is therefore a press. On
// failure `action` may be half filled, and readActions drops it.
bool readAction(const Json& item, const std::string& where, ShotAction& action, std::string& error) {
    if (item.is_string()) {
        action.kind = ShotAction::Kind::Press;
        action.path = item.get<std::string>();
        return true;
    }
    if (!item.is_object()) {
        error = where + ": an action is an object path to press or an object";
        return false;
    }
    // The contains test has to come first, because reading a missing key of a const JSON object
    // with [] is undefined. A "press" that is not a string falls through to the later forms and
    // usually ends at the general message.
    if (item.contains("press") && item["press"].is_string()) {
        action.kind = ShotAction::Kind::Press;
        action.path = item["press"].get<std::string>();
        if (item.contains("times")) {
            const Json& times = item["times"];
            if (!times.is_number_integer() || times.get<int>() < 1 || times.get<int>() > 1000) {
                error = where + "/times: a count from 1 to 1000";
                return false;
            }
            action.times = times.get<int>();
        }
        return true;
    }
    if (item.contains("call") && item["call"].is_string()) {
        action.kind = ShotAction::Kind::Call;
        action.path = item["call"].get<std::string>();
        const std::size_t dot = action.path.find('.');
        // Both sides of the first dot must be non-empty. In "A.b" the dot is at 1 and the size is
        // 3, so it passes; in "A." dot + 1 equals the size 2 and it is refused. The act function
        // in the shot taker splits at the same first dot without checking again.
        if (dot == std::string::npos || dot == 0 || dot + 1 == action.path.size()) {
            error = where + "/call: \"Type.method\"";
            return false;
        }
        if (item.contains("int")) {
            if (!item["int"].is_number_integer()) {
                error = where + "/int: a whole number";
                return false;
            }
            action.argument = item["int"].get<int>();
        }
        return true;
    }
    // Comparing a JSON value of another type with a string gives false, so no type check is needed
    // here.
    if (item.contains("close") && item["close"] == "advert") {
        // The close control of a full-screen advert, as the player taps it.
        action.kind = ShotAction::Kind::CloseAdvert;
        return true;
    }
    if (item.contains("wait") && item["wait"].is_number()) {
        action.kind = ShotAction::Kind::Wait;
        action.seconds = item["wait"].get<float>();
        if (action.seconds < 0.0f || action.seconds > 60.0f) {
            error = where + "/wait: seconds from 0 to 60";
            return false;
        }
        return true;
    }
    if (item.contains("type") && item["type"].is_string() && item.contains("text")) {
        action.kind = ShotAction::Kind::Type;
        action.path = item["type"].get<std::string>();
        const Json& text = item["text"];
        if (text.is_string()) {
            // One text is stored under both languages, so the code that types it can look it up by
            // language without a fallback.
            for (const std::string& language : shotLanguages())
                action.text[language] = text.get<std::string>();
            return true;
        }
        if (text.is_object()) {
            // Both languages are required, since a shot may be taken in either and the lookup
            // while typing throws on a missing one.
            for (const std::string& language : shotLanguages()) {
                if (!text.contains(language) || !text[language].is_string()) {
                    error = where + "/text: needs a \"" + language + "\" text";
                    return false;
                }
                action.text[language] = text[language].get<std::string>();
            }
            return true;
        }
        error = where + "/text: a text or {\"ja\": ..., \"en\": ...}";
        return false;
    }
    // Unlike the forms above, a "defeat" with a bad value is reported at once under its own path
    // instead of falling through.
    if (item.contains("defeat")) {
        const Json& count = item["defeat"];
        if (!count.is_number_integer() || count.get<int>() < 1 || count.get<int>() > 100) {
            error = where + "/defeat: a count of enemies from 1 to 100";
            return false;
        }
        action.kind = ShotAction::Kind::Defeat;
        action.times = count.get<int>();
        return true;
    }
    error =
        where +
        ": expected {\"press\": path, \"times\": n}, {\"type\": path, \"text\": ...}, {\"wait\": seconds}, "
        "{\"close\": \"advert\"}, {\"defeat\": n} or {\"call\": \"Type.method\", \"int\": n}";
    return false;
}

// Each branch tests the key together with the type and range of its value, so a known key with a
// bad value ends in the same message as an unknown one. Keys that are left out keep the defaults
// of ShotLive.
bool readLive(const Json& value, const std::string& where, ShotLive& live, std::string& error) {
    if (!value.is_object()) {
        error = where + ": an object";
        return false;
    }
    for (const auto& [key, member] : value.items()) {
        if (key == "map" && member.is_number_integer()) {
            live.map = member.get<int>();
        } else if (key == "stage" && member.is_array() && member.size() == 2 &&
                   member[0].is_number_integer() && member[1].is_number_integer()) {
            // The size is tested before the two elements are read, so a shorter or longer list is
            // refused rather than cut.
            live.stage = std::pair{member[0].get<int>(), member[1].get<int>()};
        } else if (key == "clear" && member.is_boolean()) {
            live.clear = member.get<bool>();
        } else if (key == "laps" && member.is_boolean()) {
            live.laps = member.get<bool>();
        } else if (key == "kills" && member.is_number_integer()) {
            live.kills = member.get<int>();
        } else if (key == "treasure" && member.is_boolean()) {
            live.treasure = member.get<bool>();
        } else if (key == "difficulty" && member.is_number_integer() && member.get<int>() >= 0 &&
                   member.get<int>() <= 7) {
            live.difficulty = member.get<int>();
        } else if (key == "debug" && member.is_boolean()) {
            live.debug = member.get<bool>();
        } else if (key == "detail" && member.is_array() && member.size() == 2 &&
                   member[0].is_number_integer() && member[1].is_number_integer()) {
            live.detail = std::pair{member[0].get<int>(), member[1].get<int>()};
        } else if (key == "armed" && member.is_array() && member.size() == 2 &&
                   member[0].is_number_integer() && member[1].is_number_integer()) {
            live.armed = std::pair{member[0].get<int>(), member[1].get<int>()};
        } else if (key == "ranking" && member.is_number_integer() && member.get<int>() >= 0 &&
                   member.get<int>() <= 1000) {
            live.ranking = member.get<int>();
        } else if (key == "ranking" && member.is_string()) {
            for (const std::string& language : shotLanguages())
                live.ranking_reply[language] = member.get<std::string>();
        } else if (key == "ranking" && member.is_object() && member.size() == shotLanguages().size() &&
                   std::all_of(shotLanguages().begin(), shotLanguages().end(),
                               [&](const std::string& language) {
                                   return member.contains(language) && member[language].is_string();
                               })) {
            for (const std::string& language : shotLanguages())
                live.ranking_reply[language] = member[language].get<std::string>();
        } else {
            error = where + "/" + key +
                    ": unknown key or bad value (map: number, stage: [area, stage], clear, laps, treasure, "
                    "debug: true or false, kills: number, difficulty: 0 to 7, detail: [kind, record], "
                    "armed: [weapon, spell], ranking: rows 0 to 1000 or a reply)";
            return false;
        }
    }
    return true;
}

// Callers have already checked that `value` is an array. Its index is added to the path, so the
// third action of a scene's first step is reported under "/Town/0/do/2".
bool readActions(const Json& value, const std::string& where, std::vector<ShotAction>& actions,
                 std::string& error) {
    for (std::size_t i = 0; i < value.size(); ++i) {
        ShotAction action;
        if (!readAction(value[i], where + "/" + std::to_string(i), action, error)) return false;
        actions.push_back(std::move(action));
    }
    return true;
}

bool readShot(const std::string& scene, const Json& item, const std::string& where, Shot& shot,
              std::string& error) {
    if (!item.is_object()) {
        error = where + ": a step is an object";
        return false;
    }
    shot.scene = scene;
    for (const auto& [key, value] : item.items()) {
        if (key == "step" && value.is_string()) {
            shot.step = value.get<std::string>();
        } else if (key == "slot" && value.is_string() && (value == "new" || value == "story")) {
            // The condition above lets only "new" and "story" through, so whatever is not "story"
            // means a new game.
            shot.slot = value == "story" ? ShotSlot::Story : ShotSlot::NewGame;
        } else if (key == "notice" && value.is_string() &&
                   (value == "backup" || value == "new" || value == "unwritable" || value == "full" ||
                    value == "slots")) {
            shot.notice = value.get<std::string>();
        } else if (key == "live") {
            // readLive has already written a more exact path into `error`, so it is passed on
            // untouched. The same holds for the action lists below.
            if (!readLive(value, where + "/live", shot.live, error)) return false;
        } else if (key == "do" && value.is_array()) {
            if (!readActions(value, where + "/do", shot.actions, error)) return false;
        } else if (key == "over" && value.is_string() && !value.get<std::string>().empty()) {
            shot.over = value.get<std::string>();
        } else if (key == "open" && value.is_array()) {
            if (!readActions(value, where + "/open", shot.open, error)) return false;
        } else {
            error =
                where + "/" + key +
                ": unknown key or bad value (step: name, slot: \"new\" or \"story\", live: object, do: list, "
                "over: scene name, open: list)";
            return false;
        }
    }
    // Checked after the loop so that a step without a "step" key, whose name is still empty, is
    // caught too. "story" is reserved because shotsOf gives that name to its second picture, and
    // both would get the same file name.
    if (!isPlainStep(shot.step) || shot.step == "story") {
        error = where + "/step: a name of letters, digits and '_' (\"story\" is taken)";
        return false;
    }
    return true;
}

}  // namespace

std::optional<ShotList> readShotList(const std::string& json, std::string& error) {
    // The last argument turns exceptions off: malformed JSON gives a discarded value, which the
    // next line tests.
    const Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "the shot list is not a JSON object";
        return std::nullopt;
    }
    ShotList list;
    for (const auto& [scene, value] : root.items()) {
        if (scene.starts_with("//")) continue;  // a note for the reader
        const std::string where = "/" + scene;
        // The entry is created before its steps are read, so a scene with an empty list is still
        // in the result and keeps its overlay settings.
        SceneShots& entry = list[scene];
        // Points at the list of steps in either notation: the value itself when it is an array, or
        // its "steps" member when the scene is written as an object.
        const Json* steps = &value;
        if (value.is_object()) {
            // {"over": "Town", "open": [...], "steps": [...]}: an overlay, pictured over its scene.
            for (const auto& [key, member] : value.items()) {
                if (key == "over" && member.is_string() && !member.get<std::string>().empty()) {
                    entry.over = member.get<std::string>();
                } else if (key == "open" && member.is_array()) {
                    if (!readActions(member, where + "/open", entry.open, error)) return std::nullopt;
                } else if (key != "steps") {
                    error =
                        where + "/" + key +
                        ": unknown key or bad value (over: scene name, open: list of actions, steps: list)";
                    return std::nullopt;
                }
            }
            if (!value.contains("steps")) {
                error = where + ": no \"steps\"";
                return std::nullopt;
            }
            steps = &value["steps"];
        }
        if (!steps->is_array()) {
            error = where + ": a list of steps, or {\"over\": scene, \"steps\": list}";
            return std::nullopt;
        }
        for (std::size_t i = 0; i < steps->size(); ++i) {
            Shot shot;
            if (!readShot(scene, (*steps)[i], where + "/" + std::to_string(i), shot, error))
                return std::nullopt;
            // Two steps of one name in a scene would write to the same picture file, so the second
            // is refused.
            for (const Shot& earlier : entry.steps) {
                if (earlier.step == shot.step) {
                    error = where + "/" + std::to_string(i) + "/step: \"" + shot.step + "\" twice";
                    return std::nullopt;
                }
            }
            // A step that names its own scene beneath also says how it opens there.
            if (shot.over.empty()) {
                shot.over = entry.over;
                if (shot.open.empty()) shot.open = entry.open;
            }
            entry.steps.push_back(std::move(shot));
        }
    }
    return list;
}

std::optional<ShotList> readShotListFile(const std::string& path, std::string& error) {
    const std::optional<std::string> text = readTextFile(path, error);
    if (!text) return std::nullopt;
    std::optional<ShotList> list = readShotList(*text, error);
    // Only parser messages get the path here; a message from readTextFile is returned as it came.
    if (!list) error = path + ": " + error;
    return list;
}

std::string defaultShotListPath() { return DH_SHOT_LIST; }

// A scene missing from the list is no error: it still gets the two standard pictures, loaded
// alone. The order is fixed: new game, story, then the listed steps as written.
std::vector<Shot> shotsOf(const std::string& scene, const ShotList& list) {
    const auto found = list.find(scene);
    Shot first;
    first.scene = scene;
    if (found != list.end()) {
        first.over = found->second.over;
        first.open = found->second.open;
    }
    // Copied only after the overlay settings are in place, so both standard pictures open the same
    // way and differ only in step name and slot. Listed steps need no such copying, as
    // readShotList has already filled them in.
    Shot story = first;
    story.step = "story";
    story.slot = ShotSlot::Story;
    std::vector<Shot> shots{first, story};
    if (found != list.end())
        shots.insert(shots.end(), found->second.steps.begin(), found->second.steps.end());
    return shots;
}

// Scene "Town" in "en" gives "Town-en.png" with an empty step and "Town-en-story.png" for the
// story picture. The slot is not part of the name, so the step alone has to keep a scene's
// pictures apart.
std::string shotFileName(const Shot& shot, const std::string& language) {
    return shot.scene + "-" + language + (shot.step.empty() ? "" : "-" + shot.step) + ".png";
}

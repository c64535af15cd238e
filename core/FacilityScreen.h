#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class DataObject;
class DataSystem;

namespace engine {
class GameObject;
class InputField;
class Text;
}  // namespace engine

// What every town facility screen (and the gate, the map screens) shares:
// the keeper's talk, the fairy's remark, amounts with their unit, and the
// walk that binds a screen's or panel's children by name. Facility screens
// use these and extend them here; none keeps a copy of its own.

// The language of the settings, 0 (Japanese) without them.
int languageOf(const DataSystem* DSYS);

// The keeper's talk: comment g/0 (the speaker line, ending in a line break)
// directly followed by comment g/n.
std::string keeperTalk(int language_id, int group, int entry);
// As keeperTalk, with one of entry n's ";" alternatives drawn at random.
std::string keeperTalkDrawn(int language_id, int group, int entry);
// The keeper says that the save just made failed.
std::string keeperSaveFailed(int language_id, int group);

// The fairy's remark: her name, a line break, then the line.
std::string fairyRemark(const DataObject* DO, std::string_view line);
// The fairy says that the save just made failed.
std::string fairySaveFailed(const DataObject* DO, int language_id);

// An amount as the screens show it: plain digits, then the unit with no
// blank ("1500G", "25コイン").
std::string amountText(long long amount, std::string_view unit);

// The value a map holds for `key`; 0 when it holds none.
int valueOf(const std::map<int, int>& values, int key);
// Whether the map holds `key` (whatever its value).
bool holdsKey(const std::map<int, int>& values, int key);

// One child to bind: its name and what to do with it.
struct ChildBinding {
    std::string_view name;
    std::function<void(engine::GameObject&)> bind;
};
// Visits the direct children of `parent` in scene order and runs the binding
// of each child whose name is listed; children the scene lacks are skipped,
// others are left alone. A null parent binds nothing.
void bindChildren(engine::GameObject* parent, const std::vector<ChildBinding>& bindings);
// A text child (or a caption: the first text on it or below it) bound into
// `field`, showing `text`.
ChildBinding textChild(std::string_view name, engine::Text*& field, std::string text);
// A button child bound into `button`, its caption into `caption`, showing `text`.
ChildBinding buttonChild(std::string_view name, engine::GameObject*& button, engine::Text*& caption,
                         std::string text);
// An input field child (the field on it or below it) bound into `field`, holding `text`.
ChildBinding inputChild(std::string_view name, engine::InputField*& field, std::string text);
// "TopPanel" bound into `panel`, its "Title" text into `title`, showing `text`.
ChildBinding titlePanelChild(engine::GameObject*& panel, engine::Text*& title, std::string text);
// "BottomPanel" bound into `panel`, its "Comment" text into `comment`, showing `talk`.
ChildBinding talkPanelChild(engine::GameObject*& panel, engine::Text*& comment, std::string talk);

/*
 * Composes the lines spoken by keepers and the fairy, and binds the children of a screen to the
 * caller's pointers. The binding factories touch no scene object themselves: each returns a name
 * with a closure, and bindChildren later runs the closures whose names it meets. The closures
 * refer to the caller's pointer variables, so these must still exist when bindChildren runs. A
 * child the scene lacks leaves its variable as it was.
 */
#include "core/FacilityScreen.h"

#include "core/DataObject.h"
#include "core/DataSystem.h"
#include "core/ScreenWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "tables/text/DataName.h"
#include "tables/text/StoreTexts.h"

int languageOf(const DataSystem* DSYS) { return DSYS ? DSYS->language_id : 0; }

std::string keeperTalk(int language_id, int group, int entry) {
    return DataName::getComment(language_id, group, 0) + DataName::getComment(language_id, group, entry);
}

std::string keeperTalkDrawn(int language_id, int group, int entry) {
    return DataName::getComment(language_id, group, 0) +
           DataName::getRandomComment(language_id, group, entry);
}

std::string keeperSaveFailed(int language_id, int group) {
    return DataName::getComment(language_id, group, 0) + StoreTexts::saveFailed(language_id);
}

std::string fairyRemark(const DataObject* DO, std::string_view line) {
    // Without a data object the name is empty, but the line break still comes first.
    return (DO ? DO->Supporter_name : std::string()) + DataName::KAIGYOU + std::string(line);
}

std::string fairySaveFailed(const DataObject* DO, int language_id) {
    return fairyRemark(DO, StoreTexts::saveFailed(language_id));
}

std::string amountText(long long amount, std::string_view unit) {
    return std::to_string(amount) + std::string(unit);
}

int valueOf(const std::map<int, int>& values, int key) {
    const auto found = values.find(key);
    return found == values.end() ? 0 : found->second;
}

bool holdsKey(const std::map<int, int>& values, int key) { return values.contains(key); }

void bindChildren(engine::GameObject* parent, const std::vector<ChildBinding>& bindings) {
    if (!parent) return;
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
        engine::GameObject* child = parent->child(i);
        // The search does not stop at a match: several bindings for one name run in list order,
        // and of two children with the same name the later one ends up in the pointers. An empty
        // function is passed over, since calling it would throw.
        for (const ChildBinding& binding : bindings) {
            if (child->name() == binding.name && binding.bind) binding.bind(*child);
        }
    }
}

// The text moves into the closure, but `name` stays a view, so its characters must outlive the
// binding.
ChildBinding textChild(std::string_view name, engine::Text*& field, std::string text) {
    return {name, [&field, text = std::move(text)](engine::GameObject& child) {
                // The field is assigned before the check, so a child without a text sets it to
                // null.
                field = child.getComponentInChildren<engine::Text>();
                if (field) field->text = text;
            }};
}

ChildBinding buttonChild(std::string_view name, engine::GameObject*& button, engine::Text*& caption,
                         std::string text) {
    return {name, [&button, &caption, text = std::move(text)](engine::GameObject& child) {
                button = &child;
                caption = child.getComponentInChildren<engine::Text>();
                if (caption) caption->text = text;
            }};
}

ChildBinding inputChild(std::string_view name, engine::InputField*& field, std::string text) {
    return {name, [&field, text = std::move(text)](engine::GameObject& child) {
                field = child.getComponentInChildren<engine::InputField>();
                if (field) field->setText(text);
            }};
}

ChildBinding titlePanelChild(engine::GameObject*& panel, engine::Text*& title, std::string text) {
    return {"TopPanel", [&panel, &title, text = std::move(text)](engine::GameObject& child) {
                panel = &child;
                title = bindPanelTitle(&child, text);
            }};
}

ChildBinding talkPanelChild(engine::GameObject*& panel, engine::Text*& comment, std::string talk) {
    return {"BottomPanel", [&panel, &comment, talk = std::move(talk)](engine::GameObject& child) {
                panel = &child;
                comment = childText(&child, "Comment");
                setText(comment, talk);
            }};
}

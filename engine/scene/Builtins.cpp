/*
 * Registers built-in component types under the names that scene JSON uses for their fields,
 * setters and methods. Plain fields are bound by member pointer, while alignment and button
 * bindings go through reader functions that return an empty string on success and an error text
 * otherwise. A binding is read in two stages: readBinding checks its names and argument kind at
 * once, then a deferred callback finds the target and stores the finished binding in a slot the
 * button already holds.
 */
#include <functional>
#include <map>

#include "engine/scene/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/Widgets.h"

namespace engine {
namespace {

std::string readAlign(Text& text, const Json& v, FieldContext&) {
    static const std::map<std::string, TextAlign> names = {
        {"upperLeft", TextAlign::UpperLeft},       {"upperCenter", TextAlign::UpperCenter},
        {"upperRight", TextAlign::UpperRight},     {"middleLeft", TextAlign::MiddleLeft},
        {"middleCenter", TextAlign::MiddleCenter}, {"middleRight", TextAlign::MiddleRight},
        {"lowerLeft", TextAlign::LowerLeft},       {"lowerCenter", TextAlign::LowerCenter},
    };
    // The type check comes first because the string can only be taken from a string value. A
    // refused value leaves the current alignment as it was.
    if (!v.is_string() || !names.contains(v.get<std::string>())) return "expected an alignment name";
    text.align = names.at(v.get<std::string>());
    return {};
}

// One binding of a list: {"target": path, "component": type, "method": name,
// "int"|"float"|"text": value}. The target is resolved after the whole scene
// is built and handed to `bound` with the finished binding.
std::string readBinding(const Json& b, FieldContext& context, const std::string& where,
                        std::function<void(ButtonBinding)> bound) {
    // The keys are looked up below with operator[] on a const value, so they have to be known to
    // exist first.
    if (!b.is_object() || !b.contains("target") || !b.contains("component") || !b.contains("method")) {
        return where + "needs target, component and method";
    }
    ButtonBinding binding;
    std::string path;
    if (std::string e = objectPathOf(b["target"], path); !e.empty()) return where + "target: " + e;
    if (std::string e = readValue(b["component"], binding.component); !e.empty()) return where + "component: " + e;
    if (std::string e = readValue(b["method"], binding.method); !e.empty()) return where + "method: " + e;
    // One argument at most is read, in the order int, float, text: {"int": 3, "text": "x"} passes
    // 3 and ignores the text. With none of them the argument keeps its default kind, which still
    // has to match the method's below.
    if (b.contains("int")) {
        binding.arg.kind = ArgKind::Int;
        if (std::string e = readValue(b["int"], binding.arg.intValue); !e.empty()) return where + "int: " + e;
    } else if (b.contains("float")) {
        binding.arg.kind = ArgKind::Float;
        if (std::string e = readValue(b["float"], binding.arg.floatValue); !e.empty()) return where + "float: " + e;
    } else if (b.contains("text")) {
        binding.arg.kind = ArgKind::Text;
        if (std::string e = readValue(b["text"], binding.arg.textValue); !e.empty()) return where + "text: " + e;
    }
    // The type and method can be checked without the target, so a misspelt name is reported here,
    // before anything is deferred.
    const ComponentType* type = context.registry().find(binding.component);
    if (!type) return where + "unknown component \"" + binding.component + "\"";
    const auto method = type->methods.find(binding.method);
    if (method == type->methods.end()) {
        return where + "unknown method \"" + binding.method + "\" of " + binding.component;
    }
    // Kinds must be equal and nothing is converted: a method registered as Float refuses {"int":
    // 1}.
    if (method->second.kind != binding.arg.kind) {
        return where + binding.component + "." + binding.method + " takes " + argKindName(method->second.kind) +
               ", the binding passes " + argKindName(binding.arg.kind);
    }
    // This runs after readBinding has returned, so it owns copies of all it uses. It moves
    // `binding` out at the end and is therefore good for one run. Its errors come back through its
    // own return value, not readBinding's.
    context.deferObject(path, [binding, where, bound = std::move(bound)](GameObject* target) mutable -> std::string {
        // The registry only showed that the type exists; whether this object carries it can be
        // told only now.
        if (!target->componentNamed(binding.component)) return where + "target has no " + binding.component;
        binding.target = Weak<GameObject>(target);
        bound(std::move(binding));
        return {};
    });
    return {};
}

// "onClick": a list of bindings, run in order when the button is clicked.
std::string readClickBindings(Button& button, const Json& v, FieldContext& context) {
    if (!v.is_array()) return "expected a list of bindings";
    button.onClick.clear();
    // Sized before any binding is read, so each callback can write its own index later. The list
    // must not shrink until those callbacks have run.
    button.onClick.resize(v.size());
    // The callbacks hold the button's address, so it has to stay alive and in place until the
    // targets are resolved.
    Button* self = &button;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string where = "binding " + std::to_string(i) + ": ";
        // The first bad entry ends the read. Entries count from zero, so an error in the second
        // starts with "binding 1: ".
        if (std::string e = readBinding(v[i], context, where,
                                        [self, i](ButtonBinding binding) { self->onClick[i] = std::move(binding); });
            !e.empty()) {
            return e;
        }
    }
    return {};
}

// "onPointerDown" / "onPointerUp": bindings of the same form, added to the
// button's press or release handlers in list order.
std::string readPointerBindings(Button& button, const Json& v, FieldContext& context,
                                std::vector<std::function<void()>> Button::*handlers) {
    // The member pointer `handlers` lets one reader serve both the press and the release list.
    if (!v.is_array()) return "expected a list of bindings";
    Button* self = &button;
    // Targets resolve in list order, so slots reserved now keep that order.
    const std::size_t first = (button.*handlers).size();
    (button.*handlers).resize(first + v.size(), [] {});
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string where = "binding " + std::to_string(i) + ": ";
        if (std::string e = readBinding(v[i], context, where,
                                        [self, handlers, slot = first + i](ButtonBinding binding) {
                                            (self->*handlers)[slot] = [self, binding] { self->invoke(binding); };
                                        });
            !e.empty()) {
            return e;
        }
    }
    return {};
}

}  // namespace

void registerBuiltinComponents(ComponentRegistry& registry) {
    registerPhysicsComponents(registry);
    registry.add<Canvas>("Canvas", [](TypeBuilder<Canvas>& t) { t.field("sortingOrder", &Canvas::sortingOrder); });
    registry.add<Text>("Text", [](TypeBuilder<Text>& t) {
        t.field("text", &Text::text)
            .field("fontSize", &Text::fontSize)
            .field("color", &Text::color)
            .field("bestFit", &Text::bestFit)
            .field("bestFitMin", &Text::bestFitMin)
            .field("worldSize", &Text::worldSize)
            .field("sortingOrder", &Text::sortingOrder)
            .setter("align", readAlign);
    });
    registry.add<Image>("Image", [](TypeBuilder<Image>& t) {
        t.field("sprite", &Image::sprite)
            .field("color", &Image::color)
            .field("fillAmount", &Image::fillAmount)
            .field("blocksPointer", &Image::blocksPointer);
    });
    // Reading "onClick" replaces the list, while the two pointer setters append to theirs.
    // Registering "click" as a method makes it something a binding can name, so one button can
    // click another.
    registry.add<Button>("Button", [](TypeBuilder<Button>& t) {
        t.field("interactable", &Button::interactable)
            .setter("onClick", readClickBindings)
            .setter("onPointerDown",
                    [](Button& b, const Json& v, FieldContext& c) {
                        return readPointerBindings(b, v, c, &Button::pointerDownHandlers);
                    })
            .setter("onPointerUp",
                    [](Button& b, const Json& v, FieldContext& c) {
                        return readPointerBindings(b, v, c, &Button::pointerUpHandlers);
                    })
            .method("click", &Button::click);
    });
    registry.add<InputField>("InputField", [](TypeBuilder<InputField>& t) {
        t.field("text", &InputField::text)
            .field("characterLimit", &InputField::characterLimit)
            .field("password", &InputField::password)
            .field("placeholder", &InputField::placeholder);
    });
    registry.add<ScrollView>("ScrollView", [](TypeBuilder<ScrollView>& t) {
        t.field("content", &ScrollView::content).field("spacing", &ScrollView::spacing);
    });
    registry.add<SpriteRenderer>("SpriteRenderer", [](TypeBuilder<SpriteRenderer>& t) {
        t.field("sprite", &SpriteRenderer::sprite)
            .field("color", &SpriteRenderer::color)
            .field("flipX", &SpriteRenderer::flipX)
            .field("flipY", &SpriteRenderer::flipY)
            .field("sortingOrder", &SpriteRenderer::sortingOrder)
            .field("size", &SpriteRenderer::size);
    });
    // Only the settings are exposed; loading them does not start a sound.
    registry.add<AudioSource>("AudioSource", [](TypeBuilder<AudioSource>& t) {
        t.field("clip", &AudioSource::clip)
            .field("loop", &AudioSource::loop)
            .field("volume", &AudioSource::volume)
            .field("mute", &AudioSource::mute);
    });
    registry.add<Camera>("Camera", [](TypeBuilder<Camera>& t) {
        t.field("orthographicSize", &Camera::orthographicSize)
            .field("isMain", &Camera::isMain)
            .field("background", &Camera::background);
    });
}

}  // namespace engine

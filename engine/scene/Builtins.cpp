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
    if (!v.is_string() || !names.contains(v.get<std::string>())) return "expected an alignment name";
    text.align = names.at(v.get<std::string>());
    return {};
}

// "onClick": [{"target": path, "component": type, "method": name, "int"|"float"|"text": value}]
std::string readBindings(Button& button, const Json& v, FieldContext& context) {
    if (!v.is_array()) return "expected a list of bindings";
    button.onClick.clear();
    button.onClick.resize(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Json& b = v[i];
        const std::string where = "binding " + std::to_string(i) + ": ";
        if (!b.is_object() || !b.contains("target") || !b.contains("component") || !b.contains("method")) {
            return where + "needs target, component and method";
        }
        ButtonBinding& binding = button.onClick[i];
        std::string path;
        if (std::string e = objectPathOf(b["target"], path); !e.empty()) return where + "target: " + e;
        if (std::string e = readValue(b["component"], binding.component); !e.empty()) return where + "component: " + e;
        if (std::string e = readValue(b["method"], binding.method); !e.empty()) return where + "method: " + e;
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
        const ComponentType* type = context.registry().find(binding.component);
        if (!type) return where + "unknown component \"" + binding.component + "\"";
        const auto method = type->methods.find(binding.method);
        if (method == type->methods.end()) {
            return where + "unknown method \"" + binding.method + "\" of " + binding.component;
        }
        if (method->second.kind != binding.arg.kind) {
            return where + binding.component + "." + binding.method + " takes " + argKindName(method->second.kind) +
                   ", the binding passes " + argKindName(binding.arg.kind);
        }
        Button* self = &button;
        const std::string component = binding.component;
        context.deferObject(path, [self, i, component, where](GameObject* target) -> std::string {
            if (!target->componentNamed(component)) return where + "target has no " + component;
            self->onClick[i].target = Weak<GameObject>(target);
            return {};
        });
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
    registry.add<Button>("Button", [](TypeBuilder<Button>& t) {
        t.field("interactable", &Button::interactable).setter("onClick", readBindings).method("click", &Button::click);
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

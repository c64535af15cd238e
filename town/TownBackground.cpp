/*
 * Picks one picture index from the slot's date and puts the matching sprite on each of the five
 * background layers. start stores the layers by child name and then calls setSeasonBackground,
 * which passes every layer with its own picture array to showPicture. The layers must be bound
 * before that call, because a null layer is passed over silently.
 */
#include "town/TownBackground.h"

#include <vector>

#include "core/DataObject.h"
#include "core/FacilityScreen.h"
#include "core/FunctionScript.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"

namespace {

constexpr int kHolidayPicture = 4;
constexpr int kNewYearPicture = 5;

}  // namespace

void TownBackground::start() {
    DO = game().find<DataObject>();
    const std::vector<ChildBinding> layers = {
        {"Background1", [this](engine::GameObject& layer) { Background1 = &layer; }},
        {"Background2", [this](engine::GameObject& layer) { Background2 = &layer; }},
        {"Background3", [this](engine::GameObject& layer) { Background3 = &layer; }},
        {"Background4", [this](engine::GameObject& layer) { Background4 = &layer; }},
        {"Background5", [this](engine::GameObject& layer) { Background5 = &layer; }},
    };
    bindChildren(&gameObject(), layers);
    setSeasonBackground();
}

// Holidays win over seasons: holiday 0 gives picture 5, a higher one gives 4, and a negative one
// falls through to the season of the month. DO must be live, which setSeasonBackground checks
// first.
int TownBackground::pictureIndex() const {
    const int holiday = FunctionScript::getHoliday(*DO);
    if (holiday == 0) return kNewYearPicture;
    if (holiday > 0) return kHolidayPicture;
    return FunctionScript::getSeasons(DO->month);
}

void TownBackground::showPicture(engine::GameObject* layer, const std::vector<engine::Sprite>& pictures,
                                 int index) {
    // A layer that was not found or carries no Image is left as it is.
    engine::Image* image = layer ? layer->getComponent<engine::Image>() : nullptr;
    // An array shorter than six shows no picture for the missing entries.
    if (image) image->sprite = engine::spriteAt(pictures, index);
}

void TownBackground::setSeasonBackground() {
    if (!DO) return;
    const int index = pictureIndex();
    showPicture(Background1, BackgroundImage10, index);
    showPicture(Background2, BackgroundImage20, index);
    showPicture(Background3, BackgroundImage30, index);
    showPicture(Background4, BackgroundImage40, index);
    showPicture(Background5, BackgroundImage50, index);
}

void TownBackground::describe(engine::TypeBuilder<TownBackground>& t) {
    // The arrays are registered as fields so that they can be filled by name; the layers are found
    // in start instead.
    t.field("BackgroundImage10", &TownBackground::BackgroundImage10)
        .field("BackgroundImage20", &TownBackground::BackgroundImage20)
        .field("BackgroundImage30", &TownBackground::BackgroundImage30)
        .field("BackgroundImage40", &TownBackground::BackgroundImage40)
        .field("BackgroundImage50", &TownBackground::BackgroundImage50)
        .method("setSeasonBackground", &TownBackground::setSeasonBackground);
}

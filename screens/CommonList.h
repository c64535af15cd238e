#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"

class DataObject;
class DataSystem;
class TempObject;

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The frame of the generic list overlay ("CommonList"): the panel around the
// rows with its header line (what the mode spends or ranks), the close
// button, the page buttons with the page label and the rune mode's
// multiplier. On the overlay's root; the rows are CommonScroll's. Saves nothing.
class CommonList : public engine::Component {
public:
    engine::Weak<DataSystem> DSYS;
    engine::Weak<DataObject> DO;
    engine::Weak<TempObject> TO;
    // Children of the root's "InfoPanel" (and the panel itself), bound by name at start.
    engine::GameObject* InfoPanel = nullptr;
    engine::GameObject* scrollRect = nullptr;
    engine::Text* CommonText = nullptr;
    engine::GameObject* BaiButton = nullptr;
    engine::Text* BaiButtonText = nullptr;
    engine::GameObject* CloseButton = nullptr;
    engine::Text* CloseButtonText = nullptr;
    engine::GameObject* PrePageButton = nullptr;
    engine::Text* PrePageButtonText = nullptr;
    engine::GameObject* NextPageButton = nullptr;
    engine::Text* NextPageButtonText = nullptr;
    engine::Text* PageNum = nullptr;

    void start() override;

    // The header of the mode, the inn's own layout in mode 12, then the page label.
    void dispSet();
    // The page label "p/m" with "<" shown off the first page and ">" before
    // the last. Does nothing before the frame has bound its widgets: the row
    // builder may start first, and the frame's own start shows the label then.
    void setMaxPage();
    // The rune steps' multiplier: 1, 10, 100, then 1 again (any other value gives 1).
    void setBai();
    void setNextPage();
    // One page back, never before the first.
    void setPrePage();

    static void describe(engine::TypeBuilder<CommonList>& t);

private:
    int language() const;
    void bindPanel(engine::GameObject& panel);
    void turnPage();
};

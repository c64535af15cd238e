#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

class GameObject;
class Text;

// What a drawn frame held for the screenshots' checks of its texts: every
// text as laid out and where its lines went, and every UI picture or fill in
// drawing order. Window pixels, y down. Kept only when asked for.
struct DrawnLine {
    std::string text;
    Rect area;  // the measured width (a hanging full stop left out) by the line height
};

struct DrawnText {
    const Text* text = nullptr;  // valid until the game changes
    bool world = false;          // a world-space text, not laid out in a box
    Rect box;                    // the rectangle laid out in (a world text: its lines' bounds)
    Rect clip;                   // the part of the window it can show in (a scroll view's viewport)
    int pixelSize = 0;           // as drawn, after any best fit
    bool caption = false;        // laid out as a caption (engine/scene/TextFit.h): broken only between words
    std::vector<DrawnLine> lines;
    std::size_t picturesBefore = 0;  // how many of the frame's pictures lie under it
};

struct DrawnPicture {
    Rect area;   // clipped to what can show
    Rect inner;  // where texts on it belong: inside its outline (a placeholder's rim), clipped too
    float alpha = 1.0f;
    const GameObject* object = nullptr;  // valid until the game changes
};

struct DrawRecord {
    Rect canvas;  // where the canvas lies in the window
    std::vector<DrawnText> texts;
    std::vector<DrawnPicture> pictures;
};

}  // namespace engine

#pragma once

namespace engine {

// What the last drawn frame held: for screenshots that must show text and
// for the drawing benchmark.
struct DrawStats {
    int textLines = 0;    // non-empty lines of text drawn
    int rowsSkipped = 0;  // scroll view rows wholly outside their clip, not drawn
    int labels = 0;       // placeholder labels drawn
};

}  // namespace engine

#pragma once

namespace engine {

// What the last drawn frame held: for screenshots that must show text and
// for the drawing benchmark.
struct DrawStats {
    int textLines = 0;    // non-empty lines of text drawn
    int rowsSkipped = 0;  // scroll view rows wholly outside their clip, not drawn
    int labels = 0;       // placeholder labels drawn
    int offCanvas = 0;    // world sprites wholly off the canvas, not drawn
    // Renderer calls made (copies, fills, outlines; a call cut into pieces
    // counts each), those left out as they would not show, and the pixels
    // the made ones cover (a turned copy by its bounding box, an outline by
    // its rim); beside them, the calls asked for and the pixels they would
    // have covered had every one been made whole.
    int calls = 0;
    int callsDropped = 0;
    long long pixels = 0;
    int callsAsked = 0;
    long long pixelsAsked = 0;
};

}  // namespace engine

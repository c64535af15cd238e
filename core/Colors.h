/*
 * Supplies named colours as compile-time constants, along with two helpers for making others. Each
 * constant passes 0..255 channels through one conversion that yields floats from 0 to 1 with alpha
 * 1; rgb offers the same conversion to other code, and Alpha derives a see-through variant. There
 * is no state and no order of calls. Names are not a reliable guide to brightness and some share
 * one value, so compare channels before swapping one colour for another.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace colors_detail {
// Stands outside the class because the constants are initialised inside it, where the class is
// still incomplete and its own constexpr functions cannot yet be called in a constant expression.
// Channels are not clamped: 300 would give about 1.18.
constexpr engine::Color fromChannels(int red, int green, int blue) {
    // The casts come before the division; in whole numbers 128 / 255 would be 0 instead of about
    // 0.502.
    return {static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
            static_cast<float>(blue) / 255.0f, 1.0f};
}
}  // namespace colors_detail

// The game's named colour palette. Declared as a component so scene data may
// name it, but only its constants are used. Channels are the 0..255 value
// over 255 in single precision, alpha 1.
class Colors : public engine::Component {
public:
    // For colours without a name: rgb(255, 128, 0) gives about (1, 0.502, 0) with alpha 1. The
    // constants below call the detail function directly.
    static constexpr engine::Color rgb(int red, int green, int blue) {
        return colors_detail::fromChannels(red, green, blue);
    }
    // The colour arrives by value, so the constant passed in is untouched. Alpha is a fraction and
    // not a 0..255 channel: Alpha(Red, 0.5f) gives (1, 0, 0, 0.5). It replaces the old alpha
    // rather than multiplying it, and the other channels are not scaled.
    static constexpr engine::Color Alpha(engine::Color color, float alpha) {
        color.a = alpha;
        return color;
    }

    // From here to Black the three channels are equal, so these are neutral greys, running from
    // lightest to darkest.
    static constexpr engine::Color White = colors_detail::fromChannels(255, 255, 255);
    static constexpr engine::Color Whitesmoke = colors_detail::fromChannels(245, 245, 245);
    static constexpr engine::Color Gainsboro = colors_detail::fromChannels(220, 220, 220);
    static constexpr engine::Color Lightgrey = colors_detail::fromChannels(211, 211, 211);
    static constexpr engine::Color Silver = colors_detail::fromChannels(192, 192, 192);
    // Lighter than Gray despite the name: 169 against 128. Dimgray, at 105, is the darker step.
    static constexpr engine::Color Darkgray = colors_detail::fromChannels(169, 169, 169);
    static constexpr engine::Color Gray = colors_detail::fromChannels(128, 128, 128);
    static constexpr engine::Color Dimgray = colors_detail::fromChannels(105, 105, 105);
    static constexpr engine::Color Black = colors_detail::fromChannels(0, 0, 0);
    // From Red to Coral the red channel stays full while green climbs through 0, 69, 99 and 127,
    // which moves the hue towards orange.
    static constexpr engine::Color Red = colors_detail::fromChannels(255, 0, 0);
    static constexpr engine::Color Orangered = colors_detail::fromChannels(255, 69, 0);
    static constexpr engine::Color Tomato = colors_detail::fromChannels(255, 99, 71);
    static constexpr engine::Color Coral = colors_detail::fromChannels(255, 127, 80);
    static constexpr engine::Color Salmon = colors_detail::fromChannels(250, 128, 114);
    static constexpr engine::Color Lightsalmon = colors_detail::fromChannels(255, 160, 122);
    // Not simply a dimmer Salmon: red falls from 250 to 233, but green rises from 128 to 150.
    static constexpr engine::Color Darksalmon = colors_detail::fromChannels(233, 150, 122);
    // The browns up to Sandybrown all keep red above green and green above blue; making two
    // channels equal would lose the brown hue.
    static constexpr engine::Color Peru = colors_detail::fromChannels(205, 133, 63);
    static constexpr engine::Color Saddlebrown = colors_detail::fromChannels(139, 69, 19);
    static constexpr engine::Color Sienna = colors_detail::fromChannels(160, 82, 45);
    static constexpr engine::Color Chocolate = colors_detail::fromChannels(210, 105, 30);
    static constexpr engine::Color Sandybrown = colors_detail::fromChannels(244, 164, 96);
    // Darkred and Maroon are both pure red and only 11 steps apart, 139 and 128.
    static constexpr engine::Color Darkred = colors_detail::fromChannels(139, 0, 0);
    static constexpr engine::Color Maroon = colors_detail::fromChannels(128, 0, 0);
    static constexpr engine::Color Brown = colors_detail::fromChannels(165, 42, 42);
    static constexpr engine::Color Firebrick = colors_detail::fromChannels(178, 34, 34);
    // Deeper than the web colour of the same name, so take its channels from here and not from a
    // CSS table.
    static constexpr engine::Color Crimson = colors_detail::fromChannels(188, 6, 12);
    // In this and the next two colours green equals blue, so they share the hue of Red and differ
    // in strength and lightness.
    static constexpr engine::Color Indianred = colors_detail::fromChannels(205, 92, 92);
    static constexpr engine::Color Lightcoral = colors_detail::fromChannels(240, 128, 128);
    static constexpr engine::Color Rosybrown = colors_detail::fromChannels(188, 143, 143);
    // From here to Pink blue lies above green, which gives the cool cast that separates these
    // pinks from the salmons.
    static constexpr engine::Color Palevioletred = colors_detail::fromChannels(219, 112, 147);
    static constexpr engine::Color Deeppink = colors_detail::fromChannels(255, 20, 147);
    static constexpr engine::Color Hotpink = colors_detail::fromChannels(255, 105, 180);
    static constexpr engine::Color Lightpink = colors_detail::fromChannels(255, 182, 193);
    static constexpr engine::Color Pink = colors_detail::fromChannels(255, 192, 203);
    // Near-white tints up to Snow, with no channel below 225. They are hard to tell from White on
    // a small area.
    static constexpr engine::Color Mistyrose = colors_detail::fromChannels(255, 228, 225);
    static constexpr engine::Color Linen = colors_detail::fromChannels(250, 240, 230);
    static constexpr engine::Color Seashell = colors_detail::fromChannels(255, 245, 238);
    static constexpr engine::Color Lavenderblush = colors_detail::fromChannels(255, 240, 245);
    static constexpr engine::Color Snow = colors_detail::fromChannels(255, 250, 250);
    // The run to Darkorange has full red and no blue; green alone sets the hue, falling through
    // 255, 215, 165 and 140.
    static constexpr engine::Color Yellow = colors_detail::fromChannels(255, 255, 0);
    static constexpr engine::Color Gold = colors_detail::fromChannels(255, 215, 0);
    static constexpr engine::Color Orange = colors_detail::fromChannels(255, 165, 0);
    static constexpr engine::Color Darkorange = colors_detail::fromChannels(255, 140, 0);
    static constexpr engine::Color Goldenrod = colors_detail::fromChannels(218, 165, 32);
    static constexpr engine::Color Darkgoldenrod = colors_detail::fromChannels(184, 134, 11);
    // Darker than Khaki in each channel: 189, 183, 107 against 240, 230, 140.
    static constexpr engine::Color Darkkhaki = colors_detail::fromChannels(189, 183, 107);
    static constexpr engine::Color Burlywood = colors_detail::fromChannels(222, 184, 135);
    static constexpr engine::Color Tan = colors_detail::fromChannels(210, 180, 140);
    static constexpr engine::Color Khaki = colors_detail::fromChannels(240, 230, 140);
    // Pale creams and tans start here. Blue is the lowest channel in each, and the further it
    // falls the stronger the yellow or orange tint.
    static constexpr engine::Color Peachpuff = colors_detail::fromChannels(255, 218, 185);
    static constexpr engine::Color Navajowhite = colors_detail::fromChannels(255, 222, 173);
    static constexpr engine::Color Palegoldenrod = colors_detail::fromChannels(238, 232, 170);
    static constexpr engine::Color Moccasin = colors_detail::fromChannels(255, 228, 181);
    static constexpr engine::Color Wheat = colors_detail::fromChannels(245, 222, 179);
    static constexpr engine::Color Bisque = colors_detail::fromChannels(255, 228, 196);
    static constexpr engine::Color Blanchedalmond = colors_detail::fromChannels(255, 235, 205);
    static constexpr engine::Color Papayawhip = colors_detail::fromChannels(255, 239, 213);
    static constexpr engine::Color Cornsilk = colors_detail::fromChannels(255, 248, 220);
    static constexpr engine::Color Lightyellow = colors_detail::fromChannels(255, 255, 224);
    static constexpr engine::Color Lightgoldenrodyellow = colors_detail::fromChannels(250, 250, 210);
    static constexpr engine::Color Lemonchiffon = colors_detail::fromChannels(255, 250, 205);
    // Warm off-whites up to Floralwhite: red is never below green, nor green below blue.
    static constexpr engine::Color Antiquewhite = colors_detail::fromChannels(250, 235, 215);
    static constexpr engine::Color Beige = colors_detail::fromChannels(245, 245, 220);
    static constexpr engine::Color Oldlace = colors_detail::fromChannels(253, 245, 230);
    static constexpr engine::Color Ivory = colors_detail::fromChannels(255, 255, 240);
    static constexpr engine::Color Floralwhite = colors_detail::fromChannels(255, 250, 240);
    // Easily confused with the next name: Greenyellow has full green at 255, Yellowgreen only 205.
    static constexpr engine::Color Greenyellow = colors_detail::fromChannels(173, 255, 47);
    static constexpr engine::Color Yellowgreen = colors_detail::fromChannels(154, 205, 50);
    // Yellow at about half strength: equal red and green at 128, no blue.
    static constexpr engine::Color Olive = colors_detail::fromChannels(128, 128, 0);
    static constexpr engine::Color Darkolivegreen = colors_detail::fromChannels(85, 107, 47);
    static constexpr engine::Color Olivedrab = colors_detail::fromChannels(107, 142, 35);
    // Chartreuse and Lawngreen differ by 3 steps in red and green, so they look almost the same.
    static constexpr engine::Color Chartreuse = colors_detail::fromChannels(127, 255, 0);
    static constexpr engine::Color Lawngreen = colors_detail::fromChannels(124, 252, 0);
    // This is the full-strength green primary. Green below holds only 128, so code that wants (0,
    // 1, 0) needs Lime.
    static constexpr engine::Color Lime = colors_detail::fromChannels(0, 255, 0);
    static constexpr engine::Color Limegreen = colors_detail::fromChannels(50, 205, 50);
    static constexpr engine::Color Forestgreen = colors_detail::fromChannels(34, 139, 34);
    static constexpr engine::Color Green = colors_detail::fromChannels(0, 128, 0);
    static constexpr engine::Color Darkgreen = colors_detail::fromChannels(0, 100, 0);
    static constexpr engine::Color Seagreen = colors_detail::fromChannels(46, 139, 87);
    static constexpr engine::Color Mediumseagreen = colors_detail::fromChannels(60, 179, 113);
    // Lighter than both Seagreen and Mediumseagreen in each channel, in spite of its name.
    static constexpr engine::Color Darkseagreen = colors_detail::fromChannels(143, 188, 143);
    static constexpr engine::Color Lightgreen = colors_detail::fromChannels(144, 238, 144);
    static constexpr engine::Color Palegreen = colors_detail::fromChannels(152, 251, 152);
    static constexpr engine::Color Springgreen = colors_detail::fromChannels(0, 255, 127);
    static constexpr engine::Color Mediumspringgreen = colors_detail::fromChannels(0, 250, 154);
    // Very pale cool tints up to Aliceblue, with no channel below 224.
    static constexpr engine::Color Honeydew = colors_detail::fromChannels(240, 255, 240);
    static constexpr engine::Color Mintcream = colors_detail::fromChannels(245, 255, 250);
    static constexpr engine::Color Azure = colors_detail::fromChannels(240, 255, 255);
    static constexpr engine::Color Lightcyan = colors_detail::fromChannels(224, 255, 255);
    static constexpr engine::Color Aliceblue = colors_detail::fromChannels(240, 248, 255);
    // This and the next two are variations on one dark base: Darkslatenavy lowers green from 79 to
    // 47, and Darkslatered keeps 47 for green and blue but lifts red to 147.
    static constexpr engine::Color Darkslategray = colors_detail::fromChannels(47, 79, 79);
    static constexpr engine::Color Darkslatenavy = colors_detail::fromChannels(47, 47, 79);
    static constexpr engine::Color Darkslatered = colors_detail::fromChannels(147, 47, 47);
    static constexpr engine::Color Steelblue = colors_detail::fromChannels(70, 130, 180);
    // About four fifths of Aquamarine in each channel, so the same hue but darker.
    static constexpr engine::Color Mediumaquamarine = colors_detail::fromChannels(102, 205, 170);
    static constexpr engine::Color Aquamarine = colors_detail::fromChannels(127, 255, 212);
    static constexpr engine::Color Mediumturquoise = colors_detail::fromChannels(72, 209, 204);
    static constexpr engine::Color Turquoise = colors_detail::fromChannels(64, 224, 208);
    static constexpr engine::Color Lightseagreen = colors_detail::fromChannels(32, 178, 170);
    // Darkcyan and Teal are both equal green and blue without red, 139 and 128.
    static constexpr engine::Color Darkcyan = colors_detail::fromChannels(0, 139, 139);
    static constexpr engine::Color Teal = colors_detail::fromChannels(0, 128, 128);
    static constexpr engine::Color Cadetblue = colors_detail::fromChannels(95, 158, 160);
    static constexpr engine::Color Darkturquoise = colors_detail::fromChannels(0, 206, 209);
    // Aqua and Cyan hold the same channels, so comparing colours cannot tell which name was used.
    static constexpr engine::Color Aqua = colors_detail::fromChannels(0, 255, 255);
    static constexpr engine::Color Cyan = colors_detail::fromChannels(0, 255, 255);
    static constexpr engine::Color Lightblue = colors_detail::fromChannels(173, 216, 230);
    static constexpr engine::Color Powderblue = colors_detail::fromChannels(176, 224, 230);
    static constexpr engine::Color Paleturquoise = colors_detail::fromChannels(175, 238, 238);
    // Skyblue and Lightskyblue differ in blue alone, 235 against 250.
    static constexpr engine::Color Skyblue = colors_detail::fromChannels(135, 206, 235);
    static constexpr engine::Color Lightskyblue = colors_detail::fromChannels(135, 206, 250);
    static constexpr engine::Color Deepskyblue = colors_detail::fromChannels(0, 191, 255);
    static constexpr engine::Color Dodgerblue = colors_detail::fromChannels(30, 144, 255);
    static constexpr engine::Color Ghostwhite = colors_detail::fromChannels(248, 248, 255);
    static constexpr engine::Color Lavender = colors_detail::fromChannels(230, 230, 250);
    static constexpr engine::Color Lightsteelblue = colors_detail::fromChannels(176, 196, 222);
    // Only 7 to 9 steps per channel separate this from Lightslategray.
    static constexpr engine::Color Slategray = colors_detail::fromChannels(112, 128, 144);
    static constexpr engine::Color Lightslategray = colors_detail::fromChannels(119, 136, 153);
    static constexpr engine::Color Indigo = colors_detail::fromChannels(75, 0, 130);
    static constexpr engine::Color Darkslateblue = colors_detail::fromChannels(72, 61, 139);
    static constexpr engine::Color Midnightblue = colors_detail::fromChannels(25, 25, 112);
    // Navy, Darkblue, Mediumblue and Blue use the blue channel alone, at 128, 139, 205 and 255.
    static constexpr engine::Color Navy = colors_detail::fromChannels(0, 0, 128);
    static constexpr engine::Color Darkblue = colors_detail::fromChannels(0, 0, 139);
    static constexpr engine::Color Slateblue = colors_detail::fromChannels(106, 90, 205);
    static constexpr engine::Color Mediumslateblue = colors_detail::fromChannels(123, 104, 238);
    static constexpr engine::Color Cornflowerblue = colors_detail::fromChannels(100, 149, 237);
    static constexpr engine::Color Royalblue = colors_detail::fromChannels(65, 105, 225);
    static constexpr engine::Color Mediumblue = colors_detail::fromChannels(0, 0, 205);
    static constexpr engine::Color Blue = colors_detail::fromChannels(0, 0, 255);
    static constexpr engine::Color Thistle = colors_detail::fromChannels(216, 191, 216);
    static constexpr engine::Color Plum = colors_detail::fromChannels(221, 160, 221);
    static constexpr engine::Color Orchid = colors_detail::fromChannels(218, 112, 214);
    static constexpr engine::Color Violet = colors_detail::fromChannels(238, 130, 238);
    // Fuchsia and Magenta are equal, full red and blue without green; a change to one must be
    // repeated in the other to keep them so.
    static constexpr engine::Color Fuchsia = colors_detail::fromChannels(255, 0, 255);
    static constexpr engine::Color Magenta = colors_detail::fromChannels(255, 0, 255);
    static constexpr engine::Color Mediumpurple = colors_detail::fromChannels(147, 112, 219);
    static constexpr engine::Color Mediumorchid = colors_detail::fromChannels(186, 85, 211);
    static constexpr engine::Color Darkorchid = colors_detail::fromChannels(153, 50, 204);
    static constexpr engine::Color Blueviolet = colors_detail::fromChannels(138, 43, 226);
    static constexpr engine::Color Darkviolet = colors_detail::fromChannels(148, 0, 211);
    // Equal red and blue at 128, about half of Magenta; Darkmagenta is the same hue at 139.
    static constexpr engine::Color Purple = colors_detail::fromChannels(128, 0, 128);
    static constexpr engine::Color Darkmagenta = colors_detail::fromChannels(139, 0, 139);
    static constexpr engine::Color Mediumvioletred = colors_detail::fromChannels(199, 21, 133);
    // The last three are neutral greys and not true black: 50, 75 and 31. Even Deepblack comes to
    // about 0.12 per channel, so use Black where zero is needed.
    static constexpr engine::Color Midnightblack = colors_detail::fromChannels(50, 50, 50);
    static constexpr engine::Color Midnightgray = colors_detail::fromChannels(75, 75, 75);
    static constexpr engine::Color Deepblack = colors_detail::fromChannels(31, 31, 31);
};

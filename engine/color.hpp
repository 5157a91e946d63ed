// Packed 0xRRGGBBAA colour with the CSS3 named colours, and two colour operations.
#pragma once

#include <cstdint>

namespace Kt {

// One 32-bit number holds the whole colour, with red in the highest byte and alpha in the lowest.
// The layout is defined by shifts, not by memory order, so it is the same on every machine, but
// the bytes in memory follow the machine's endianness. Code that copies the raw value into a pixel
// buffer has to take account of that.
class Color {
public:
    // Gives 0 in every channel, alpha included: a fully transparent black, which differs from
    // Color::black.
    constexpr Color() = default;
    // Not explicit, so a plain number converts to a Color wherever one is expected. All eight
    // digits are needed: 0xFF0000 is read as 0x00FF0000, which is green 255 with alpha 0 and not
    // an opaque red.
    constexpr Color(std::uint32_t rgba) : rgba_(rgba) {}
    // Opaque unless an alpha is given. Each argument is cut to its low byte and not limited to
    // 255: 256 becomes 0 and 300 becomes 44, so callers must bring values into range first.
    constexpr Color(unsigned r, unsigned g, unsigned b, unsigned a = 255)
        : rgba_(((r & 0xFFu) << 24) | ((g & 0xFFu) << 16) | ((b & 0xFFu) << 8) | (a & 0xFFu)) {}

    constexpr std::uint32_t rgba() const { return rgba_; }
    // The accessors undo the packing and answer 0 to 255 as unsigned; convert to int before
    // subtracting one channel from another.
    constexpr unsigned r() const { return (rgba_ >> 24) & 0xFFu; }
    constexpr unsigned g() const { return (rgba_ >> 16) & 0xFFu; }
    constexpr unsigned b() const { return (rgba_ >> 8) & 0xFFu; }
    constexpr unsigned a() const { return rgba_ & 0xFFu; }

    // Exact comparison of all 32 bits, so two colours that differ only in alpha are unequal.
    constexpr bool operator==(Color const& o) const { return rgba_ == o.rgba_; }
    constexpr bool operator!=(Color const& o) const { return rgba_ != o.rgba_; }

    // The 147 named colours of CSS Color Module Level 3, all opaque.
    static const Color aliceblue;
    // Only declared here, because Color is still incomplete inside its own body and a constexpr
    // member of its own type is not possible. The values are in color.cpp, so other source files
    // cannot use them in constant expressions such as case labels or template arguments. A new
    // name needs a line in both places.
    static const Color antiquewhite;
    // An alias of cyan by value; code that maps a colour back to a name cannot tell the two apart.
    static const Color aqua;
    static const Color aquamarine;
    static const Color azure;
    static const Color beige;
    static const Color bisque;
    static const Color black;
    static const Color blanchedalmond;
    static const Color blue;
    static const Color blueviolet;
    static const Color brown;
    static const Color burlywood;
    static const Color cadetblue;
    static const Color chartreuse;
    static const Color chocolate;
    static const Color coral;
    static const Color cornflowerblue;
    static const Color cornsilk;
    static const Color crimson;
    static const Color cyan;
    static const Color darkblue;
    static const Color darkcyan;
    static const Color darkgoldenrod;
    // Each "gray" name has a "grey" twin of equal value, so either spelling may be used.
    static const Color darkgray;
    static const Color darkgreen;
    static const Color darkgrey;
    static const Color darkkhaki;
    static const Color darkmagenta;
    static const Color darkolivegreen;
    static const Color darkorange;
    static const Color darkorchid;
    static const Color darkred;
    static const Color darksalmon;
    static const Color darkseagreen;
    static const Color darkslateblue;
    static const Color darkslategray;
    static const Color darkslategrey;
    static const Color darkturquoise;
    static const Color darkviolet;
    static const Color deeppink;
    static const Color deepskyblue;
    static const Color dimgray;
    static const Color dimgrey;
    static const Color dodgerblue;
    static const Color firebrick;
    static const Color floralwhite;
    static const Color forestgreen;
    // An alias of magenta by value.
    static const Color fuchsia;
    static const Color gainsboro;
    static const Color ghostwhite;
    static const Color gold;
    static const Color goldenrod;
    static const Color gray;
    static const Color green;
    static const Color greenyellow;
    static const Color grey;
    static const Color honeydew;
    static const Color hotpink;
    static const Color indianred;
    static const Color indigo;
    static const Color ivory;
    static const Color khaki;
    static const Color lavender;
    static const Color lavenderblush;
    static const Color lawngreen;
    static const Color lemonchiffon;
    static const Color lightblue;
    static const Color lightcoral;
    static const Color lightcyan;
    static const Color lightgoldenrodyellow;
    static const Color lightgray;
    static const Color lightgreen;
    static const Color lightgrey;
    static const Color lightpink;
    static const Color lightsalmon;
    static const Color lightseagreen;
    static const Color lightskyblue;
    static const Color lightslategray;
    static const Color lightslategrey;
    static const Color lightsteelblue;
    static const Color lightyellow;
    // The full-strength green, with channels 0, 255, 0; the constant called green is darker.
    static const Color lime;
    static const Color limegreen;
    static const Color linen;
    static const Color magenta;
    static const Color maroon;
    static const Color mediumaquamarine;
    static const Color mediumblue;
    static const Color mediumorchid;
    static const Color mediumpurple;
    static const Color mediumseagreen;
    static const Color mediumslateblue;
    static const Color mediumspringgreen;
    static const Color mediumturquoise;
    static const Color mediumvioletred;
    static const Color midnightblue;
    static const Color mintcream;
    static const Color mistyrose;
    static const Color moccasin;
    static const Color navajowhite;
    static const Color navy;
    static const Color oldlace;
    static const Color olive;
    static const Color olivedrab;
    static const Color orange;
    static const Color orangered;
    static const Color orchid;
    static const Color palegoldenrod;
    static const Color palegreen;
    static const Color paleturquoise;
    static const Color palevioletred;
    static const Color papayawhip;
    static const Color peachpuff;
    static const Color peru;
    static const Color pink;
    static const Color plum;
    static const Color powderblue;
    static const Color purple;
    static const Color red;
    static const Color rosybrown;
    static const Color royalblue;
    static const Color saddlebrown;
    static const Color salmon;
    static const Color sandybrown;
    static const Color seagreen;
    static const Color seashell;
    static const Color sienna;
    static const Color silver;
    static const Color skyblue;
    static const Color slateblue;
    static const Color slategray;
    static const Color slategrey;
    static const Color snow;
    static const Color springgreen;
    static const Color steelblue;
    static const Color tan;
    static const Color teal;
    static const Color thistle;
    static const Color tomato;
    static const Color turquoise;
    static const Color violet;
    static const Color wheat;
    static const Color white;
    static const Color whitesmoke;
    static const Color yellow;
    static const Color yellowgreen;

private:
    // The initialiser is what the defaulted constructor relies on; without it a
    // default-constructed Color would hold an indeterminate value.
    std::uint32_t rgba_ = 0;
};

// Per-channel linear blend from a (t = 0) to b (t = 1); t is clamped into [0, 1].
Color tween(Color const& a, Color const& b, float t);

// Euclidean distance over red, green and blue; alpha does not count.
float distance(Color const& a, Color const& b);

}  // namespace Kt

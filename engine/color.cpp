// The named colour constants and the colour operations.
#include "engine/color.hpp"

#include <cmath>

namespace Kt {

// Constant-initialised, so they hold their values before any constructor of a global runs.
const Color Color::aliceblue(0xF0F8FFFFu);
// The eight digits read as red, green, blue, alpha: FA, EB, D7, FF gives r() 250, g() 235, b() 215
// and a() 255. A new constant needs the trailing FF, or it is not opaque.
const Color Color::antiquewhite(0xFAEBD7FFu);
// The same value as cyan, so the two names compare equal; a change to one has to be made to the
// other.
const Color Color::aqua(0x00FFFFFFu);
const Color Color::aquamarine(0x7FFFD4FFu);
const Color Color::azure(0xF0FFFFFFu);
const Color Color::beige(0xF5F5DCFFu);
const Color Color::bisque(0xFFE4C4FFu);
// Not the same as a default-constructed Color: the alpha byte makes this value 0x000000FF, while
// the default is 0.
const Color Color::black(0x000000FFu);
const Color Color::blanchedalmond(0xFFEBCDFFu);
const Color Color::blue(0x0000FFFFu);
const Color Color::blueviolet(0x8A2BE2FFu);
const Color Color::brown(0xA52A2AFFu);
const Color Color::burlywood(0xDEB887FFu);
const Color Color::cadetblue(0x5F9EA0FFu);
const Color Color::chartreuse(0x7FFF00FFu);
const Color Color::chocolate(0xD2691EFFu);
const Color Color::coral(0xFF7F50FFu);
const Color Color::cornflowerblue(0x6495EDFFu);
const Color Color::cornsilk(0xFFF8DCFFu);
const Color Color::crimson(0xDC143CFFu);
const Color Color::cyan(0x00FFFFFFu);
const Color Color::darkblue(0x00008BFFu);
const Color Color::darkcyan(0x008B8BFFu);
const Color Color::darkgoldenrod(0xB8860BFFu);
// Lighter than gray in spite of its name: its channels are 0xA9 (169) against 0x80 (128). The CSS
// table defines it so.
const Color Color::darkgray(0xA9A9A9FFu);
const Color Color::darkgreen(0x006400FFu);
// The "grey" spellings are separate objects that repeat the literal of their "gray" twin, so both
// lines of a pair must be kept equal.
const Color Color::darkgrey(0xA9A9A9FFu);
const Color Color::darkkhaki(0xBDB76BFFu);
const Color Color::darkmagenta(0x8B008BFFu);
const Color Color::darkolivegreen(0x556B2FFFu);
const Color Color::darkorange(0xFF8C00FFu);
const Color Color::darkorchid(0x9932CCFFu);
const Color Color::darkred(0x8B0000FFu);
const Color Color::darksalmon(0xE9967AFFu);
const Color Color::darkseagreen(0x8FBC8FFFu);
const Color Color::darkslateblue(0x483D8BFFu);
const Color Color::darkslategray(0x2F4F4FFFu);
const Color Color::darkslategrey(0x2F4F4FFFu);
const Color Color::darkturquoise(0x00CED1FFu);
const Color Color::darkviolet(0x9400D3FFu);
const Color Color::deeppink(0xFF1493FFu);
const Color Color::deepskyblue(0x00BFFFFFu);
const Color Color::dimgray(0x696969FFu);
const Color Color::dimgrey(0x696969FFu);
const Color Color::dodgerblue(0x1E90FFFFu);
const Color Color::firebrick(0xB22222FFu);
const Color Color::floralwhite(0xFFFAF0FFu);
const Color Color::forestgreen(0x228B22FFu);
// The same value as magenta, another pair of names for one colour.
const Color Color::fuchsia(0xFF00FFFFu);
const Color Color::gainsboro(0xDCDCDCFFu);
const Color Color::ghostwhite(0xF8F8FFFFu);
const Color Color::gold(0xFFD700FFu);
const Color Color::goldenrod(0xDAA520FFu);
const Color Color::gray(0x808080FFu);
// Green at 0x80, half strength; the full-strength 0x00FF00 is lime.
const Color Color::green(0x008000FFu);
// Not to be confused with yellowgreen, the darker 0x9ACD32 at the end of the table.
const Color Color::greenyellow(0xADFF2FFFu);
const Color Color::grey(0x808080FFu);
const Color Color::honeydew(0xF0FFF0FFu);
const Color Color::hotpink(0xFF69B4FFu);
const Color Color::indianred(0xCD5C5CFFu);
const Color Color::indigo(0x4B0082FFu);
const Color Color::ivory(0xFFFFF0FFu);
const Color Color::khaki(0xF0E68CFFu);
const Color Color::lavender(0xE6E6FAFFu);
const Color Color::lavenderblush(0xFFF0F5FFu);
const Color Color::lawngreen(0x7CFC00FFu);
const Color Color::lemonchiffon(0xFFFACDFFu);
const Color Color::lightblue(0xADD8E6FFu);
const Color Color::lightcoral(0xF08080FFu);
const Color Color::lightcyan(0xE0FFFFFFu);
const Color Color::lightgoldenrodyellow(0xFAFAD2FFu);
const Color Color::lightgray(0xD3D3D3FFu);
const Color Color::lightgreen(0x90EE90FFu);
const Color Color::lightgrey(0xD3D3D3FFu);
const Color Color::lightpink(0xFFB6C1FFu);
const Color Color::lightsalmon(0xFFA07AFFu);
const Color Color::lightseagreen(0x20B2AAFFu);
const Color Color::lightskyblue(0x87CEFAFFu);
const Color Color::lightslategray(0x778899FFu);
const Color Color::lightslategrey(0x778899FFu);
const Color Color::lightsteelblue(0xB0C4DEFFu);
const Color Color::lightyellow(0xFFFFE0FFu);
const Color Color::lime(0x00FF00FFu);
const Color Color::limegreen(0x32CD32FFu);
const Color Color::linen(0xFAF0E6FFu);
const Color Color::magenta(0xFF00FFFFu);
const Color Color::maroon(0x800000FFu);
const Color Color::mediumaquamarine(0x66CDAAFFu);
const Color Color::mediumblue(0x0000CDFFu);
const Color Color::mediumorchid(0xBA55D3FFu);
const Color Color::mediumpurple(0x9370DBFFu);
const Color Color::mediumseagreen(0x3CB371FFu);
const Color Color::mediumslateblue(0x7B68EEFFu);
const Color Color::mediumspringgreen(0x00FA9AFFu);
const Color Color::mediumturquoise(0x48D1CCFFu);
const Color Color::mediumvioletred(0xC71585FFu);
const Color Color::midnightblue(0x191970FFu);
const Color Color::mintcream(0xF5FFFAFFu);
const Color Color::mistyrose(0xFFE4E1FFu);
const Color Color::moccasin(0xFFE4B5FFu);
const Color Color::navajowhite(0xFFDEADFFu);
// The leading zeros count: red and green are 0, blue is 0x80 and alpha is FF. Dropping a pair of
// digits would shift the other channels into the wrong bytes.
const Color Color::navy(0x000080FFu);
const Color Color::oldlace(0xFDF5E6FFu);
const Color Color::olive(0x808000FFu);
const Color Color::olivedrab(0x6B8E23FFu);
const Color Color::orange(0xFFA500FFu);
const Color Color::orangered(0xFF4500FFu);
const Color Color::orchid(0xDA70D6FFu);
const Color Color::palegoldenrod(0xEEE8AAFFu);
const Color Color::palegreen(0x98FB98FFu);
const Color Color::paleturquoise(0xAFEEEEFFu);
const Color Color::palevioletred(0xDB7093FFu);
const Color Color::papayawhip(0xFFEFD5FFu);
const Color Color::peachpuff(0xFFDAB9FFu);
const Color Color::peru(0xCD853FFFu);
const Color Color::pink(0xFFC0CBFFu);
const Color Color::plum(0xDDA0DDFFu);
const Color Color::powderblue(0xB0E0E6FFu);
const Color Color::purple(0x800080FFu);
const Color Color::red(0xFF0000FFu);
const Color Color::rosybrown(0xBC8F8FFFu);
const Color Color::royalblue(0x4169E1FFu);
const Color Color::saddlebrown(0x8B4513FFu);
const Color Color::salmon(0xFA8072FFu);
const Color Color::sandybrown(0xF4A460FFu);
const Color Color::seagreen(0x2E8B57FFu);
const Color Color::seashell(0xFFF5EEFFu);
const Color Color::sienna(0xA0522DFFu);
const Color Color::silver(0xC0C0C0FFu);
const Color Color::skyblue(0x87CEEBFFu);
const Color Color::slateblue(0x6A5ACDFFu);
const Color Color::slategray(0x708090FFu);
const Color Color::slategrey(0x708090FFu);
const Color Color::snow(0xFFFAFAFFu);
const Color Color::springgreen(0x00FF7FFFu);
const Color Color::steelblue(0x4682B4FFu);
const Color Color::tan(0xD2B48CFFu);
const Color Color::teal(0x008080FFu);
const Color Color::thistle(0xD8BFD8FFu);
const Color Color::tomato(0xFF6347FFu);
const Color Color::turquoise(0x40E0D0FFu);
const Color Color::violet(0xEE82EEFFu);
const Color Color::wheat(0xF5DEB3FFu);
const Color Color::white(0xFFFFFFFFu);
const Color Color::whitesmoke(0xF5F5F5FFu);
const Color Color::yellow(0xFFFF00FFu);
const Color Color::yellowgreen(0x9ACD32FFu);

// Blends all four channels, alpha included, so fading towards a colour with alpha 0 also fades the
// opacity. At t = 0 the result is exactly a and at t = 1 exactly b, since whole numbers this small
// are exact in a float.
Color tween(Color const& a, Color const& b, float t)
{
    // Without the two limits a t such as 1.5 would push a channel beyond 0 to 255, and the
    // constructor's byte masks would then wrap it into an unrelated shade.
    if (t < 0.0f) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    auto channel = [t](unsigned ca, unsigned cb) {
        // Signed on purpose: going from 200 down to 10 needs a difference of -190, which unsigned
        // subtraction would turn into a huge positive number.
        int diff = int(cb) - int(ca);
        // Rounds down whichever way the blend runs: 0 to 255 at t = 0.5 gives 127.5 and so 127,
        // and 255 to 0 at 0.5 gives 127 as well. The end value is therefore reached only when t
        // gets to 1, or so near it that the float sum rounds up.
        return unsigned(std::floor(float(ca) + float(diff) * t));
    };
    return Color(channel(a.r(), b.r()), channel(a.g(), b.g()), channel(a.b(), b.b()), channel(a.a(), b.a()));
}

// Runs from 0 for equal red, green and blue up to about 441.67 between black and white. A result
// of 0 does not mean that the colours are equal under ==, which also compares alpha.
float distance(Color const& a, Color const& b)
{
    // The channels come back unsigned, so they are converted before subtracting to let a
    // difference go negative.
    int dr = int(a.r()) - int(b.r());
    int dg = int(a.g()) - int(b.g());
    int db = int(a.b()) - int(b.b());
    // The largest sum is 3 * 255 * 255 = 195075, which fits an int and converts to float without
    // loss.
    return std::sqrt(float(dr * dr + dg * dg + db * db));
}

}  // namespace Kt

// Table trigonometry in whole degrees and a fast arc tangent.
#include "engine/trig.hpp"

#include <array>
#include <cmath>

namespace Kt {

namespace {

struct DegreeTables {
    std::array<float, 360> sin;
    std::array<float, 360> cos;

    DegreeTables()
    {
        for (int k = 0; k < 360; ++k) {
            // Rounded once from double, so sin 180 is the tiny positive sin(double pi), not 0.
            double rad = k * (M_PI / 180.0);
            sin[k] = static_cast<float>(std::sin(rad));
            cos[k] = static_cast<float>(std::cos(rad));
        }
    }
};

DegreeTables const& tables()
{
    static DegreeTables const t;
    return t;
}

// A truncating remainder first, so the most negative ints cannot overflow.
int degree_index(int d) { return ((d % 360) + 360) % 360; }

}  // namespace

float sin_deg(int d) { return tables().sin[degree_index(d)]; }
float cos_deg(int d) { return tables().cos[degree_index(d)]; }

float atan2_rad(float y, float x)
{
    float const quarter_pi = 0.7853982f;
    float const three_quarter_pi = 2.3561945f;
    float a = std::fabs(y) + 1e-10f;
    float t;
    if (x >= 0.0f) {
        float r = (x - a) / (x + a);
        t = quarter_pi - quarter_pi * r;
    } else {
        float r = (x + a) / (a - x);
        t = three_quarter_pi - quarter_pi * r;
    }
    return y < 0.0f ? -t : t;
}

}  // namespace Kt

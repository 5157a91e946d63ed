// Table trigonometry in whole degrees and a fast arc tangent.
#pragma once

namespace Kt {

// Any int, negative ones included, is reduced into 0-359 degrees.
float sin_deg(int d);
float cos_deg(int d);

// The angle of the point (x, y) in radians, within -pi to pi, approximated.
float atan2_rad(float y, float x);

}  // namespace Kt

// The answer to the elevation prompt of the "runas" verb. The prompt is never
// shown here: the program starts as the same user, as if the user had agreed,
// unless a test has the user refuse (port/test/elevation.h).
#pragma once

namespace port {

bool ElevationRefused();
void SetElevationRefused(bool refused);

}  // namespace port

// The answer to the elevation prompt of the "runas" verb (see port/test/elevation.h).
#pragma once

namespace port {

bool ElevationRefused();

}  // namespace port

// Test hook: how the user answers the elevation prompt of the "runas" verb. The
// prompt is never shown here: by default the program starts as the same user, as
// if the user had agreed.
#pragma once

namespace port::test {

// When refused, "runas" starts nothing and fails with ERROR_CANCELLED.
void SetElevationRefused(bool refused);

}  // namespace port::test

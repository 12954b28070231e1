/*
 * Test hook that forwards the refusal flag to the shell's elevation prompt.
 */
#include <port/test/elevation.h>

#include "shell/elevation_prompt.h"

namespace port::test {

void SetElevationRefused(bool refused) {
    port::SetElevationRefused(refused);
}

}  // namespace port::test

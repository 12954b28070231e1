// System facts: time, processor, elevation, OS bits.
#pragma once

#include <port/wintypes.h>

// Code pages: the ANSI code page (936, GBK) and UTF-8 to and from wide text.
#pragma once

#include <port/wintypes.h>

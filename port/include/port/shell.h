// Shell: special folders, starting programs and documents, the tray.
#pragma once

#include <port/wintypes.h>

// The client's version number (file version 3.0.0.0 without its dots): sent in the
// login query and the reports, and compared by the self-update.
#pragma once

constexpr int CLIENT_VERSION = 3000;

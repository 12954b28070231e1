// The folder an installer is started from: only the owner of this process's new
// objects may open what is in it. When the client runs elevated that owner is the
// administrators' group, so the player's unelevated programs can neither write
// nor replace an installer that then starts elevated.
#pragma once

#include <string>

// Creates the folder `path` with a protected access list that grants all access
// to this process's default owner and nothing to anyone else; false when it
// cannot be made so (nothing is created then).
bool CreateOwnerOnlyFolder(const std::wstring& path);

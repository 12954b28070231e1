// The client's resources (res/resources.rc) in the program that links th_resources.
// Its entry calls UseProgramResources() before anything loads a bitmap, icon, menu
// or string: on Windows the linker put them in the image already; on Linux the
// platform layer is told which embedded table to look them up in.
#pragma once

#ifdef _WIN32
inline void UseProgramResources() {}
#else
void UseProgramResources();
#endif

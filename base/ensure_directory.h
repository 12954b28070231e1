// Creating a folder with all its missing parents.
#pragma once

// Creates the missing levels of `path` one by one ("\" separates them) and tells
// whether the folder exists afterwards. A level that cannot be created is passed
// over (a server or share name of a network path is not a folder one can make):
// only the final existence test decides. A null path gives false.
bool EnsureDirectory(const wchar_t* path);

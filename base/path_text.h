// Small text helpers shared by the settings code and its users.
#pragma once

#include <string>

// Removes every occurrence of `pattern` from `text` ("2017-05-12" without "-" is "20170512").
std::wstring RemoveAll(std::wstring text, const std::wstring& pattern);

// Appends "\" unless the path is empty or already ends with one.
std::wstring AddBackslash(std::wstring path);

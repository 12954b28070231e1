// UTF-8 (the Linux side) to and from the client's wide text.
#pragma once

#include <string>

namespace port {

std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);

}  // namespace port

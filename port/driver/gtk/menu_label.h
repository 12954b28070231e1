// The label of a menu item as GTK and the desktop's menu hosts take it.
#pragma once

#include <string>

namespace port::driver {

// A menu text's "&" marks the mnemonic and "&&" is an "&"; GTK and the hosts of
// exported menus mark the mnemonic with "_" and show "__" as "_".
std::string MnemonicLabel(const std::wstring& text);

}  // namespace port::driver

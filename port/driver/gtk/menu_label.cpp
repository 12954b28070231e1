/*
 * Converts a menu text's ampersand mnemonics to GTK's underscore form, returned as UTF-8.
 */
#include "driver/gtk/menu_label.h"

#include "sys/text_convert.h"

namespace port::driver {

std::string MnemonicLabel(const std::wstring& text) {
    std::wstring label;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'&' && i + 1 < text.size()) {
            const wchar_t next = text[++i];
            // Example: "&File_1" becomes "_File__1"; a lone trailing "&" is kept as it is.
            label += next == L'&' ? L"&" : (next == L'_' ? L"__" : std::wstring{L'_', next});
        } else {
            label += c == L'_' ? L"__" : std::wstring(1, c);
        }
    }
    return port::Utf8FromWide(label);
}

}  // namespace port::driver

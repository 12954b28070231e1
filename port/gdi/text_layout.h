// How DrawTextW turns a string and a format into lines: "&" mnemonics, line
// breaks at CR and LF, word wrapping, the end ellipsis. Pure arithmetic over
// character advances, so it is tested without any pixels.
#pragma once

#include <port/gdi.h>

#include <functional>
#include <string>
#include <vector>

namespace port::gdi {

struct TextLine {
    std::wstring text;
    int underlined = -1;  // index of the mnemonic character in `text`, or -1
    int width = 0;
};

// Advance in pixels of one character.
using AdvanceOf = std::function<int(wchar_t)>;

// The lines DrawTextW shows for `text` in a box `boxWidth` pixels wide.
std::vector<TextLine> LayOutText(const std::wstring& text, UINT format, int boxWidth,
                                 const AdvanceOf& advance);

}  // namespace port::gdi

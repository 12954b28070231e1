// Reading lists and numbers out of texts (version texts and ranges of the update).
#pragma once

#include <string>
#include <vector>

// Appends the pieces of `text` between occurrences of `separator` to `pieces`: empty
// pieces in between are kept, an empty last piece is not ("x,y,,z" gives x, y, "",
// z; "x,y," gives x, y). An empty separator gives the whole text as one piece.
void SplitString(const std::wstring& separator, const std::wstring& text,
                 std::vector<std::wstring>& pieces);

// The decimal integer at the start of the text (leading blanks, an optional sign,
// digits up to the first other character); 0 when there is none or it overflows.
int StrToInt(const std::wstring& text);

#include "gdi/text_layout.h"

namespace port::gdi {

namespace {

// The text with "&" prefixes taken out, and which characters they marked.
struct MarkedText {
    std::wstring text;
    std::vector<bool> marked;
};

MarkedText StripPrefixes(const std::wstring& in, UINT format) {
    MarkedText out;
    const bool prefixes = (format & DT_NOPREFIX) == 0;
    for (size_t i = 0; i < in.size(); ++i) {
        wchar_t c = in[i];
        bool marked = false;
        if (prefixes && c == L'&') {
            // "&&" shows one "&"; "&x" shows x underlined; a final "&" shows nothing.
            if (i + 1 == in.size()) break;
            c = in[++i];
            marked = c != L'&' && (format & DT_HIDEPREFIX) == 0;
        }
        out.text += c;
        out.marked.push_back(marked);
    }
    return out;
}

// Ideographs, kana, hangul and full-width forms: a line may break on either side.
bool IsWideScript(wchar_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool CanBreakBefore(const std::wstring& text, size_t i) {
    return text[i - 1] == L' ' || IsWideScript(text[i]) || IsWideScript(text[i - 1]);
}

struct Span {
    size_t begin;
    size_t end;
};

// Greedy wrapping: a line ends at the last break opportunity before the text gets
// wider than the box; a word wider than the box is not split, it overflows. The
// blank where a line breaks stays at its end (and counts in its width).
void Wrap(const std::wstring& text, Span paragraph, int boxWidth, const AdvanceOf& advance,
          std::vector<Span>* lines) {
    size_t pos = paragraph.begin;
    while (true) {
        size_t breakAt = 0;
        bool canBreak = false;
        int width = 0;
        size_t i = pos;
        for (; i < paragraph.end; ++i) {
            if (i > pos && CanBreakBefore(text, i)) {
                breakAt = i;
                canBreak = true;
            }
            width += advance(text[i]);
            if (width > boxWidth && canBreak && text[i] != L' ') break;
        }
        if (i == paragraph.end) {
            lines->push_back({pos, paragraph.end});
            return;
        }
        lines->push_back({pos, breakAt});
        pos = breakAt;
        while (pos < paragraph.end && text[pos] == L' ') ++pos;
        if (pos == paragraph.end) return;
    }
}

int WidthOf(const std::wstring& text, const AdvanceOf& advance) {
    int width = 0;
    for (wchar_t c : text) width += advance(c);
    return width;
}

// Cuts the line from the end until it fits with "..." after it.
void EndEllipsis(TextLine* line, int boxWidth, const AdvanceOf& advance) {
    const std::wstring dots = L"...";
    const int dotsWidth = WidthOf(dots, advance);
    size_t keep = line->text.size();
    int width = line->width;
    while (keep > 0 && width + dotsWidth > boxWidth) width -= advance(line->text[--keep]);
    line->text = line->text.substr(0, keep) + dots;
    line->width = width + dotsWidth;
    if (line->underlined >= static_cast<int>(keep)) line->underlined = -1;
}

}  // namespace

std::vector<TextLine> LayOutText(const std::wstring& text, UINT format, int boxWidth,
                                 const AdvanceOf& advance) {
    const MarkedText marked = StripPrefixes(text, format);
    const std::wstring& s = marked.text;
    // Paragraphs end at CR, LF or CR LF, unless everything is one line.
    std::vector<Span> paragraphs;
    if (format & DT_SINGLELINE) {
        paragraphs.push_back({0, s.size()});
    } else {
        size_t begin = 0;
        for (size_t i = 0; i <= s.size(); ++i) {
            if (i < s.size() && s[i] != L'\r' && s[i] != L'\n') continue;
            paragraphs.push_back({begin, i});
            if (i + 1 < s.size() && s[i] == L'\r' && s[i + 1] == L'\n') ++i;
            begin = i + 1;
        }
    }
    std::vector<Span> spans;
    const bool wrap = (format & DT_WORDBREAK) != 0 && (format & DT_SINGLELINE) == 0;
    for (const Span& p : paragraphs) {
        if (wrap && p.end > p.begin) {
            Wrap(s, p, boxWidth, advance, &spans);
        } else {
            spans.push_back(p);
        }
    }
    std::vector<TextLine> lines;
    for (const Span& span : spans) {
        TextLine line;
        line.text = s.substr(span.begin, span.end - span.begin);
        for (size_t i = span.begin; i < span.end; ++i) {
            if (marked.marked[i]) line.underlined = static_cast<int>(i - span.begin);
        }
        line.width = WidthOf(line.text, advance);
        if ((format & DT_END_ELLIPSIS) != 0 && line.width > boxWidth) {
            EndEllipsis(&line, boxWidth, advance);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace port::gdi

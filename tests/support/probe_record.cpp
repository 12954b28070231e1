/*
 * Reads the probe's UTF-8 record, converts it to UTF-16 and splits it into lines at '\n'. The
 * first line is the command line and the rest are the arguments.
 */
#include "tests/support/probe_record.h"

#include "base/platform.h"

std::vector<std::wstring> ProbeRecord(const ScratchFolder& folder, const std::wstring& name) {
    const std::string bytes = folder.ReadBytes(name);
    std::wstring text(bytes.size() + 1, L'\0');
    // An empty file, or a failed conversion, gives n = 0 and so no lines.
    const int n = bytes.empty() ? 0
                                : MultiByteToWideChar(CP_UTF8, 0, bytes.data(),
                                                      static_cast<int>(bytes.size()), text.data(),
                                                      static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(n));
    std::vector<std::wstring> lines;
    // "a\nb\n" gives {"a", "b"}. The loop ends at the text's end, so no empty last line is added,
    // and text left without a final newline still becomes a line.
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find(L'\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::wstring::npos ? text.size() : end + 1;
    }
    return lines;
}

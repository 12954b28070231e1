#include "sys/code_page.h"

#include <iconv.h>

#include <cerrno>

namespace port {
namespace {

// One conversion descriptor for one conversion, so concurrent callers share nothing.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can; returns false on an invalid or incomplete input
    // sequence (left in `in`), true when the input is used up.
    template <typename Out>
    bool Run(const char*& in, size_t& inLeft, std::basic_string<Out>& out) {
        Out chunk[256];
        while (inLeft > 0) {
            char* next = reinterpret_cast<char*>(chunk);
            size_t room = sizeof chunk;
            const size_t result = iconv(cd_, const_cast<char**>(&in), &inLeft, &next, &room);
            out.append(chunk,
                       static_cast<size_t>(next - reinterpret_cast<char*>(chunk)) / sizeof(Out));
            if (result == static_cast<size_t>(-1) && errno != E2BIG) return false;
        }
        return true;
    }

private:
    iconv_t cd_;
};

}  // namespace

bool DecodeText(const char* charset, const char* bytes, size_t length, std::wstring& out) {
    out.clear();
    Converter converter("WCHAR_T", charset);
    if (!converter.valid()) return false;
    bool clean = true;
    const char* in = bytes;
    size_t left = length;
    while (!converter.Run(in, left, out)) {
        out += L'\uFFFD';
        ++in;
        --left;
        clean = false;
    }
    return clean;
}

bool EncodeText(const char* charset, const wchar_t* text, size_t length,
                const std::string& fallback, std::string& out) {
    out.clear();
    Converter converter(charset, "WCHAR_T");
    if (!converter.valid()) return false;
    bool clean = true;
    const char* in = reinterpret_cast<const char*>(text);
    size_t left = length * sizeof(wchar_t);
    while (!converter.Run(in, left, out)) {
        out += fallback;
        in += sizeof(wchar_t);
        left -= sizeof(wchar_t);
        clean = false;
    }
    return clean;
}

}  // namespace port

// Every byte of a response head comes from a server, or from whoever answers in
// its place. Whatever it sends, the head parses or is refused as a whole; what
// parses is a status and fields without line breaks, a Content-Length that all
// its fields agree on, and written out again it parses to the same.
#include "fuzz/fuzz_support.h"
#include "inet/http_head.h"

#include <cctype>
#include <string>
#include <string_view>

namespace {

using fuzz::Require;

// Compares two names letter by letter after lowering each byte, with sizes checked first so a
// longer name fails at once. Each byte goes through unsigned char because std::tolower is
// undefined for negative values other than EOF.
bool SameNameNoCase(const std::string& a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Rebuilds a head in one fixed form: "HTTP/1.1", the status, each field as "name: value" in its
// parsed order, and a blank line. Anything else the original text held is not carried over.
std::string Written(const port::inet::HttpHead& head) {
    std::string text = "HTTP/1.1 " + std::to_string(head.status) + "\r\n";
    for (const auto& field : head.fields) text += field.name + ": " + field.value + "\r\n";
    return text + "\r\n";
}

void CheckHead(std::string_view text) {
    port::inet::HttpHead head;
    // A status that cannot pass the range check below, so a parse that reports success without
    // setting the status is caught.
    head.status = -7;
    if (!port::inet::ParseHttpHead(text, &head)) return;
    Require(head.status >= 100 && head.status <= 999, "a status of three digits");
    Require(head.contentLength >= -1, "a length or none");
    bool announced = false;
    for (const auto& field : head.fields) {
        Require(!field.name.empty(), "every field has a name");
        Require(field.name.find_first_of(" \t:\r\n") == std::string::npos, "a name is one token");
        Require(field.value.find_first_of(std::string("\r\n\0", 3)) == std::string::npos,
                "no line break in a value");
        if (!field.value.empty()) {
            Require(field.value.front() != ' ' && field.value.front() != '\t' &&
                        field.value.back() != ' ' && field.value.back() != '\t',
                    "values are trimmed");
        }
        // The name is matched without regard to case, so "content-length" counts too. Every such
        // field must parse to the one length the head holds, so two fields with different lengths
        // can pass only if the parser refuses the head.
        if (SameNameNoCase(field.name, "Content-Length")) {
            announced = true;
            long long length = -2;
            Require(port::inet::ParseContentLength(field.value, &length) &&
                        length == head.contentLength,
                    "every Content-Length agrees with the length");
        }
    }
    // A content length of -1 means the head named none; any value of 0 or more must come from a
    // field.
    Require(announced == (head.contentLength >= 0), "a length only when announced");

    port::inet::HttpHead again;
    // Writing the parsed head out in the fixed form and parsing it again must give the same
    // status, length and fields in the same order.
    Require(port::inet::ParseHttpHead(Written(head), &again), "a head written out parses");
    Require(again.status == head.status && again.contentLength == head.contentLength &&
                again.fields.size() == head.fields.size(),
            "and gives the same head");
    for (size_t i = 0; i < head.fields.size(); ++i) {
        Require(again.fields[i].name == head.fields[i].name &&
                    again.fields[i].value == head.fields[i].value,
                "field by field");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckHead(text);

    // The same -7 marker shows whether a refused status line still wrote to its output.
    int status = -7;
    if (port::inet::ParseStatusLine(text, &status)) {
        Require(status >= 100 && status <= 999, "a status line gives three digits");
    } else {
        Require(status == -7, "a refused status line leaves the status alone");
    }
    long long length = -7;
    if (port::inet::ParseContentLength(text, &length)) {
        Require(length >= 0, "a length is not negative");
        // A length accepted from any text must also be accepted from its plain decimal form, for
        // example 42 from "42", and give the same value.
        long long again = -1;
        Require(port::inet::ParseContentLength(std::to_string(length), &again) && again == length,
                "a length written out reads the same");
    } else {
        Require(length == -7, "a refused length leaves the length alone");
    }
    return 0;
}

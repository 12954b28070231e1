// What the WebKitGTK engine puts into requests, and how it reads load errors.
#include "forms/browser/webkit_request.h"
#include "forms/browser/webkit_status.h"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <webkit2/webkit2.h>

namespace {

// AddHeaderLines reads CRLF-separated "Name: value" lines into the headers. Of the four lines
// here, "no colon" and ": empty" add nothing, and the value "  spaced  " is stored trimmed as
// "spaced".
TEST(WebKitRequest, HeaderLinesBecomeHeadersAndMalformedLinesAreSkipped) {
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_REQUEST);
    AddHeaderLines(headers,
                   "Content-Type: application/x-www-form-urlencoded\r\nno colon\r\n: empty\r\n"
                   "X-Mark:  spaced  \r\n");
    EXPECT_STREQ(soup_message_headers_get_one(headers, "Content-Type"),
                 "application/x-www-form-urlencoded");
    EXPECT_STREQ(soup_message_headers_get_one(headers, "X-Mark"), "spaced");
    // The foreach callback increments the int passed as user data once for each stored header, so
    // a count of 2 shows that the skipped lines left no entry behind.
    int count = 0;
    soup_message_headers_foreach(
        headers, [](const char*, const char*, gpointer n) { ++*static_cast<int*>(n); }, &count);
    EXPECT_EQ(count, 2);
    soup_message_headers_unref(headers);
}

TEST(WebKitRequest, APostBodyBecomesTheFieldsOfAFormThatSubmitsItself) {
    struct Case {
        const char* body;
        const char* inputs;
    };
    // Each body is split on "&" and then on "=". "+" and "%20" both become a space, escaped UTF-8
    // bytes become one character, and quote, angle brackets and ampersand come out as entities.
    // "flag" with no "=" gets an empty value, the empty piece between "&&" adds no input, "=v"
    // gives an empty name, and escapes that do not decode, such as "%zz" and a trailing "%4", stay
    // as written.
    const Case cases[] = {
        {"a=1&b=2", R"(name="a" value="1"><input type="hidden" name="b" value="2">)"},
        {"user=a%20b+c&x=%E4%B8%AD",
         R"(name="user" value="a b c"><input type="hidden" name="x" value="中">)"},
        {"q=%22%3Cx%3E%26", R"(name="q" value="&quot;&lt;x&gt;&amp;">)"},
        {"flag&&=v&bad=%zz%4",
         R"(name="flag" value=""><input type="hidden" name="" value="v"><input type="hidden" name="bad" value="%zz%4">)"},
    };
    for (const Case& c : cases) {
        // The target URL holds quotes, so the form's action attribute must escape them as &quot;.
        const std::string page = PostFormPage("http://localhost/x?\"y\"", c.body);
        EXPECT_NE(page.find(R"(method="post")"), std::string::npos);
        EXPECT_NE(page.find(R"(action="http://localhost/x?&quot;y&quot;")"), std::string::npos);
        EXPECT_NE(page.find(c.inputs), std::string::npos) << c.body << "\n" << page;
        EXPECT_NE(page.find("document.forms[0].submit()"), std::string::npos);
    }
}

TEST(WebKitStatus, LoadErrorsReadAsNavigationErrorStatuses) {
    struct Case {
        GQuark domain;
        int code;
        bool interruption;
        HRESULT status;
    };
    // IsInterruption picks out cancellations and loads interrupted by a policy change; their
    // status is not checked. StatusOf maps every other error by its domain and code, and a generic
    // WebKit network failure maps to kWebProcessGone.
    const Case cases[] = {
        {WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED, true, 0},
        {WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE, true, 0},
        {G_IO_ERROR, G_IO_ERROR_CONNECTION_REFUSED, false, static_cast<HRESULT>(0x800C0004u)},
        {G_RESOLVER_ERROR, G_RESOLVER_ERROR_NOT_FOUND, false, static_cast<HRESULT>(0x800C0005u)},
        {G_IO_ERROR, G_IO_ERROR_TIMED_OUT, false, static_cast<HRESULT>(0x800C000Bu)},
        {WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL, false,
         static_cast<HRESULT>(0x800C000Du)},
        {G_TLS_ERROR, G_TLS_ERROR_BAD_CERTIFICATE, false, static_cast<HRESULT>(0x800C0019u)},
        {WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_FAILED, false, kWebProcessGone},
    };
    for (const Case& c : cases) {
        GError* error = g_error_new_literal(c.domain, c.code, "x");
        EXPECT_EQ(IsInterruption(error), c.interruption) << g_quark_to_string(c.domain) << c.code;
        if (!c.interruption) {
            EXPECT_EQ(StatusOf(error), c.status) << g_quark_to_string(c.domain);
        }
        g_error_free(error);
    }
}

}  // namespace

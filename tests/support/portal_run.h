// The demo portal that the "portal" test fixture started: its address and the
// lines of its request log. Each test marks its requests with a query value of its
// own and finds its lines by that mark.
#pragma once

#include <string>
#include <vector>

namespace portal_run {

// The portal's port; 0 (and a failed test) when the fixture did not run.
int Port();

// The port on which the portal serves the same routes over TLS, with a
// certificate for "localhost" that the build's test CA signed; 0 when it does not.
int TlsPort();

// "http://127.0.0.1:<port>" + `path`.
std::string Url(const std::string& path);
std::wstring WideUrl(const std::string& path);

// A text that no other request of this run carries ("m<start>n<counter>z": no mark is part of
// another).
std::string NewMark();

// The log lines that contain `text`, oldest first.
std::vector<std::string> LogLinesWith(const std::string& text);

// Sends GET `path` to the portal at `host` ("localhost", "127.0.0.1") through the
// WinINet calls the client's own requests use, cookies included: true once it was
// sent and answered.
bool ClientGet(const wchar_t* host, const std::string& path);

// The JSON value of `"key":` in `line` (a string with its quotes removed and its
// escapes kept, or a number); empty when the key is absent.
std::string JsonValue(const std::string& line, const std::string& key);

}  // namespace portal_run

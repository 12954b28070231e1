// Root and connection handles, options and closing.
#include "inet/handles.h"
#include "sys/text_convert.h"

#include <port/errors.h>

namespace {

// A null text becomes an empty string rather than an error, so optional arguments such as the user
// name and password may be passed as null.
std::string Utf8(LPCWSTR text) {
    return text ? port::Utf8FromWide(text) : std::string();
}

// The handle of any kind behind `handle`, for the calls that accept every kind.
std::shared_ptr<port::inet::Object> FindAny(HINTERNET handle) {
    using port::inet::Kind;
    // Tries the kinds in this order. A failed lookup that leaves ERROR_INVALID_HANDLE ends the
    // search at once, while any other failure moves on to the next kind.
    for (Kind kind : {Kind::Session, Kind::Connection, Kind::Request}) {
        if (auto object = port::inet::Find(handle, kind)) return object;
        if (GetLastError() == ERROR_INVALID_HANDLE) return nullptr;
    }
    return nullptr;
}

}  // namespace

// The proxy text is read only for INTERNET_OPEN_TYPE_PROXY. The session is registered with no
// parent handle.
HINTERNET InternetOpenW(LPCWSTR agent, DWORD accessType, LPCWSTR proxy, LPCWSTR proxyBypass,
                        DWORD flags) {
    auto session = std::make_shared<port::inet::Session>();
    session->agent = Utf8(agent);
    session->accessType = accessType;
    if (accessType == INTERNET_OPEN_TYPE_PROXY) session->proxy = Utf8(proxy);
    return port::inet::Register(std::move(session), nullptr);
}

HINTERNET InternetConnectW(HINTERNET internet, LPCWSTR serverName, INTERNET_PORT serverPort,
                           LPCWSTR userName, LPCWSTR password, DWORD service, DWORD flags,
                           DWORD_PTR context) {
    // A handle that is not a session fails here, and the error set by the lookup is left in place.
    auto session = port::inet::FindAs<port::inet::Session>(internet, port::inet::Kind::Session);
    if (!session) return nullptr;
    // Only the HTTP service with a non-empty server name is accepted.
    if (service != INTERNET_SERVICE_HTTP || !serverName || !*serverName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto connection = std::make_shared<port::inet::Connection>();
    connection->session = session;
    // The connection starts from the session's timeouts at the moment it is created.
    connection->timeouts = session->timeouts;
    connection->host = Utf8(serverName);
    connection->port = serverPort;
    connection->user = Utf8(userName);
    connection->password = Utf8(password);
    // The connection is registered with the session handle as its parent.
    return port::inet::Register(std::move(connection), internet);
}

BOOL InternetSetOptionW(HINTERNET internet, DWORD option, LPVOID buffer, DWORD bufferLength) {
    auto object = FindAny(internet);
    if (!object) return FALSE;
    // Every supported option is a DWORD. A missing buffer or one under sizeof(DWORD) fails here,
    // before the option is even checked, so an unknown option with a short buffer also reports
    // ERROR_INSUFFICIENT_BUFFER.
    if (!buffer || bufferLength < sizeof(DWORD)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    // The value is in milliseconds, as the field names say: 30000 means 30 seconds.
    const DWORD value = *static_cast<const DWORD*>(buffer);
    switch (option) {
        case INTERNET_OPTION_CONNECT_TIMEOUT:
            object->timeouts.connectMs = value;
            return TRUE;
        case INTERNET_OPTION_SEND_TIMEOUT:
            object->timeouts.sendMs = value;
            return TRUE;
        case INTERNET_OPTION_RECEIVE_TIMEOUT:
            object->timeouts.receiveMs = value;
            return TRUE;
        default:
            SetLastError(ERROR_INTERNET_INVALID_OPTION);
            return FALSE;
    }
}

BOOL InternetCloseHandle(HINTERNET internet) {
    return port::inet::Close(internet) ? TRUE : FALSE;
}

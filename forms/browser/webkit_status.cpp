/*
 * Maps WebKitGTK and GIO load errors onto the INET_E status codes the WebBrowser control reports,
 * and tells interruptions (loads that were cancelled or replaced) apart from real failures.
 * StatusOf checks groups of known codes in turn. Anything it does not match, a null error
 * included, falls back to kWebProcessGone.
 */
#include "forms/browser/webkit_status.h"

#include <gio/gio.h>
#include <webkit2/webkit2.h>

namespace {

constexpr HRESULT kCannotConnect = static_cast<HRESULT>(0x800C0004u);  // INET_E_CANNOT_CONNECT
constexpr HRESULT kNotFound = static_cast<HRESULT>(0x800C0005u);       // INET_E_RESOURCE_NOT_FOUND
constexpr HRESULT kTimeout = static_cast<HRESULT>(0x800C000Bu);        // INET_E_CONNECTION_TIMEOUT
constexpr HRESULT kUnknownProtocol = static_cast<HRESULT>(0x800C000Du);  // INET_E_UNKNOWN_PROTOCOL
constexpr HRESULT kBadCertificate =
    static_cast<HRESULT>(0x800C0019u);  // INET_E_INVALID_CERTIFICATE

}  // namespace

// True for a cancelled network load, a load interrupted by a policy change, or a response whose
// type the view cannot show. Any other error counts as a real failure, and so does a null one,
// since g_error_matches is false for null.
bool IsInterruption(const GError* error) {
    return g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
           g_error_matches(error, WEBKIT_POLICY_ERROR,
                           WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) ||
           g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_CANNOT_SHOW_MIME_TYPE);
}

HRESULT StatusOf(const GError* error) {
    if (error == nullptr) return kWebProcessGone;
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CONNECTION_REFUSED) ||
        g_error_matches(error, G_IO_ERROR, G_IO_ERROR_HOST_UNREACHABLE) ||
        g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NETWORK_UNREACHABLE))
        return kCannotConnect;
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT)) return kTimeout;
    // Every resolver error counts as not found, as does a missing file, so a host name that does
    // not resolve reads as INET_E_RESOURCE_NOT_FOUND.
    if (error->domain == G_RESOLVER_ERROR ||
        g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST))
        return kNotFound;
    if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL) ||
        g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_CANNOT_USE_RESTRICTED_PORT))
        return kUnknownProtocol;
    // Any code in the TLS error domain maps to the invalid-certificate status.
    if (error->domain == G_TLS_ERROR) return kBadCertificate;
    return kWebProcessGone;
}

// Builds the restricted-port policy error and runs it through StatusOf, so this status always
// matches that mapping (kUnknownProtocol). The temporary error is freed before returning.
HRESULT RefusedAddressStatus() {
    GError* refused = g_error_new_literal(WEBKIT_POLICY_ERROR,
                                          WEBKIT_POLICY_ERROR_CANNOT_USE_RESTRICTED_PORT, "");
    const HRESULT status = StatusOf(refused);
    g_error_free(refused);
    return status;
}

// HTTP over the WinINet subset, cookies and the URL cache.
//
// Handles follow the Windows rules: a root handle from InternetOpenW, connection
// handles under it, request handles under those; closing a handle closes every
// handle below it, and closing a handle from another thread cancels a call that
// is blocked on it (the call fails with ERROR_INTERNET_OPERATION_CANCELLED).
//
// Responses are never cached here. The URL cache is the browser engine's disk
// cache folder (port/web_storage.h): each file under it is one entry, named by
// its "file://" URL, which DeleteUrlCacheEntryW takes back to delete the file.
//
// Cookies set with InternetSetCookieW or by an answer's Set-Cookie live in one
// store per user, the browser engine's persistent cookie file in its text format
// at $XDG_DATA_HOME/tovraport/cookies.txt (or ~/.local/share/tovraport/cookies.txt):
// the engine's cookies go with these requests and keep their flags here.
//
// Redirections are followed unless INTERNET_FLAG_NO_AUTO_REDIRECT is given, and
// only to http and https. A response whose head is malformed (a Content-Length
// that is not one plain number, or two that differ) fails HttpSendRequestW with
// ERROR_HTTP_INVALID_SERVER_RESPONSE. HttpQueryInfoW gives the Content-Length as a
// DWORD (HTTP_QUERY_FLAG_NUMBER; refused when it does not fit) or a ULONGLONG
// (HTTP_QUERY_FLAG_NUMBER64), never cut.
#pragma once

#include <port/wintypes.h>

using HINTERNET = void*;
using INTERNET_PORT = WORD;

enum INTERNET_SCHEME {
    INTERNET_SCHEME_UNKNOWN = -1,
    INTERNET_SCHEME_DEFAULT = 0,
    INTERNET_SCHEME_FTP = 1,
    INTERNET_SCHEME_HTTP = 3,
    INTERNET_SCHEME_HTTPS = 4,
    INTERNET_SCHEME_FILE = 5,
};

struct URL_COMPONENTSW {
    DWORD dwStructSize;
    LPWSTR lpszScheme;
    DWORD dwSchemeLength;
    INTERNET_SCHEME nScheme;
    LPWSTR lpszHostName;
    DWORD dwHostNameLength;
    INTERNET_PORT nPort;
    LPWSTR lpszUserName;
    DWORD dwUserNameLength;
    LPWSTR lpszPassword;
    DWORD dwPasswordLength;
    LPWSTR lpszUrlPath;
    DWORD dwUrlPathLength;
    LPWSTR lpszExtraInfo;
    DWORD dwExtraInfoLength;
};
using LPURL_COMPONENTSW = URL_COMPONENTSW*;
using URL_COMPONENTS = URL_COMPONENTSW;

#define INTERNET_OPEN_TYPE_PRECONFIG 0
#define INTERNET_OPEN_TYPE_DIRECT 1
#define INTERNET_OPEN_TYPE_PROXY 3

#define INTERNET_INVALID_PORT_NUMBER 0
#define INTERNET_DEFAULT_HTTP_PORT 80
#define INTERNET_DEFAULT_HTTPS_PORT 443

#define INTERNET_SERVICE_HTTP 3

#define INTERNET_FLAG_SECURE 0x00800000u
#define INTERNET_FLAG_NO_AUTO_REDIRECT 0x00200000u
#define INTERNET_FLAG_NO_COOKIES 0x00080000u
#define INTERNET_FLAG_RELOAD 0x80000000u

#define HTTP_ADDREQ_FLAG_ADD 0x20000000u
#define HTTP_ADDREQ_FLAG_REPLACE 0x80000000u

#define HTTP_QUERY_CONTENT_LENGTH 5
#define HTTP_QUERY_STATUS_CODE 19
#define HTTP_QUERY_LOCATION 33
// The part of the body a 206 answer carries (text only).
#define HTTP_QUERY_CONTENT_RANGE 68
#define HTTP_QUERY_FLAG_NUMBER 0x20000000u
#define HTTP_QUERY_FLAG_NUMBER64 0x08000000u

#define INTERNET_OPTION_CONNECT_TIMEOUT 2
#define INTERNET_OPTION_SEND_TIMEOUT 5
#define INTERNET_OPTION_RECEIVE_TIMEOUT 6

#define ERROR_INTERNET_TIMEOUT 12002L
#define ERROR_INTERNET_INTERNAL_ERROR 12004L
#define ERROR_INTERNET_INVALID_URL 12005L
#define ERROR_INTERNET_UNRECOGNIZED_SCHEME 12006L
#define ERROR_INTERNET_NAME_NOT_RESOLVED 12007L
#define ERROR_INTERNET_INVALID_OPTION 12009L
#define ERROR_INTERNET_OPERATION_CANCELLED 12017L
#define ERROR_INTERNET_INCORRECT_HANDLE_TYPE 12018L
#define ERROR_INTERNET_INCORRECT_HANDLE_STATE 12019L
#define ERROR_INTERNET_CANNOT_CONNECT 12029L
#define ERROR_INTERNET_CONNECTION_ABORTED 12030L
#define ERROR_INTERNET_CONNECTION_RESET 12031L
#define ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR 12040L
#define ERROR_INTERNET_INVALID_CA 12045L
#define ERROR_HTTP_HEADER_NOT_FOUND 12150L
#define ERROR_HTTP_INVALID_HEADER 12153L
#define ERROR_HTTP_INVALID_SERVER_RESPONSE 12152L
#define ERROR_HTTP_REDIRECT_FAILED 12156L
#define ERROR_INTERNET_SECURITY_CHANNEL_ERROR 12157L

HINTERNET InternetOpenW(LPCWSTR agent, DWORD accessType, LPCWSTR proxy, LPCWSTR proxyBypass,
                        DWORD flags);
HINTERNET InternetConnectW(HINTERNET internet, LPCWSTR serverName, INTERNET_PORT serverPort,
                           LPCWSTR userName, LPCWSTR password, DWORD service, DWORD flags,
                           DWORD_PTR context);
HINTERNET HttpOpenRequestW(HINTERNET connect, LPCWSTR verb, LPCWSTR objectName, LPCWSTR version,
                           LPCWSTR referrer, LPCWSTR* acceptTypes, DWORD flags, DWORD_PTR context);
BOOL HttpAddRequestHeadersW(HINTERNET request, LPCWSTR headers, DWORD headersLength,
                            DWORD modifiers);
BOOL HttpSendRequestW(HINTERNET request, LPCWSTR headers, DWORD headersLength, LPVOID optional,
                      DWORD optionalLength);
BOOL HttpQueryInfoW(HINTERNET request, DWORD infoLevel, LPVOID buffer, LPDWORD bufferLength,
                    LPDWORD index);
BOOL InternetReadFile(HINTERNET file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead);
BOOL InternetCloseHandle(HINTERNET internet);
BOOL InternetSetOptionW(HINTERNET internet, DWORD option, LPVOID buffer, DWORD bufferLength);
BOOL InternetCrackUrlW(LPCWSTR url, DWORD urlLength, DWORD flags, LPURL_COMPONENTSW components);
BOOL InternetSetCookieW(LPCWSTR url, LPCWSTR cookieName, LPCWSTR cookieData);
// The cookies the store would send to `url`, as one "a=1; b=2" text; the size is in
// characters, terminator included.
BOOL InternetGetCookieW(LPCWSTR url, LPCWSTR cookieName, LPWSTR cookieData, LPDWORD size);

struct INTERNET_CACHE_ENTRY_INFOW {
    DWORD dwStructSize;
    LPWSTR lpszSourceUrlName;
    LPWSTR lpszLocalFileName;
    DWORD CacheEntryType;
    DWORD dwUseCount;
    DWORD dwHitRate;
    DWORD dwSizeLow;
    DWORD dwSizeHigh;
    FILETIME LastModifiedTime;
    FILETIME ExpireTime;
    FILETIME LastAccessTime;
    FILETIME LastSyncTime;
    LPWSTR lpHeaderInfo;
    DWORD dwHeaderInfoSize;
    LPWSTR lpszFileExtension;
    union {
        DWORD dwReserved;
        DWORD dwExemptDelta;
    };
};
using LPINTERNET_CACHE_ENTRY_INFOW = INTERNET_CACHE_ENTRY_INFOW*;

#define NORMAL_CACHE_ENTRY 0x00000001

HANDLE FindFirstUrlCacheEntryW(LPCWSTR urlSearchPattern, LPINTERNET_CACHE_ENTRY_INFOW entryInfo,
                               LPDWORD entryInfoSize);
BOOL FindNextUrlCacheEntryW(HANDLE enumHandle, LPINTERNET_CACHE_ENTRY_INFOW entryInfo,
                            LPDWORD entryInfoSize);
BOOL FindCloseUrlCache(HANDLE enumHandle);
BOOL DeleteUrlCacheEntryW(LPCWSTR urlName);

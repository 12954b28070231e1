// Every section and key of the settings file, with the defaults of the keys that
// have a fixed one ("VersionCheck" and "VersionDownLoad" default to addresses on
// the download host, see launch_config.cpp; "Hosts" keys in hosts.h).
#pragma once

// Launch configuration, read at start.
constexpr const wchar_t* SECTION_COMMON = L"Common";
constexpr const wchar_t* KEY_VERSIONCHECK = L"VersionCheck";
constexpr const wchar_t* KEY_VERSIONDOWNLOAD = L"VersionDownLoad";
constexpr const wchar_t* KEY_REFER = L"Refer";
constexpr const wchar_t* DEFAULT_REFER = L"tovrahub";
constexpr const wchar_t* KEY_UID = L"UID";
constexpr const wchar_t* DEFAULT_UID = L"mrvl";
constexpr const wchar_t* KEY_TOPMOST = L"TopMost";          // integer, 0; 1 = topmost windows
constexpr const wchar_t* KEY_RUNCOUNT = L"RunCount";        // integer, 0
constexpr const wchar_t* KEY_ACTIVECOUNT = L"ActiveCount";  // integer, 0; the client writes "1"

// The installation's identity, written once and then only read.
constexpr const wchar_t* SECTION_INSTALL = L"Install";
constexpr const wchar_t* KEY_INSTALLTIME = L"InstallTime";  // "%Y-%m-%d %H:%M:%S", empty
constexpr const wchar_t* KEY_GUID = L"GUID";                // 32 hexadecimal digits, empty
constexpr const wchar_t* KEY_INSTALLTYPE = L"InstallType";  // integer, 0; from the installer

// The last address the login page failed to load.
constexpr const wchar_t* SECTION_ERROR = L"Error";
constexpr const wchar_t* KEY_ERRORURL = L"ErrorUrl";

// Host names of the deployment (see hosts.h).
constexpr const wchar_t* SECTION_HOSTS = L"Hosts";

// The newest version the Linux edition's package notice has named: each version
// is named once.
constexpr const wchar_t* SECTION_UPDATE = L"Update";
constexpr const wchar_t* KEY_NOTICEDVERSION = L"NoticedVersion";

// How the Linux edition's web engine draws pages (page_renderer.h): 0 as the
// engine chooses, 1 without its DMA-BUF renderer, 2 without compositing too.
// Written by the client when a step down made the pages show.
constexpr const wchar_t* SECTION_BROWSER = L"Browser";
constexpr const wchar_t* KEY_RENDERER = L"Renderer";  // integer, 0

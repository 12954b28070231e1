# Every library the Linux build takes from the system, found once here; the
# folders below link the targets by these names. The Windows builds take the
# system's own libraries (TH_WIN_LIBS) and GoogleTest's sources (tests/).
if(TH_BENCH)
    find_package(benchmark REQUIRED)
endif()
if(WIN32)
    return()
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(PNG REQUIRED)      # PNG::PNG
find_package(OpenSSL REQUIRED)  # OpenSSL::Crypto
pkg_check_modules(TH_CURL REQUIRED IMPORTED_TARGET libcurl)
# The public suffix list, which the cookie rules share with the page engine.
pkg_check_modules(TH_PSL REQUIRED IMPORTED_TARGET libpsl)
pkg_check_modules(TH_PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo)
pkg_check_modules(TH_GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
# The display driver speaks to the X server itself where GDK has no call for it.
pkg_check_modules(TH_X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(TH_WEBKIT REQUIRED IMPORTED_TARGET webkit2gtk-4.1)
if(TH_TESTS)
    find_package(GTest REQUIRED)
endif()

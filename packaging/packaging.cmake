# The Linux packages, as .deb files through CPack (tools/package-deb.sh): the
# client with its menu entry, icons, AppStream data and manual page, and the
# demo portal with its pages as a separate, optional package. Each carries the
# copyright file and the changelog Debian asks of every package.
include(GNUInstallDirs)

# Manual pages and the changelog are installed compressed, reproducibly (no
# name or time in the gzip header).
function(th_gzip_for_package source output target)
    add_custom_command(OUTPUT ${output}
        COMMAND gzip -9n -c ${source} > ${output}
        DEPENDS ${source}
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
set(th_pkg ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${th_pkg})
th_gzip_for_package(${CMAKE_CURRENT_LIST_DIR}/man/tovrahavlen.6 ${th_pkg}/tovrahavlen.6.gz
    th_man_client)
th_gzip_for_package(${CMAKE_CURRENT_LIST_DIR}/man/tovraportal.1 ${th_pkg}/tovraportal.1.gz
    th_man_portal)
th_gzip_for_package(${CMAKE_CURRENT_LIST_DIR}/changelog ${th_pkg}/changelog.gz th_changelog)

# A game's program lives in /usr/games, as Debian's games section expects.
install(TARGETS tovrahavlen RUNTIME DESTINATION games COMPONENT client)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/tovrahavlen.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT client)
install(DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/icons/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor COMPONENT client)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/com.velmora.tovrahavlen.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT client)
install(FILES ${th_pkg}/tovrahavlen.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT client)

# The portal reads its pages from TH_PORTAL_PAGES_DIR: the package build points
# it at the folder installed here.
install(TARGETS tovraportal RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT portal)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/demo_portal/pages/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tovrahavlen/portal-pages COMPONENT portal)
install(FILES ${th_pkg}/tovraportal.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT portal)

foreach(component client portal)
    if(component STREQUAL client)
        set(package tovrahavlen)
    else()
        set(package tovrahavlen-portal)
    endif()
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${th_pkg}/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tovrahavlen)
set(CPACK_PACKAGE_VENDOR Velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL client portal)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Velmora client team <client@velmora.example.com>")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Debian ships no debugging symbols inside the program's own package.
set(CPACK_STRIP_FILES ON)
# Files and folders owned by root whatever user builds the package.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_CLIENT_PACKAGE_NAME tovrahavlen)
set(CPACK_DEBIAN_CLIENT_PACKAGE_SECTION games)
# The client's texts are Chinese; links open in the desktop's browser.
set(CPACK_DEBIAN_CLIENT_PACKAGE_RECOMMENDS "fonts-noto-cjk, xdg-utils")
set(CPACK_DEBIAN_CLIENT_PACKAGE_SUGGESTS tovrahavlen-portal)
set(CPACK_DEBIAN_PORTAL_PACKAGE_NAME tovrahavlen-portal)
set(CPACK_DEBIAN_PORTAL_PACKAGE_SECTION web)
set(CPACK_COMPONENT_CLIENT_DESCRIPTION
    "desktop micro-client for Morvale on the Velmora portal\nThe login page and the game in skinned windows of the client's own.\nPages are shown by WebKitGTK; files they offer are saved into the\ndownload folder.")
set(CPACK_COMPONENT_PORTAL_DESCRIPTION
    "demo portal for the Morvale micro-client\nA local stand-in for the portal's pages, download host and statistics\nhosts, for trying the client without the real portal.")
include(CPack)

# The Linux packages, as .deb files through CPack (tools/package-deb.sh): the
# client with its menu entry and icon, and the demo portal with its pages as a
# separate, optional package.
include(GNUInstallDirs)

install(TARGETS tovrahavlen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT client)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/tovrahavlen.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT client)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/tovrahavlen.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps COMPONENT client)

# The portal reads its pages from TH_PORTAL_PAGES_DIR: the package build points
# it at the folder installed here.
install(TARGETS tovraportal RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT portal)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/demo_portal/pages/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tovrahavlen/portal-pages COMPONENT portal)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tovrahavlen)
set(CPACK_PACKAGE_VENDOR Velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL client portal)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Velmora client team <client@velmora.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_CLIENT_PACKAGE_NAME tovrahavlen)
set(CPACK_DEBIAN_CLIENT_PACKAGE_SUGGESTS tovrahavlen-portal)
set(CPACK_DEBIAN_PORTAL_PACKAGE_NAME tovrahavlen-portal)
set(CPACK_DEBIAN_PORTAL_PACKAGE_SECTION games)
set(CPACK_COMPONENT_CLIENT_DESCRIPTION
    "Desktop micro-client for Morvale on the Velmora portal\n The login page and the game in skinned windows of the client's own.")
set(CPACK_COMPONENT_PORTAL_DESCRIPTION
    "Demo portal for the Morvale micro-client\n A local stand-in for the portal's pages, download host and statistics hosts, for trying the client without the real portal.")
include(CPack)

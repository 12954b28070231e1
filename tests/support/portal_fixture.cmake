# The demo portal as a CTest fixture named "portal": started on a free loopback
# port before the tests that require it, stopped after them. Those tests find it
# through TH_PORTAL_DIR (its port file and its request log).

# Where the fixture runs: set in every directory that includes this file.
set(TH_PORTAL_DIR ${CMAKE_BINARY_DIR}/portal-run)
# The portal program and the script that starts it, for tests that run their own.
if(WIN32)
    set(TH_PORTAL_BINARY ${CMAKE_BINARY_DIR}/host-portal/tovraportal)
else()
    set(TH_PORTAL_BINARY $<TARGET_FILE:tovraportal>)
endif()
set(TH_PORTAL_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/portal-fixture.sh)
include_guard(GLOBAL)

if(WIN32)
    # The portal is a host program; the Windows twin builds it with the host
    # compiler from the same sources.
    include(ExternalProject)
    ExternalProject_Add(host_portal
        SOURCE_DIR ${PROJECT_SOURCE_DIR}/demo_portal
        BINARY_DIR ${CMAKE_BINARY_DIR}/host-portal
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DTH_UPDATE_SIGNING_KEY=${TH_UPDATE_SIGNING_KEY}
        INSTALL_COMMAND ""
        BUILD_ALWAYS ON)
endif()

add_test(NAME portal_start COMMAND ${TH_PORTAL_SCRIPT} start ${TH_PORTAL_BINARY} ${TH_PORTAL_DIR})
add_test(NAME portal_stop COMMAND ${TH_PORTAL_SCRIPT} stop ${TH_PORTAL_DIR})
set_tests_properties(portal_start PROPERTIES FIXTURES_SETUP portal)
set_tests_properties(portal_stop PROPERTIES FIXTURES_CLEANUP portal)

# th_portal_test(name): the test (made by th_add_test) needs the running portal.
function(th_portal_test name)
    if(NOT TARGET ${name})
        return()
    endif()
    set_property(TEST ${name} APPEND PROPERTY FIXTURES_REQUIRED portal)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "TH_PORTAL_DIR=${TH_PORTAL_DIR}")
    if(TARGET host_portal)
        add_dependencies(${name} host_portal)
    endif()
endfunction()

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
# The test CA's folder (Linux): see below.
set(TH_TEST_CA_DIR ${CMAKE_BINARY_DIR}/test-ca)
set(TH_TEST_CA ${TH_TEST_CA_DIR}/ca.pem)
set(TH_OTHER_CA ${TH_TEST_CA_DIR}/other-ca.pem)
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

# A test CA made once per build folder, a certificate it signed for "localhost"
# and 127.0.0.1 that the portal serves TLS with, and a second CA that signed
# nothing: a client that trusts only that one meets a certificate no trusted CA
# signed. Tests name the trusted one with SSL_CERT_FILE (TH_TEST_CA).
set(th_tls_args "")
if(NOT WIN32)
    if(NOT EXISTS ${TH_TEST_CA_DIR}/server.pem)
        find_program(TH_OPENSSL openssl REQUIRED)
        file(MAKE_DIRECTORY ${TH_TEST_CA_DIR})
        file(WRITE ${TH_TEST_CA_DIR}/server.ext
            "subjectAltName=DNS:localhost,IP:127.0.0.1\nbasicConstraints=CA:FALSE\n")
        set(th_ec -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)
        foreach(step
                "req;-x509;${th_ec};-keyout;ca.key;-out;ca.pem;-days;3650;-subj;/CN=TovraHavlen test CA"
                "req;-x509;${th_ec};-keyout;other-ca.key;-out;other-ca.pem;-days;3650;-subj;/CN=Another CA"
                "req;${th_ec};-keyout;server.key;-out;server.csr;-subj;/CN=localhost"
                "x509;-req;-in;server.csr;-CA;ca.pem;-CAkey;ca.key;-CAcreateserial;-days;3650;-extfile;server.ext;-out;server.pem")
            execute_process(COMMAND ${TH_OPENSSL} ${step} WORKING_DIRECTORY ${TH_TEST_CA_DIR}
                            RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
            if(failed)
                message(FATAL_ERROR "cannot make the test CA: openssl ${step}")
            endif()
        endforeach()
    endif()
    set(th_tls_args --tls-cert ${TH_TEST_CA_DIR}/server.pem --tls-key ${TH_TEST_CA_DIR}/server.key
        --tls-port-file ${TH_PORTAL_DIR}/tls-port)
endif()

add_test(NAME portal_start COMMAND ${TH_PORTAL_SCRIPT} start ${TH_PORTAL_BINARY} ${TH_PORTAL_DIR}
    ${th_tls_args})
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

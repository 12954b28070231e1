# Authenticode signing of the Windows executables (the client, the installer and
# its uninstaller) with osslsigncode, through tools/sign-file.sh.
#
# The certificate and its key come from the environment when the build folder is
# configured: TH_SIGN_CERT and TH_SIGN_KEY (PEM files); TH_SIGN_PASS (the key's
# password) is read when a file is signed. With TH_THROWAWAY_SIGNING=ON and no
# certificate of its own, the build makes a self-signed one in the build folder and
# signs with that (the test command does, and verifies the signatures). Without
# either, the files stay unsigned and the build says so.
option(TH_THROWAWAY_SIGNING "Sign with a self-signed certificate made in the build folder" OFF)
set(TH_SIGN_CERT "$ENV{TH_SIGN_CERT}")
set(TH_SIGN_KEY "$ENV{TH_SIGN_KEY}")
set(TH_SIGN_THROWAWAY OFF)
if((NOT TH_SIGN_CERT OR NOT TH_SIGN_KEY) AND TH_THROWAWAY_SIGNING)
    set(dir ${CMAKE_BINARY_DIR}/throwaway-signing)
    set(TH_SIGN_CERT ${dir}/cert.pem)
    set(TH_SIGN_KEY ${dir}/key.pem)
    if(NOT EXISTS ${TH_SIGN_CERT} OR NOT EXISTS ${TH_SIGN_KEY})
        file(MAKE_DIRECTORY ${dir})
        find_program(TH_OPENSSL openssl REQUIRED)
        execute_process(
            COMMAND ${TH_OPENSSL} req -x509 -newkey rsa:2048 -nodes -days 30
                    -subj "/CN=Velmora throw-away test signing"
                    -addext "extendedKeyUsage=codeSigning"
                    -keyout ${TH_SIGN_KEY} -out ${TH_SIGN_CERT}
            RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
        if(NOT rc EQUAL 0)
            message(FATAL_ERROR "could not make the throw-away signing certificate")
        endif()
    endif()
    set(TH_SIGN_THROWAWAY ON)
endif()
if(TH_SIGN_CERT AND TH_SIGN_KEY)
    find_program(TH_OSSLSIGNCODE osslsigncode REQUIRED)
    message(STATUS "Windows executables are signed with ${TH_SIGN_CERT}")
else()
    set(TH_SIGN_CERT "")
    set(TH_SIGN_KEY "")
    message(STATUS "Windows executables stay unsigned: TH_SIGN_CERT and TH_SIGN_KEY are not set")
endif()
# Runs a command with the signing variables of this build folder set.
set(TH_SIGN_ENV ${CMAKE_COMMAND} -E env TH_SIGN_CERT=${TH_SIGN_CERT} TH_SIGN_KEY=${TH_SIGN_KEY})
set(TH_SIGN_SCRIPT ${PROJECT_SOURCE_DIR}/tools/sign-file.sh)

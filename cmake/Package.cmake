# The Debian package, built by `cpack -G DEB` in an optimised build tree
# (scripts/package.sh). Its version is the one the program prints, read from
# the header that holds it, so the two cannot drift apart.

file(STRINGS ${CMAKE_SOURCE_DIR}/src/platform/program_version.h DORANO_VERSION_LINE
     REGEX "kProgramVersion = \"")
string(REGEX REPLACE ".*\"([^\"]+)\".*" "\\1" DORANO_VERSION "${DORANO_VERSION_LINE}")

set(DORANO_MAINTAINER "Dorano maintainers <maintainers@users.noreply.c-seed-d45bdef4.example>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dorano)
set(CPACK_PACKAGE_VERSION ${DORANO_VERSION})
set(CPACK_PACKAGE_CONTACT ${DORANO_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Czech contact manager for an 80x25 text screen")
# Lines of the long description stay within 80 columns, for the terminals
# the program itself is made for.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Dorano keeps card files of contacts in Czech alphabetical order: a card\n"
       "list, a card form, search, a one-card clipboard, captions of your own for\n"
       "three free fields and today's Czech name day, on Czech screens in a\n"
       "terminal of at least 80x25 characters.\n"
       "\n"
       "Its command-line modes import vCard and CSV and export them, answer the\n"
       "address queries of mutt, neomutt and aerc, add the sender of a message as\n"
       "a card, list the cards, remind of birthdays and name days, and check and\n"
       "repair card files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${DORANO_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

# A native package's changelog, kept by hand in Debian's format; the package
# test checks that its newest entry carries the program's version.
include(${CMAKE_CURRENT_LIST_DIR}/Compressed.cmake)
dorano_install_compressed(doc/changelog share/doc/dorano)

if(DORANO_TESTS)
  add_test(NAME package.deb COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/deb_test.sh
                                    ${CMAKE_CURRENT_BINARY_DIR}/package_test)
  set_tests_properties(package.deb PROPERTIES LABELS package TIMEOUT 300)
endif()

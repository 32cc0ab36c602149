# The manual pages, English and Czech, installed gzipped; the test renders
# both as man would and fails on any warning.

include(${CMAKE_CURRENT_LIST_DIR}/Compressed.cmake)
dorano_install_compressed(man/dorano.1 share/man/man1)
dorano_install_compressed(man/cs/dorano.1 share/man/cs/man1)

if(DORANO_TESTS)
  add_test(NAME docs.man_pages COMMAND bash ${CMAKE_SOURCE_DIR}/tests/docs/man_pages_test.sh
                                       ${CMAKE_SOURCE_DIR}/man/dorano.1 ${CMAKE_SOURCE_DIR}/man/cs/dorano.1)
  set_tests_properties(docs.man_pages PROPERTIES LABELS docs TIMEOUT 60)
endif()

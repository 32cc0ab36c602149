# The help file dorano.hlp: the make_help tool turns the UTF-8 text
# help/dorano.txt into 76-byte CP852 records beside the program, whenever the
# program is built and the text or the tool has changed, and it is installed
# next to the program. A line the viewer could not show fails the build.

set(DORANO_HELP_TEXT ${CMAKE_SOURCE_DIR}/help/dorano.txt)
# The program is built in the top folder of the build tree, and the viewer
# looks for its help beside the program's real file.
set(DORANO_HELP_FILE ${CMAKE_BINARY_DIR}/dorano.hlp)

add_executable(make_help ${CMAKE_SOURCE_DIR}/tools/make_help.cpp)
target_link_libraries(make_help PRIVATE dorano_core)

add_custom_command(
  OUTPUT ${DORANO_HELP_FILE}
  COMMAND make_help ${DORANO_HELP_TEXT} ${DORANO_HELP_FILE}
  DEPENDS make_help ${DORANO_HELP_TEXT}
  COMMENT "Building the help file dorano.hlp"
  VERBATIM)
add_custom_target(dorano_help ALL DEPENDS ${DORANO_HELP_FILE})
add_dependencies(dorano dorano_help)

install(FILES ${DORANO_HELP_FILE} DESTINATION lib/dorano)

# The tests check the built file where the program finds it, and compare it
# with the text it was made from. The test targets are defined after this file
# is read, so the settings wait for the end of the top directory.
function(dorano_help_for_tests)
  foreach(tests dorano_unit_tests dorano_screen_tests)
    target_compile_definitions(${tests} PRIVATE DORANO_BUILT_HELP_FILE="$<TARGET_FILE_DIR:dorano>/dorano.hlp"
                                                DORANO_HELP_TEXT="${DORANO_HELP_TEXT}")
    add_dependencies(${tests} dorano_help)
  endforeach()
endfunction()
if(DORANO_TESTS)
  cmake_language(DEFER CALL dorano_help_for_tests)
endif()

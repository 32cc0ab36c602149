# Documentation installed gzipped, as Debian packages carry it: -n leaves the
# name and time out of the archive, so the same text always gives the same bytes.

include_guard(GLOBAL)
find_program(DORANO_GZIP gzip REQUIRED)

# Installs the source file (relative to the source tree) compressed, as
# <name>.gz under destination; the compressed copy is built with everything else.
function(dorano_install_compressed source destination)
  set(copy ${CMAKE_BINARY_DIR}/${source})
  add_custom_command(
    OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/${source} ${copy}
    COMMAND ${DORANO_GZIP} -9nf ${copy}
    DEPENDS ${CMAKE_SOURCE_DIR}/${source}
    COMMENT "Compressing ${source}"
    VERBATIM)
  string(MAKE_C_IDENTIFIER "dorano_gz_${source}" target)
  add_custom_target(${target} ALL DEPENDS ${copy}.gz)
  install(FILES ${copy}.gz DESTINATION ${destination})
endfunction()

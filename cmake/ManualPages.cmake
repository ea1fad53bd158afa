# Manual pages: the programs' own made by help2man from their --help and --version at build time
# (so they never disagree with the program), the demo launcher's written by hand; gzipped, as
# Debian installs them. Sanitizer and fuzzing builds make none (their programs are not packaged).
find_program(HELP2MAN help2man)
if(NOT HELP2MAN OR PLANT_SANITIZE OR PLANT_FUZZ)
  return()
endif()
set(summary_plant-host "stand-in host of the ante-mortem report module")
set(summary_plantdb "embedded plant database and its demo data")
set(summary_soap-contracts "SOAP contracts registered by the ante-mortem report module")
set(pages)
foreach(program IN LISTS PLANT_PROGRAMS)
  set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${HELP2MAN} --no-info --section=1 "--name=${summary_${program}}" --output=${page} $<TARGET_FILE:${program}>
    COMMAND gzip -9nf ${page}
    DEPENDS ${program}
    COMMENT "Manual page of ${program}")
  list(APPEND pages ${page}.gz)
endforeach()
set(page ${CMAKE_BINARY_DIR}/man/plant-host-demo.1)
add_custom_command(OUTPUT ${page}.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/packaging/plant-host-demo.1 > ${page}.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/plant-host-demo.1)
list(APPEND pages ${page}.gz)
add_custom_target(manual_pages ALL DEPENDS ${pages})
install(FILES ${pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

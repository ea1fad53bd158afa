# Manual pages: the programs' own made by help2man from their --help and --version at build time
# (so they never disagree with the program) with the sections of packaging/man/PROGRAM.h2m
# (environment, files, exit status, see also), soap-contracts' with the options of its call
# command; the demo launcher's written by hand. debhelper compresses them. Sanitizer and fuzzing
# builds make none (their programs are not packaged). help2man dates the pages by
# SOURCE_DATE_EPOCH, which dpkg-buildpackage sets from debian/changelog.
find_program(HELP2MAN help2man)
if(NOT HELP2MAN OR PLANT_SANITIZE OR PLANT_FUZZ)
  return()
endif()
set(summary_plant-host "stand-in host of the ante-mortem report module")
set(summary_plantdb "embedded plant database and its demo data")
set(summary_soap-contracts "SOAP contracts registered by the ante-mortem report module")
set(man_sources ${PROJECT_SOURCE_DIR}/packaging/man)
# The programs speak the locale's language: the pages are English whatever the builder's locale.
set(in_english ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8)
set(call_section ${CMAKE_BINARY_DIR}/man/soap-contracts-call.h2m)
add_custom_command(OUTPUT ${call_section}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND ${in_english} sh ${man_sources}/help-section.sh "CALL OPTIONS" $<TARGET_FILE:soap-contracts> call --help > ${call_section}
  DEPENDS soap-contracts ${man_sources}/help-section.sh)
set(extra_soap-contracts ${call_section})
set(pages)
foreach(program IN LISTS PLANT_PROGRAMS)
  set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
  set(includes --include=${man_sources}/${program}.h2m)
  foreach(extra IN LISTS extra_${program})
    list(APPEND includes --include=${extra})
  endforeach()
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${in_english} ${HELP2MAN} --no-info --section=1 "--name=${summary_${program}}" ${includes} --output=${page}
            $<TARGET_FILE:${program}>
    DEPENDS ${program} ${man_sources}/${program}.h2m ${extra_${program}}
    COMMENT "Manual page of ${program}")
  list(APPEND pages ${page})
endforeach()
list(APPEND pages ${man_sources}/plant-host-demo.1)
add_custom_target(manual_pages ALL DEPENDS ${pages})
install(FILES ${pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

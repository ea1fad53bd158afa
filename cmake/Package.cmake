# What the Debian package (debian/, built by dpkg-buildpackage) installs: the host program, the
# module and the components it loads sit in one folder, as deployed; /usr/bin holds links to the
# programs. The documents, the changelog and the copyright are debhelper's. Each binary finds its
# libraries beside itself, so the package runs from wherever it is unpacked.
include(GNUInstallDirs)
# A private folder in the multiarch library folder, /usr/lib/<triplet>/antemortem-module: not one
# that ldconfig serves, so the package runs no ldconfig for its private libraries.
set(PLANT_INSTALL_DIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/antemortem-module)
set(PLANT_PROGRAMS plant-host plantdb soap-contracts)

set_target_properties(${PLANT_PROGRAMS} D83171_EV2103 pdfsplitmerge plantdb_server
  PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS ${PLANT_PROGRAMS} D83171_EV2103 pdfsplitmerge plantdb_server
  RUNTIME DESTINATION ${PLANT_INSTALL_DIR}
  LIBRARY DESTINATION ${PLANT_INSTALL_DIR})
install(PROGRAMS packaging/plant-host-demo packaging/plant-demo-db DESTINATION ${PLANT_INSTALL_DIR})
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/links)
foreach(program IN LISTS PLANT_PROGRAMS ITEMS plant-host-demo)
  file(RELATIVE_PATH target /usr/${CMAKE_INSTALL_BINDIR} /usr/${PLANT_INSTALL_DIR}/${program})
  file(CREATE_LINK ${target} ${CMAKE_BINARY_DIR}/links/${program} SYMBOLIC)
  install(FILES ${CMAKE_BINARY_DIR}/links/${program} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()
install(FILES packaging/plant-host.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/antemortem-module.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# Bash completes the programs' commands and options.
foreach(program IN LISTS PLANT_PROGRAMS)
  install(FILES packaging/completions/${program} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
endforeach()
include(cmake/ManualPages.cmake)


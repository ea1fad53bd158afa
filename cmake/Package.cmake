# The Debian package (cpack -G DEB): the host program, the module and the components it loads sit
# in one folder, as deployed; /usr/bin holds links to the programs. Each binary finds its
# libraries beside itself, so the package runs from wherever it is unpacked.
include(GNUInstallDirs)
set(PLANT_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/antemortem-module)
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
install(FILES packaging/plant-host-demo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/antemortem-module)

set(CPACK_PACKAGE_NAME antemortem-module)
set(CPACK_PACKAGE_VENDOR "Meat-packing plant IT")
set(CPACK_PACKAGE_CONTACT "Plant IT <it@plant.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Ante-mortem report module of the plant's management system")
set(CPACK_PACKAGE_DESCRIPTION
  "The report module (libD83171_EV2103.so) with its PDF merge component, the stand-in host program\n"
  "plant-host, the embedded plant database tool plantdb and the SOAP contract listing soap-contracts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package's own libraries are found beside the programs, not through other packages.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)
# Loaded at run time, so shlibdeps cannot see them: the SQLite driver of the embedded database
# and the fonts the report is laid out with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, fonts-liberation2")
include(CPack)

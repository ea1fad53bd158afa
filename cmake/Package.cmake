# The Debian package (cpack -G DEB): the host program, the module and the components it loads sit
# in one folder, as deployed; /usr/bin holds links to the programs. Each binary finds its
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
install(FILES packaging/plant-host-demo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/antemortem-module.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
set(PLANT_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/antemortem-module)
install(FILES README.md packaging/copyright DESTINATION ${PLANT_DOC_DIR})
# The package's changelog, compressed as Debian keeps it.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.Debian.gz
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > ${CMAKE_BINARY_DIR}/changelog.Debian.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
add_custom_target(debian_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
install(FILES ${CMAKE_BINARY_DIR}/changelog.Debian.gz DESTINATION ${PLANT_DOC_DIR})
# What lintian says of the package that is right for it, each with its reason.
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME antemortem-module)
include(cmake/ManualPages.cmake)

set(CPACK_PACKAGE_NAME antemortem-module)
set(CPACK_PACKAGE_VENDOR "Meat-packing plant IT")
set(CPACK_PACKAGE_CONTACT "Plant IT <it@plant.invalid>")
# One synopsis line, then the extended description: one paragraph of lines under 80 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "ante-mortem report module of the plant's management system
The report module of the meat-packing plant's management system, with its
PDF merge component, a stand-in host program, a tool that makes an embedded
demo plant database, and a listing of the module's SOAP client contracts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package's own libraries are found beside the programs, not through other packages.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)
# Loaded at run time, so shlibdeps cannot see them: the SQLite driver of the embedded database,
# the fonts the report is laid out with and the spreadsheet library (its package is named after
# its soname, as Debian names shared library packages).
string(REGEX REPLACE "^(lib.*)\\.so\\.([0-9]+)$" "\\1\\2" xlsxwriter_package ${XLSXWRITER_SONAME})
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, fonts-liberation2, ${xlsxwriter_package}")
# The desktop's opener shows the document (without it, the module's own preview does), and
# the PostgreSQL driver opens plant databases on a server.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, libqt6sql6-psql")
include(CPack)

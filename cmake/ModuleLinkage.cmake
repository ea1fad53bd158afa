# How the module and its libraries link, so that loading them costs what they use: the module
# exports only its entry points and shared instances (its version script), each library binds
# calls to its own functions inside itself instead of looking them up at load time, and a library
# none of them uses is not loaded. Kept apart from the hardening flags and the module's own
# linking rules.
set(module_exports ${PROJECT_SOURCE_DIR}/module/D83171_EV2103.exports)
target_link_options(D83171_EV2103 PRIVATE -Wl,--version-script=${module_exports})
set_property(TARGET D83171_EV2103 APPEND PROPERTY LINK_DEPENDS ${module_exports})
foreach(library D83171_EV2103 pdfsplitmerge plantdb_server)
  target_link_options(${library} PRIVATE -Wl,-Bsymbolic-functions -Wl,--as-needed)
endforeach()

# The module the host loads: its start-up unit plus every module unit, linked whole so that
# each unit's exports and load-time registrations are kept.
get_property(units GLOBAL PROPERTY PLANT_MODULE_UNITS)
add_library(D83171_EV2103 SHARED module/D83171_EV2103.cpp)
target_include_directories(D83171_EV2103 PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(D83171_EV2103 PRIVATE -Wl,--whole-archive ${units} -Wl,--no-whole-archive ${units})
target_link_options(D83171_EV2103 PRIVATE -Wl,--no-undefined)

# A module that is unloaded must leave the process. GCC gives the static data of inline functions
# and templates unique-binding symbols (STB_GNU_UNIQUE), which pin a library in memory for good:
# its start-up would not run again when the host loads it a second time. gold links them as
# ordinary symbols.
target_link_options(D83171_EV2103 PRIVATE -fuse-ld=gold -Wl,--no-gnu-unique)

# Debian's hardening flags, as dpkg-buildflags gives them for a package built with
# hardening=+all: FORTIFY_SOURCE, the strong stack protector, format-string checks, and
# relocations made read-only and bound at start-up (-z relro, -z now). Only these flags are
# taken; optimisation and debug information stay the build type's. Sanitizer and fuzzing builds,
# and unoptimised ones (FORTIFY_SOURCE needs the optimiser), go without.
option(PLANT_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)" ON)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(PLANT_HARDENING AND DPKG_BUILDFLAGS AND NOT PLANT_SANITIZE AND NOT PLANT_FUZZ AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${kind}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags INCLUDE REGEX "^(-D_FORTIFY_SOURCE=|-fstack-protector|-fstack-clash-protection|-fcf-protection|-Wformat|-Werror=format-security|-Wl,-z,)")
    if(kind STREQUAL "LDFLAGS")
      add_link_options(${flags})
    else()
      add_compile_options(${flags})
    endif()
  endforeach()
endif()

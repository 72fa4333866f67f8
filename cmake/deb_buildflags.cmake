# The build of the Debian package takes Debian's own compiler and linker
# flags, as a package built by the distribution would: fortified string and
# memory functions, the stack protector, a read-only relocation table bound
# at start-up, and a position-independent program.
#   cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DQUORVANE_DEB_BUILDFLAGS=ON
option(QUORVANE_DEB_BUILDFLAGS "Compile and link with Debian's hardening flags (dpkg-buildflags)" OFF)
if(NOT QUORVANE_DEB_BUILDFLAGS)
  return()
endif()
if(WIN32 OR QUORVANE_SANITIZE OR QUORVANE_FUZZ)
  message(FATAL_ERROR "QUORVANE_DEB_BUILDFLAGS is for the native package build only")
endif()

find_program(QUORVANE_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT QUORVANE_DPKG_BUILDFLAGS)
  message(FATAL_ERROR "dpkg-buildflags not found (Debian: apt-get install dpkg-dev)")
endif()

# Run in the source tree, so that the file-prefix map makes the paths in the
# debug information relative to it, whatever the build directory.
function(quorvane_dpkg_flags name out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${QUORVANE_DPKG_BUILDFLAGS} --get ${name}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "dpkg-buildflags --get ${name} failed")
  endif()
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

quorvane_dpkg_flags(CPPFLAGS deb_cppflags)
quorvane_dpkg_flags(CXXFLAGS deb_cxxflags)
quorvane_dpkg_flags(LDFLAGS deb_ldflags)
# CMake reads no CPPFLAGS of its own; the build type's optimisation level
# comes after these flags and wins over their -O2.
string(APPEND CMAKE_CXX_FLAGS " ${deb_cppflags} ${deb_cxxflags}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${deb_ldflags}")
message(STATUS "Debian build flags: ${deb_cppflags} ${deb_cxxflags} | ${deb_ldflags}")

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

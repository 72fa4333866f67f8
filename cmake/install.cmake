# What `cmake --install` puts where, and the packages CPack makes of it: the
# program, its manual page, the manual and the sample files.
include(GNUInstallDirs)

if(WIN32)
  include(cmake/windows_package.cmake)
else()
  install(TARGETS quorvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_SOURCE_DIR}/doc/quorvane.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/doc/manual.md ${CMAKE_SOURCE_DIR}/LICENSE
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES ${CMAKE_SOURCE_DIR}/examples/quorvane.cfg ${CMAKE_SOURCE_DIR}/examples/t-mail.log
                ${CMAKE_SOURCE_DIR}/examples/max.log
          DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
  install(FILES ${CMAKE_SOURCE_DIR}/examples/systemd/quorvane-nightly.service
                ${CMAKE_SOURCE_DIR}/examples/systemd/quorvane-nightly.timer
          DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples/systemd)

  # Loaded by bash-completion when "quorvane" is first completed.
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/quorvane.bash RENAME quorvane
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
endif()

# The check runs the installed program, so not in a cross build.
if(QUORVANE_TESTS AND TARGET GTest::gtest AND NOT CMAKE_CROSSCOMPILING)
  add_test(NAME Install.LandsInItsPlaces
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPREFIX=${CMAKE_BINARY_DIR}/install-test
                   -P ${CMAKE_SOURCE_DIR}/tests/install_test.cmake)
  set_tests_properties(Install.LandsInItsPlaces PROPERTIES TIMEOUT 60)
  add_test(NAME Completion.OffersOptionsValuesAndLines
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/completion_test.sh ${CMAKE_SOURCE_DIR}/packaging/quorvane.bash)
  set_tests_properties(Completion.OffersOptionsValuesAndLines PROPERTIES TIMEOUT 60)
endif()

# Who answers for the packages: the Maintainer field of the .deb and the
# signature of its changelog. The default is a placeholder that says so
# (.invalid never resolves); whoever publishes sets a real name and address.
set(QUORVANE_MAINTAINER "Quorvane maintainers <set-QUORVANE_MAINTAINER@maintainer-not-set.invalid>"
    CACHE STRING "Maintainer of the packages, \"Name <address>\"")
if(QUORVANE_MAINTAINER MATCHES "maintainer-not-set\\.invalid")
  message(STATUS "Packages name no maintainer yet: set -DQUORVANE_MAINTAINER=\"Name <address>\" before publishing")
endif()
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)

set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VERSION ${QUORVANE_RELEASE})
set(CPACK_PACKAGE_VENDOR "Quorvane developers")
set(CPACK_PACKAGE_CONTACT "${QUORVANE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME quorvane-${QUORVANE_RELEASE}-win64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_GENERATOR DEB TGZ)
endif()
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "zip | arj")
# The extended description under the summary line; CPack indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quorvane reads the log of the T-Mail mailer (English or Russian), rebuilds
the sessions of one day or of a night window, and writes statistic reports
in CP866 box-drawing tables: the session list, a summary per address, the
line load by half hours, costs by tariff, files received and sent, connect
strings and mailers, and repeated calls. It can also cut the window out of
the log, pack old log days with an outside archiver, delete old files by
masks and match human callers with the log of a Max BBS.")

# A Debian package wants its manual page and changelog compressed and its
# copyright beside the documentation; the plain archive stays as installed.
# Every CPACK_ variable reaches the packaging script.
set(CPACK_QUORVANE_DEBIAN_DOCS ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog)
set(CPACK_QUORVANE_MANDIR ${CMAKE_INSTALL_MANDIR})
set(CPACK_QUORVANE_DOCDIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_QUORVANE_BINDIR ${CMAKE_INSTALL_BINDIR})
set(CPACK_QUORVANE_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/debian_tree.cmake)

include(CPack)

# Installs the build into a fresh prefix, checks that every file lands in its
# place and nothing else is installed, and runs the installed program on the
# installed sample files.
#   cmake -DBUILD_DIR=... -DPREFIX=... -P install_test.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cmake --install failed")
endif()

set(expected
    bin/quorvane
    share/bash-completion/completions/quorvane
    share/doc/quorvane/LICENSE
    share/doc/quorvane/README.md
    share/doc/quorvane/examples/max.log
    share/doc/quorvane/examples/quorvane.cfg
    share/doc/quorvane/examples/systemd/quorvane-nightly.service
    share/doc/quorvane/examples/systemd/quorvane-nightly.timer
    share/doc/quorvane/examples/t-mail.log
    share/doc/quorvane/manual.md
    share/man/man1/quorvane.1)
file(GLOB_RECURSE installed RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT installed)
if(NOT installed STREQUAL expected)
  string(REPLACE ";" "\n  " installed "${installed}")
  message(FATAL_ERROR "installed files differ from the expected ones:\n  ${installed}")
endif()

# The sample configuration names no log, so the log given here is the one read.
set(run "${PREFIX}/run")
file(MAKE_DIRECTORY "${run}")
file(GLOB samples "${PREFIX}/share/doc/quorvane/examples/*.*")
file(COPY ${samples} DESTINATION "${run}")
file(RENAME "${run}/t-mail.log" "${run}/station.log")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C "${PREFIX}/bin/quorvane" station.log /d=15.03
                WORKING_DIRECTORY "${run}" INPUT_FILE /dev/null OUTPUT_VARIABLE out RESULT_VARIABLE status)
if(NOT status EQUAL 31)
  message(FATAL_ERROR "the installed program ended with ${status}:\n${out}")
endif()
if(NOT out MATCHES "InFile!!!: station.log")
  message(FATAL_ERROR "the installed program did not read the log it was given:\n${out}")
endif()
file(READ "${run}/logdata.mlx" report)
# The title names the analysed day; the signature ends the file.
string(FIND "${report}" " 15.03 " title)
string(FIND "${report}" "T-Mail log`s analyzer V 4.02a" signature)
if(title EQUAL -1 OR signature EQUAL -1)
  message(FATAL_ERROR "logdata.mlx of the sample run lacks its title or its signature")
endif()

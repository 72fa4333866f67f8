# The Windows package: quorvane-<version>-win64.zip holds the stripped
# program, the sample configuration and log, NIGHTLY.BAT, the manual as one
# text file and the licence, all in one directory that a sysop unpacks and
# runs from. The text files get CR LF line ends; the manual is UTF-8 with a
# byte-order mark so that Notepad shows it right.

# A Release build keeps its debug information beside the program
# (quorvane.exe.debug, found by the debugger through the link in the
# program); the package gets the program stripped.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  string(APPEND CMAKE_CXX_FLAGS_RELEASE " -g")
  add_custom_command(TARGET quorvane POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:quorvane> $<TARGET_FILE:quorvane>.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-debug --add-gnu-debuglink=$<TARGET_FILE:quorvane>.debug $<TARGET_FILE:quorvane>
    WORKING_DIRECTORY $<TARGET_FILE_DIR:quorvane>
    COMMENT "Debug information of quorvane.exe into quorvane.exe.debug")
endif()

set(windows_dir ${CMAKE_BINARY_DIR}/windows)
set(windows_texts)
# source | name in the package | UTF-8 byte-order mark
foreach(entry "doc/manual.md|MANUAL.TXT|ON" "LICENSE|LICENSE.TXT|OFF" "packaging/windows/NIGHTLY.BAT|NIGHTLY.BAT|OFF"
              "examples/quorvane.cfg|quorvane.cfg|OFF" "examples/max.log|max.log|OFF")
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 source)
  list(GET entry 1 name)
  list(GET entry 2 bom)
  add_custom_command(OUTPUT ${windows_dir}/${name}
    COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/${source} -DOUT=${windows_dir}/${name} -DBOM=${bom}
            -P ${CMAKE_SOURCE_DIR}/packaging/windows_text.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/${source} ${CMAKE_SOURCE_DIR}/packaging/windows_text.cmake)
  list(APPEND windows_texts ${windows_dir}/${name})
endforeach()
add_custom_target(windows_texts ALL DEPENDS ${windows_texts})

install(TARGETS quorvane RUNTIME DESTINATION .)
# The sample log keeps its bytes: it is the mailer's CR LF text already.
install(FILES ${windows_texts} ${CMAKE_SOURCE_DIR}/examples/t-mail.log DESTINATION .)

# Runs inside CPack on the staged tree before each package is built. A Debian
# package wants its manual page and changelog compressed with gzip -9n, a
# copyright file (which holds the licence) beside its documentation and its
# program stripped of the compiler's notes as well; the plain archive keeps
# the tree exactly as `cmake --install` makes it.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(docdir "${root}/${CPACK_QUORVANE_DOCDIR}")
file(COPY ${CPACK_QUORVANE_DEBIAN_DOCS} DESTINATION "${docdir}")
# The copyright file carries the licence; Debian wants no second copy.
file(REMOVE "${docdir}/LICENSE")
# CPack's strip leaves the .comment and .note sections, which Debian's own
# packaging tools remove too.
execute_process(COMMAND "${CPACK_QUORVANE_STRIP}" --remove-section=.comment --remove-section=.note
                        "${root}/${CPACK_QUORVANE_BINDIR}/quorvane" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "strip of the packaged program failed")
endif()
foreach(file "${root}/${CPACK_QUORVANE_MANDIR}/man1/quorvane.1" "${docdir}/changelog")
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${file} failed")
  endif()
endforeach()

# Runs inside CPack on the staged tree before each package is built. A Debian
# package wants its manual page and changelog compressed with gzip -9n and a
# copyright file beside its documentation; the plain archive keeps the tree
# exactly as `cmake --install` makes it.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(docdir "${root}/${CPACK_QUORVANE_DOCDIR}")
file(COPY ${CPACK_QUORVANE_DEBIAN_DOCS} DESTINATION "${docdir}")
foreach(file "${root}/${CPACK_QUORVANE_MANDIR}/man1/quorvane.1" "${docdir}/changelog")
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${file} failed")
  endif()
endforeach()

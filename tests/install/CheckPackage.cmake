# Builds the Debian package as `make deb` does and checks it: the files an
# installation holds, the dependencies dpkg-shlibdeps found, and no error
# from lintian where lintian is installed (its warnings are printed).
# Skipped where dpkg-shlibdeps (Debian package dpkg-dev) is not installed.
# Run as: cmake -DBUILD_DIR=... -DOUT=... -DLIBDIR=... -DCPACK=... -P CheckPackage.cmake
include(${CMAKE_CURRENT_LIST_DIR}/InstallChecks.cmake)

find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT DPKG_SHLIBDEPS)
  message("SKIPPED: dpkg-shlibdeps is not installed (Debian package dpkg-dev)")
  return()
endif()

file(REMOVE_RECURSE ${OUT})
run(${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${OUT})
file(GLOB package ${OUT}/*.deb)
list(LENGTH package count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package in ${OUT}, found: ${package}")
endif()

run(dpkg-deb -x ${package} ${OUT}/root)
check_installed_files(${OUT}/root/usr)
run(dpkg-deb -f ${package} Depends)
if(NOT run_output MATCHES "libqt6widgets6" OR NOT run_output MATCHES "libc6")
  message(FATAL_ERROR "dependencies not found by dpkg-shlibdeps: ${run_output}")
endif()

find_program(LINTIAN lintian)
if(LINTIAN)
  execute_process(COMMAND ${LINTIAN} --fail-on error ${package} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  message("lintian:\n${out}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lintian reports errors")
  endif()
endif()

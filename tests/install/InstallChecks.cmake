# What the installation check and the package check share: running a
# command, and the files an installation holds below its prefix.
set(APP_ID com.zeb.Notavell2ColorDesigner)

# Runs a command; fails with its output unless it succeeds. Its standard
# output is left in run_output.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

# Every file in its place below ROOT, the programs and their libraries
# without debug information or symbol table, and no library the installed
# designer cannot find.
function(check_installed_files root)
  set(binaries
    bin/notavell2-designer
    bin/notavell2-themes
    ${LIBDIR}/libnotavell2_core.so
    ${LIBDIR}/libnotavell2_widgets.so)
  foreach(file ${binaries}
      share/applications/${APP_ID}.desktop
      share/icons/hicolor/scalable/apps/${APP_ID}.svg
      share/metainfo/${APP_ID}.metainfo.xml
      share/man/man1/notavell2-designer.1.gz
      share/man/man1/notavell2-themes.1.gz
      share/doc/notavell2-color-designer/copyright
      share/doc/notavell2-color-designer/changelog.gz)
    if(NOT EXISTS ${root}/${file})
      message(FATAL_ERROR "not installed: ${file}")
    endif()
  endforeach()
  foreach(file ${binaries})
    run(readelf --sections --wide ${root}/${file})
    if(run_output MATCHES "\\.debug_|\\.symtab")
      message(FATAL_ERROR "not stripped: ${file}")
    endif()
  endforeach()
  run(ldd ${root}/bin/notavell2-designer)
  if(run_output MATCHES "not found")
    message(FATAL_ERROR "the installed designer does not find its libraries:\n${run_output}")
  endif()
endfunction()

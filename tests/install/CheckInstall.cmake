# Installs the build into a scratch prefix and checks what a desktop gets:
# every file in its place, the desktop entry and the AppStream metainfo
# accepted by the freedesktop validators, and a manual page that describes
# every command the tool offers.
# Run as: cmake -DBUILD_DIR=... -DPREFIX=... -P CheckInstall.cmake
set(APP_ID com.zeb.Notavell2ColorDesigner)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${PREFIX})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX})

foreach(file
    bin/notavell2-designer
    bin/notavell2-themes
    share/applications/${APP_ID}.desktop
    share/icons/hicolor/scalable/apps/${APP_ID}.svg
    share/metainfo/${APP_ID}.metainfo.xml
    share/man/man1/notavell2-themes.1)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(APPSTREAMCLI appstreamcli REQUIRED)
run(${DESKTOP_FILE_VALIDATE} ${PREFIX}/share/applications/${APP_ID}.desktop)
if(run_output)
  message(FATAL_ERROR "desktop-file-validate: ${run_output}")
endif()
run(${APPSTREAMCLI} validate --no-net ${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml)

# The tool's own list of commands: "  NAME ARGUMENTS" lines of --help.
run(${PREFIX}/bin/notavell2-themes --help)
file(READ ${PREFIX}/share/man/man1/notavell2-themes.1 manual)
string(REGEX MATCHALL "\n  [a-z]+" commands "${run_output}")
if(NOT commands)
  message(FATAL_ERROR "no commands in --help:\n${run_output}")
endif()
foreach(command ${commands})
  string(STRIP "${command}" command)
  if(NOT manual MATCHES "\n\\.BI? ${command}[ \n]")
    message(FATAL_ERROR "the manual page does not describe the command ${command}")
  endif()
endforeach()

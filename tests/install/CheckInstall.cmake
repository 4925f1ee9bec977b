# Installs the build into a scratch prefix and checks what a desktop gets:
# every file in its place, programs and libraries without debug information
# that still find their libraries, the desktop entry and the AppStream
# metainfo accepted by the freedesktop validators, and a manual page that
# describes every command and option the tool's --help lists.
# Run as: cmake -DBUILD_DIR=... -DPREFIX=... -DLIBDIR=... -P CheckInstall.cmake
include(${CMAKE_CURRENT_LIST_DIR}/InstallChecks.cmake)

file(REMOVE_RECURSE ${PREFIX})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX})

check_installed_files(${PREFIX})

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(APPSTREAMCLI appstreamcli REQUIRED)
run(${DESKTOP_FILE_VALIDATE} ${PREFIX}/share/applications/${APP_ID}.desktop)
if(run_output)
  message(FATAL_ERROR "desktop-file-validate: ${run_output}")
endif()
run(${APPSTREAMCLI} validate --no-net ${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml)

# The installed tool runs from its place (its libraries found beside it) and
# lists its commands: "  NAME ARGUMENTS" lines, options in the arguments.
run(${PREFIX}/bin/notavell2-themes --help)
set(help "${run_output}")
run(gzip -dc ${PREFIX}/share/man/man1/notavell2-themes.1.gz)
set(manual "${run_output}")

# The manual writes a dash of an option as "\-".
function(check_options text where)
  string(REGEX MATCHALL "--?[a-z]+" options "${text}")
  foreach(option ${options})
    string(REPLACE "-" "\\-" written "${option}")
    string(FIND "${where}" "${written}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the manual page does not describe the option ${option} (${text})")
    endif()
  endforeach()
endfunction()

string(REGEX MATCHALL "\n  [a-z]+[^\n]*" commands "${help}")
if(NOT commands)
  message(FATAL_ERROR "no commands in --help:\n${help}")
endif()
foreach(line ${commands})
  string(STRIP "${line}" line)
  string(REGEX REPLACE " .*" "" command "${line}")
  string(REGEX REPLACE "^[a-z]+ ?" "" arguments "${line}")
  # The command's entry: from its heading up to the next entry or section.
  string(REGEX MATCH "\n\\.BI? ${command}[ \n].*" entry "${manual}")
  if(NOT entry)
    message(FATAL_ERROR "the manual page does not describe the command ${command}")
  endif()
  string(SUBSTRING "${entry}" 1 -1 entry)
  string(REGEX REPLACE "\n\\.(TP|SH).*" "" entry "${entry}")
  check_options("${arguments}" "${entry}")
endforeach()
# The options of the tool itself, from the usage lines.
string(REGEX MATCHALL "notavell2-themes [^\n]*" usage "${help}")
string(REPLACE "notavell2-themes" "" usage "${usage}")
check_options("${usage}" "${manual}")

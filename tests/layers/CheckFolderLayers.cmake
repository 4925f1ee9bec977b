# The layering of the source folders: the repository's own folders hold to
# it, and tools/folder-layers.sh refuses a small tree with each fault it is
# there to catch.
# Run as: cmake -DSOURCE_DIR=... -DWORK_DIR=... -DFOLDERS="store model ..." -P CheckFolderLayers.cmake
set(tool ${SOURCE_DIR}/tools/folder-layers.sh)
separate_arguments(FOLDERS)

execute_process(COMMAND sh ${tool} ${SOURCE_DIR} ${FOLDERS} RESULT_VARIABLE status OUTPUT_VARIABLE out)
message("${out}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the source folders do not keep to their layers (status ${status})")
endif()

# low < high < top: a circle between low and high, an include of a higher
# folder from top's level below, and an include that climbs out.
file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${WORK_DIR}/low/Low.h "#include \"high/High.h\"\n")
file(WRITE ${WORK_DIR}/high/High.h "#include \"low/Low.h\"\n#include <QtCore/qglobal.h>\n")
file(WRITE ${WORK_DIR}/high/sub/High.cpp "#include \"top/Top.h\"\n#include \"../../top/Top.h\"\n#include \"High.moc\"\n")
file(WRITE ${WORK_DIR}/top/Top.h "#include \"low/Low.h\"\n#include \"high/High.h\"\n")
execute_process(COMMAND sh ${tool} ${WORK_DIR} low high top RESULT_VARIABLE status OUTPUT_VARIABLE out)
set(expected
  "  low:       high"
  "  top:       low high"
  "circle: low and high include each other"
  "wrong way: low/Low.h includes \"high/High.h\", but high is above low"
  "wrong way: high/sub/High.cpp includes \"top/Top.h\", but top is above high"
  "refused: high/sub/High.cpp includes \"../../top/Top.h\", outside the include path")
foreach(line ${expected})
  string(FIND "${out}" "${line}\n" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "missing \"${line}\" in:\n${out}")
  endif()
endforeach()
if(NOT status EQUAL 1)
  message(FATAL_ERROR "a tree with wrong-way includes passed (status ${status}):\n${out}")
endif()

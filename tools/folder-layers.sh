#!/bin/sh
# Prints which source folder includes which, and fails when folders include
# each other or a folder includes one above it.
#
#   tools/folder-layers.sh SOURCE_ROOT FOLDER...
#
# The FOLDERs are the layers from the bottom up: a folder may include its own
# headers and those of the folders named before it. Includes are read as
# "folder/File.h" from every .h and .cpp file under each folder, its
# subfolders counting as the folder; an include climbing out with "../" is
# refused too. Exit status 0 when the layering holds, 1 when it does not,
# 2 for bad arguments.
set -eu

if [ $# -lt 2 ] || [ ! -d "$1" ]; then
    echo "usage: $0 SOURCE_ROOT FOLDER..." >&2
    exit 2
fi
root=$1
shift
layers=$*

cd "$root"
for folder in $layers; do
    [ -d "$folder" ] || continue
    # "file:#include "target"" for every quoted include of the folder's sources.
    grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' --include='*.h' --include='*.cpp' "$folder" || true
done | awk -v layers="$layers" '
BEGIN {
    count = split(layers, order, " ")
    for (i = 1; i <= count; ++i)
        rank[order[i]] = i
    failed = 0
}
{
    file = $0
    sub(/:.*/, "", file)
    target = $0
    sub(/^[^"]*"/, "", target)
    sub(/".*/, "", target)
    split(file, part, "/")
    from = part[1]
    if (target ~ /^\.\.?\//) {
        printf "refused: %s includes \"%s\", outside the include path\n", file, target
        failed = 1
        next
    }
    # Files of the folder itself (moc output, generated forms) name no folder.
    if (index(target, "/") == 0)
        next
    to = target
    sub(/\/.*/, "", to)
    if (to == from)
        next
    if (!(to in rank)) {
        # Not a folder of ours (a library header such as "QtCore/qglobal.h").
        if (system("test -d \"" to "\"") == 0) {
            printf "refused: %s includes \"%s\", and %s is no layer\n", file, target, to
            failed = 1
        }
        next
    }
    edge[from, to] = 1
    if (!((from, to) in example))
        example[from, to] = file " includes \"" target "\""
}
END {
    print "Folder layers, bottom up, each with the folders it includes:"
    for (i = 1; i <= count; ++i) {
        if (system("test -d \"" order[i] "\"") != 0)
            continue
        line = ""
        for (j = 1; j <= count; ++j)
            if ((order[i], order[j]) in edge)
                line = line " " order[j]
        printf "  %-10s%s\n", order[i] ":", (line == "" ? " (none)" : line)
    }
    # Folders that reach each other through includes form a circle.
    for (i = 1; i <= count; ++i)
        for (j = 1; j <= count; ++j)
            reach[i, j] = ((order[i], order[j]) in edge)
    for (k = 1; k <= count; ++k)
        for (i = 1; i <= count; ++i)
            for (j = 1; j <= count; ++j)
                if (reach[i, k] && reach[k, j])
                    reach[i, j] = 1
    for (i = 1; i <= count; ++i)
        for (j = i + 1; j <= count; ++j)
            if (reach[i, j] && reach[j, i]) {
                printf "circle: %s and %s include each other\n", order[i], order[j]
                failed = 1
            }
    for (i = 1; i <= count; ++i)
        for (j = i + 1; j <= count; ++j)
            if ((order[i], order[j]) in edge) {
                printf "wrong way: %s, but %s is above %s\n", example[order[i], order[j]], order[j], order[i]
                failed = 1
            }
    exit failed
}'

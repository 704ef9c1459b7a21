#!/usr/bin/env bash
# Fails, naming the file and line, on an #include in src/ that points up: every folder lies in a
# layer and includes only its own folder, the folders of the layers below and, inside its own
# layer, the folders the table names. The layers, from the bottom:
#
#   0  the core (C++ and POSIX, no Qt): model link protocol camera platform settings files/core
#      lut/core dialogs/core; its folders include each other
#   1  beside the core, without Qt Widgets: pages (page binding and rules), resources (dialog
#      templates as data), settings/qt (the saved settings on QSettings), link/qt (the serial
#      devices present, through Qt Serial Port)
#   2  what every window uses: ui/qt, and resources/qt (the template builder) that ui/qt uses
#   3  the windows: dialogs, files/qt, lut/qt, pages/qt; files/qt may include lut/qt (a LUT file
#      fills the LUT editors), no other edge among them
#   4  the programs: app/qt, which assembles the window tool, and camctl, the headless client,
#      which includes nothing above layer 1
#
# Usage: scripts/check-layers.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

declare -A layer=(
    [model]=0 [link]=0 [protocol]=0 [camera]=0 [platform]=0 [settings]=0 [files/core]=0
    [lut/core]=0 [dialogs/core]=0
    [pages]=1 [resources]=1 [settings/qt]=1 [link/qt]=1
    [resources/qt]=2 [ui/qt]=2
    [dialogs]=3 [files/qt]=3 [lut/qt]=3 [pages/qt]=3
    [app/qt]=4 [camctl]=4
)
# The folders of its own layer a folder may include besides itself.
declare -A beside=(
    [ui/qt]="resources/qt"
    [files/qt]="lut/qt"
)
# The highest layer a folder may include, where that is below its own.
declare -A ceiling=([camctl]=1)

# The folder of a path below src/: two levels where the table has them, else one.
folder_of() {
    local rest=${1#*/}
    local two=${1%%/*}/${rest%%/*}
    if [[ -n ${layer[$two]+set} ]]; then
        folder=$two
    else
        folder=${1%%/*}
    fi
}

allowed() {
    local from=$1 to=$2
    if [[ -n ${ceiling[$from]+set} ]]; then
        ((layer[$to] <= ceiling[$from]))
    elif ((layer[$to] != layer[$from])); then
        ((layer[$to] < layer[$from]))
    else
        ((layer[$from] == 0)) || [[ " ${beside[$from]:-} " == *" $to "* ]]
    fi
}

status=0
count=0
while IFS= read -r file; do
    folder_of "${file#src/}"
    from=$folder
    if [[ -z ${layer[$from]+set} ]]; then
        echo "$file: folder $from is in no layer; give it one in scripts/check-layers.sh" >&2
        status=1
        continue
    fi
    count=$((count + 1))
    while IFS=: read -r line included; do
        # Includes without a folder are the file's neighbours or generated headers.
        [[ $included == */* ]] || continue
        folder_of "$included"
        to=$folder
        if [[ -z ${layer[$to]+set} || $to == "$from" ]] || allowed "$from" "$to"; then
            continue
        fi
        echo "$file:$line: $from (layer ${layer[$from]}) includes $included" \
             "(layer ${layer[$to]})" >&2
        status=1
    done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
             sed -E 's/^([0-9]+):[^"]*"([^"]*)".*/\1:\2/')
done < <(find src -type f \( -name '*.cpp' -o -name '*.h' \) | sort)

if ((status != 0)); then
    echo "Includes point down only: move the code down, or reach the higher layer through an" \
         "interface that the lower one declares." >&2
    exit 1
fi
echo "$count files of src/ include only what lies below them"

#!/usr/bin/env bash
# Fails, naming the files, when a C++ file of the project is not formatted by its .clang-format.
# Usage: scripts/check-format.sh [SOURCE_DIR]   (format them with: clang-format -i FILE...)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
cf=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$cf" ]; then
    echo "clang-format 14 is not installed (scripts/deps.sh installs it)" >&2
    exit 1
fi
mapfile -t files < <(find . \( -path './build*' -o -path './.*' \) -prune -o \
                          -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort)
if ! out=$("$cf" --dry-run --Werror "${files[@]}" 2>&1); then
    grep -o '^[^:]*\.\(cpp\|h\):' <<<"$out" | sort -u | sed 's/:$/: not formatted/' >&2
    echo "Format them with clang-format -i ($("$cf" --version))." >&2
    exit 1
fi
echo "${#files[@]} files formatted as .clang-format asks"

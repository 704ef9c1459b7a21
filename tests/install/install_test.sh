#!/usr/bin/env bash
# Installs the build into a temporary prefix with `cmake --install` and runs what was installed
# from there: the command-line tools, the simulated camera on a pseudo-terminal, the substitute
# Camera Link library from its own folder, and the files a desktop and man(1) look for.
# Usage: install_test.sh BUILD_DIR VERSION GUI(ON|OFF)
set -euo pipefail
build=$1 version=$2 gui=$3

root=$(mktemp -d)
sim_pid=
cleanup() {
    [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null && wait "$sim_pid" 2>/dev/null
    rm -rf "$root"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$root/prefix
cmake --install "$build" --prefix "$prefix" >"$root/install.log" || {
    cat "$root/install.log"
    fail "cmake --install"
}
export XDG_CONFIG_HOME=$root/config  # tx-camctl reads the saved settings; never the user's

expect_file() { [ -f "$prefix/$1" ] || fail "$1 is not installed"; }
expect_file bin/tx-camctl
expect_file bin/tx-camsim
for lib in libclallserial.so libclserial.so clsersim.so; do
    expect_file "lib/tx-control-tool/cameralink/$lib"
done
pages=(tx-camctl tx-camsim)
[ "$gui" = ON ] && pages+=(tx-control-tool)
for page in "${pages[@]}"; do
    expect_file "share/man/man1/$page.1.gz"
    gzip -dc "$prefix/share/man/man1/$page.1.gz" | grep -q "^\.TH .* \"$page $version\"" ||
        fail "$page.1 does not carry version $version"
done
# The documentation folder: the copyright, and the changelog whose latest entry is this version.
doc=share/doc/tx-control-tool
expect_file "$doc/copyright"
grep -qx 'License: Expat' "$prefix/$doc/copyright" || fail "the copyright names no licence"
expect_file "$doc/changelog.gz"
latest=$(gzip -dc "$prefix/$doc/changelog.gz" | sed -n 1p)
[[ "$latest" == "tx-control-tool ($version) "* ]] || fail "the changelog's latest entry is $latest"
if [ "$gui" = ON ]; then
    expect_file bin/tx-control-tool
    metainfo=share/metainfo/example.quorvel.tx_control_tool.metainfo.xml
    expect_file "$metainfo"
    grep -q "<release version=\"$version\"" "$prefix/$metainfo" ||
        fail "the AppStream metadata has no release $version"
    grep -q '<launchable type="desktop-id">tx-control-tool.desktop</launchable>' \
        "$prefix/$metainfo" || fail "the AppStream metadata does not launch the desktop entry"
    expect_file share/applications/tx-control-tool.desktop
    grep -qx 'Name=TX-7340 Control Tool' "$prefix/share/applications/tx-control-tool.desktop" ||
        fail "the desktop entry does not name the tool"
    expect_file share/icons/hicolor/scalable/apps/tx-control-tool.svg
    expect_file share/icons/hicolor/48x48/apps/tx-control-tool.png
    expect_file share/icons/hicolor/256x256/apps/tx-control-tool.png
fi
# Nothing of the test build (the broken test libraries) goes out.
[ -z "$(find "$prefix" -path '*testlibs*')" ] || fail "test libraries were installed"

# The installed tools run from the prefix.
"$prefix/bin/tx-camctl" --help | grep -q '^usage: tx-camctl' || fail "tx-camctl --help"
[ "$("$prefix/bin/tx-camctl" --version)" = "tx-camctl $version" ] || fail "tx-camctl --version"
[ "$("$prefix/bin/tx-camsim" --version)" = "tx-camsim $version" ] || fail "tx-camsim --version"

# The installed simulator serves a camera that the installed client identifies.
"$prefix/bin/tx-camsim" --model TX-3860M-NRLX --link "$root/camera" >"$root/camsim.out" &
sim_pid=$!
for _ in $(seq 200); do [ -s "$root/camsim.out" ] && break; sleep 0.05; done
[ -s "$root/camsim.out" ] || fail "tx-camsim printed no device path"
out=$("$prefix/bin/tx-camctl" --device "$root/camera" identify) || fail "identify over the pty"
[ "$out" = "TX-3860M-NRLX 0 monochrome" ] || fail "identify over the pty said \"$out\""

# The substitute ver.1.1 library, found only where CLSERIALPATH points.
out=$(CLSERIALPATH=$prefix/lib/tx-control-tool/cameralink TXCAMSIM_PORTS=TX-7340C-NRLX \
      "$prefix/bin/tx-camctl" --mode 3 --index 0 identify) || fail "identify through the library"
[ "$out" = "TX-7340C-NRLX 3 colour" ] || fail "identify through the library said \"$out\""
echo "installed and ran from $prefix"

#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh) and checks it installed, as a user meets it.
# Needs root (as CI runs) or sudo; the package is removed again at the end, however it ends.
#  1. dpkg -i; `kelora --version` and `kelora --help` answer from PATH without a display.
#  2. The program, started by its desktop entry's Exec line offscreen with a temporary HOME,
#     makes the user's data folder and database under that HOME; it is stopped once it has.
#  3. tests/installed saves a user, a food and an intake there through the program's own
#     start-up and reads them back in a second start.
#  4. dpkg --verify finds every installed file as shipped, and nothing else lies in
#     /usr/share/kelora: the program wrote nothing under /usr.
#  5. dpkg -r removes the program and its shipped files; the user's data stays.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KELORA_BUILD_DIR:-$root/build}
sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
fail() {
    echo "test-package: $*" >&2
    exit 1
}

"$root/scripts/package.sh"
deb=$(ls "${KELORA_PACKAGE_BUILD_DIR:-$root/build-package}"/kelora_*.deb)
# The check of step 3 is built with the other tests.
cmake -S "$root" -B "$build" -G Ninja ${KELORA_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j2 --target tst_installed

home=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    $sudo_cmd dpkg -r kelora >/dev/null 2>&1 || true
    rm -rf "$home"
}
trap cleanup EXIT

echo "== 1. install"
$sudo_cmd dpkg -i "$deb"
program=$(command -v kelora) || fail "kelora is not on PATH after installing"
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY kelora --version)" = "kelora 1.3.0" ] ||
    fail "kelora --version says something else"
env -u DISPLAY -u WAYLAND_DISPLAY kelora --help | grep -q 'XDG_DATA_HOME' ||
    fail "kelora --help does not say where the data lives"

echo "== 2. first start from the desktop entry"
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/kelora.desktop)
database="$home/.local/share/kelora/Data/kelora.db"
env -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=offscreen $exec_line >"$home/start.log" 2>&1 &
pid=$!
for _ in $(seq 300); do
    [ -f "$database" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended at once: $(cat "$home/start.log")"
    sleep 0.1
done
[ -f "$database" ] || fail "no database under the temporary HOME after 30 s"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended: $(cat "$home/start.log")"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
ls -la "$home/.local/share/kelora" "$home/.local/share/kelora/Data"

echo "== 3. a user, a food and an intake saved and read back"
env -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=offscreen \
    KELORA_INSTALLED_BINARY_DIR="$(dirname "$program")" "$build/tests/installed/tst_installed"

echo "== 4. nothing written under /usr"
$sudo_cmd dpkg --verify kelora || fail "installed files were changed"
listed=$(dpkg -L kelora | grep '^/usr/share/kelora' | sort)
found=$(find /usr/share/kelora | sort)
[ "$listed" = "$found" ] || fail "files not from the package in /usr/share/kelora: $(comm -13 <(echo "$listed") <(echo "$found"))"

echo "== 5. removal"
$sudo_cmd dpkg -r kelora
[ ! -e /usr/bin/kelora ] && [ ! -e /usr/share/kelora ] || fail "files left after removal"
[ -f "$database" ] || fail "the user's database went with the package"
echo "The package installs, starts, keeps a user's data under HOME and removes cleanly."

#!/usr/bin/env bash
# Builds the Debian package kelora_VERSION_ARCH.deb: a stripped Release build in build-package
# (without the tests), the shipped food database made by the data tool, and CPack's DEB
# generator. Then the package's files are checked as Debian checks them: desktop-file-validate
# on the menu entry, appstreamcli validate on the metainfo, lintian on the package (any error
# fails). The package's path is the last line printed.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KELORA_PACKAGE_BUILD_DIR:-$root/build-package}

source "$root/scripts/ensure-packages.sh"
ensure_packages cmake ninja-build g++ qt6-base-dev libqt6opengl6-dev qt6-charts-dev \
    libqt6sql6-sqlite qt6-svg-dev libsqlite3-dev zlib1g-dev libicu-dev \
    dpkg-dev file binutils lintian desktop-file-utils appstream

# Debian's hardening flags (stack protector, fortified functions, read-only relocations bound
# at start-up, position-independent executables), as a Debian build would set them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELORA_BUILD_TESTS=OFF \
    -DKELORA_PACKAGE=ON -DKELORA_WERROR=ON \
    "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)" ${KELORA_CMAKE_ARGS:-}
cmake --build "$build" -j2
rm -f "$build"/kelora_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/kelora_*.deb)

echo "== desktop-file-validate"
desktop-file-validate "$root/resources/desktop/kelora.desktop"
echo "== appstreamcli validate"
appstreamcli validate --no-net "$root/resources/desktop/example.kelora.Kelora.metainfo.xml"
echo "== lintian"
lintian --fail-on error --info "$deb"
echo "== package"
dpkg-deb --field "$deb"
echo "$deb"

#!/usr/bin/env bash
# Builds the Debian packages (CPack) and checks them: the desktop entry, the
# AppStream metainfo, lintian, versions that agree, and the programs run from
# the packages unpacked into a temporary root, with Qt from the system.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
rm -rf build/packages
cmake --build build --target package >/dev/null
debs=(build/packages/*.deb)
echo "packages: ${debs[*]}"

root=$(mktemp -d)
sim=
cleanup() {
    [ -z "$sim" ] || kill "$sim" 2>/dev/null || true
    rm -rf "$root"
}
trap cleanup EXIT
for deb in "${debs[@]}"; do
    dpkg -x "$deb" "$root"
done

desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
# Not uploaded to Debian: there is no bug asking for the package to close.
lintian --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs "${debs[@]}"
echo "lintian: no errors, no warnings"

fail() { echo "FAIL: $*" >&2; exit 1; }

# One version everywhere: the programs, the packages, the Debian changelog
# and the newest release of the metainfo.
version=$("$root/usr/bin/vireo-cli" --version | sed 's/^vireo-cli //')
for program in vireo-configurator vireo-cli vireo-reader-sim; do
    [ "$("$root/usr/bin/$program" --version)" = "$program $version" ] \
        || fail "$program --version does not say $version"
done
for deb in "${debs[@]}"; do
    [ "$(dpkg-deb -f "$deb" Version)" = "$version-1" ] || fail "$deb is not version $version-1"
done
[ "$(dpkg-parsechangelog -l packaging/debian/changelog -S Version)" = "$version-1" ] \
    || fail "packaging/debian/changelog does not begin with $version-1"
grep -o '<release version="[^"]*"' "$root"/usr/share/metainfo/*.metainfo.xml | head -n 1 \
    | grep -qx "<release version=\"$version\"" || fail "the metainfo's newest release is not $version"
echo "version $version everywhere"

# vireo-cli from the package: the preview, in the reader's code page.
"$root/usr/bin/vireo-cli" eval --format '%02X-%02X\r\n' --args 'b0 b1' --no-card 'Нет\r\n' \
    --data '11 22 33 44 55 66 77 88' > "$root/eval.out"
cmp "$root/eval.out" <(printf '11-22\r\n\xcd\xe5\xf2\r\n') || fail "vireo-cli eval printed something else"

# ... and talking to the packaged simulated reader.
coproc SIM { exec "$root/usr/bin/vireo-reader-sim" --stdin-quit; }
sim=$SIM_PID
read -r -t 10 port <&"${SIM[0]}" || fail "vireo-reader-sim gave no port"
timeout 60 "$root/usr/bin/vireo-cli" read "$port" -o "$root/read.cfg" || fail "vireo-cli read failed"
grep -q '"wiegand"' "$root/read.cfg" || fail "vireo-cli read wrote no settings file"
# The English texts from the package, found beside the programs as installed.
"$root/usr/bin/vireo-cli" --lang en read "$root/no-such-port" 2> "$root/english.err" || true
grep -q '^Cannot open ' "$root/english.err" || fail "vireo-cli --lang en did not speak English"
echo "programs run from the packages"

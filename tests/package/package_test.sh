#!/bin/sh
# The install package as a player gets it: packed, unpacked, and used as the host's data folder.
# Usage: package_test.sh CPACK CPACK_CONFIG SANDBOX SCENARIO WORK_DIR
set -eu
cpack=$1 config=$2 sandbox=$3 scenario=$4 work=$5
fail() { echo "package test: FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/unpacked"
"$cpack" --config "$config" -B "$work/pack" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
set -- "$work"/pack/veltrace-*.zip
[ -f "$1" ] || fail "no veltrace-<version>.zip in $work/pack"
(cd "$work/unpacked" && cmake -E tar xf "$1")

# Exactly the host's layout, and nothing the sandbox would have to add.
(cd "$work/unpacked" && find . -type f | LC_ALL=C sort) >"$work/files.txt"
# The icons are the overlay's rows' (assets/overlay-icons.txt).
{
    cat <<'LIST'
./INSTALL.txt
./data/fonts/UAV-OSD-Sans-Mono.LICENSE.txt
./data/fonts/UAV-OSD-Sans-Mono.ttf
LIST
    sed 's|^|./data/Veltrace/|' "$(dirname "$0")/../../assets/overlay-icons.txt"
} | LC_ALL=C sort >"$work/expected.txt"
diff -u "$work/expected.txt" "$work/files.txt" || fail "the package holds other files than the install layout"

"$sandbox" play "$scenario" --data "$work/unpacked/data" --out "$work/from-package" >"$work/from-package.log" 2>&1 ||
    { cat "$work/from-package.log"; fail "the scenario did not play on the package's data folder"; }
for absent in "FAIL" "lacks" "had no Veltrace folder" "is not in"; do
    if grep -q -- "$absent" "$work/from-package.log"; then
        cat "$work/from-package.log"
        fail "the console says \"$absent\" with the package's data folder"
    fi
done
grep -q "Font Successfully Loaded." "$work/from-package.log" || { cat "$work/from-package.log"; fail "the font did not load"; }

# The same scenario on the sandbox's own data folder, drawn from the repository's assets: the same pixels,
# so the package's icons and font are the ones the golden frames check.
"$sandbox" play "$scenario" --out "$work/from-source" >"$work/from-source.log" 2>&1 ||
    { cat "$work/from-source.log"; fail "the scenario did not play"; }
found=0
for picture in "$work"/from-source/*.png; do
    [ -f "$picture" ] || continue
    found=1
    cmp -s "$picture" "$work/from-package/$(basename "$picture")" ||
        fail "$(basename "$picture") differs between the package's data folder and the repository's assets"
done
[ "$found" = 1 ] || fail "the scenario wrote no picture to compare"
echo "package test: $1 unpacks to the host's layout and draws as the repository's assets do"

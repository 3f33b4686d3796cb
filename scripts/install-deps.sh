#!/usr/bin/env bash
# Installs the Debian packages the build, the sandbox and the tests need, and only those that are
# missing, so a machine that already has everything never touches the network.
#   install-deps.sh           the Linux build, the sandbox, the tests (make demo, make build)
#   install-deps.sh windows   also the toolchain of veltrace.dll with the host's ABI, the formatter and the
#                             linter (make test, make package, make format, make lint)
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libimgui-dev libfmt-dev libstb-dev
  libosmesa6-dev libsdl2-dev libfreetype-dev libgif-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  # The layers check, the long evening's script and lint's reading of the compile database.
  python3
  xvfb xauth librsvg2-bin
  # Presses keys in the window under Xvfb (tests/unit/window_program_test.cpp).
  xdotool
)
if [ "${1:-}" = windows ]; then
  packages+=(
    # clang-cl, lld-link, llvm-lib/llvm-readobj/llvm-dlltool/llvm-undname (windows/README.md).
    clang-19 clang-tools-19 lld-19 llvm-19
    # Wine's UCRT-shaped C headers and runtime import libraries, and its DLLs.
    libwine-dev wine64
    # One formatter and one linter version for every machine (scripts/format-check.sh, scripts/lint.sh
    # through run-clang-tidy-19).
    clang-format-19 clang-tidy-19
    # The fuzzers' FuzzedDataProvider.h where clang-tidy 19 looks for it.
    libclang-rt-19-dev
  )
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg -s "$p" >/dev/null 2>&1 || ! dpkg -s "$p" 2>/dev/null | grep -q '^Status: install ok installed'; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  exit 0
fi

echo "installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"

# Entry points for people and CI. Every target first installs whatever Debian package is missing: the
# Linux build's (deps), and for the targets that build veltrace.dll also the Windows toolchain's
# (deps-windows: clang-cl, lld, LLVM's tools, Wine's headers, libraries and DLLs, clang-format-19, clang-tidy-19).
SHELL := /bin/bash
.DEFAULT_GOAL := help

TEST_PRESETS ?= default asan-ubsan tsan
SANDBOX := build/default/bin/veltrace-sandbox
OUT ?= out

# `make` alone lists the targets: the whole test run takes 21 to 30 minutes, so nothing starts it by accident.
.PHONY: help deps deps-windows demo test build test-windows test-windows-dll test-fuzz fuzz clean bench soak package \
  format format-check lint lint-changed wine-play
# .PHONY takes names, not patterns, and make skips pattern rules for phony names: the per-preset
# targets are static pattern rules over the presets' names.
PRESETS := default asan-ubsan tsan fuzz
CTEST_PRESETS := default asan-ubsan tsan
.PHONY: $(addprefix build-,$(PRESETS)) $(addprefix test-,$(CTEST_PRESETS))

help:
	@echo "make demo          build the plug-in and the sandbox, play scenarios/ into $(OUT)/ (about a minute)"
	@echo "make build         build the default preset"
	@echo "make test          every check: format, Windows, default, asan-ubsan, tsan, lint, fuzzers (21 to 30 min)"
	@echo "make test-default  the default preset's tests only (also test-asan-ubsan, test-tsan)"
	@echo "make test-windows  build veltrace.dll as Visual Studio does, check its exports and imports, run it under Wine"
	@echo "make package       the install package $(OUT)/veltrace-<version>.zip"
	@echo "make wine-play     play SCRIPT=... (default scenarios/match-win.vts) under Wine with the package's DLL and data/"
	@echo "make format        rewrite C++ files in the style of .clang-format (format-check only checks)"
	@echo "make lint          clang-tidy over every project source (make test runs it over the plug-in's)"
	@echo "make bench         frame-budget benchmarks;  make soak: long runs of the build players get;  make fuzz: long fuzz runs"
	@echo "make clean         remove build/ and $(OUT)/"

deps:
	@scripts/install-deps.sh

deps-windows:
	@scripts/install-deps.sh windows

$(addprefix build-,$(PRESETS)): build-%: deps
	cmake --preset $*
	cmake --build --preset $*

build: build-default

$(addprefix test-,$(CTEST_PRESETS)): test-%: build-%
	ctest --preset $*

test: deps-windows
	@$(MAKE) --no-print-directory format-check
	@$(MAKE) --no-print-directory test-windows
	@set -e; for p in $(TEST_PRESETS); do $(MAKE) --no-print-directory test-$$p; done
	@$(MAKE) --no-print-directory lint-changed
	@$(MAKE) --no-print-directory test-fuzz

# Every C++ file in the style of .clang-format: `make format` rewrites, `make format-check` (in `make test`)
# fails naming the files it would change.
format: deps-windows
	scripts/format-check.sh --fix

format-check: deps-windows
	scripts/format-check.sh

# clang-tidy (.clang-tidy): `make lint` over every project source; `make test` over the plug-in's sources and
# the files changed since the last release tag (scripts/lint.sh).
lint: deps-windows
	scripts/lint.sh --all

lint-changed: deps-windows
	scripts/lint.sh

# veltrace.dll built by clang-cl and lld-link against the host's pluginsdk.lib, read back and packed; then
# the sandbox host built for Windows the same way plays every scenario under Wine with that DLL
# (windows/README.md). Without ../shared/msvc-stl or ../shared/host-sdk it says in one line that it skips
# them and what to pass. test-windows-dll: the DLL's checks alone.
test-windows: deps-windows
	windows/check.sh

test-windows-dll: deps-windows
	windows/check.sh --dll

# Fuzzing (clang, libFuzzer): `make test` runs each fuzzer for FUZZ_SECONDS (two at a time); `make fuzz` runs them for
# FUZZ_LONG_SECONDS (e.g. `make fuzz FUZZ_LONG_SECONDS=7200`). Figures: build/fuzz/fuzz/last-run.txt.
FUZZ_SECONDS ?= 25
FUZZ_LONG_SECONDS ?= 1800

test-fuzz: build-fuzz
	fuzz/check_clang_objects.sh build/fuzz
	fuzz/run_fuzzers.sh build/fuzz $(FUZZ_SECONDS)

fuzz: build-fuzz
	fuzz/run_fuzzers.sh build/fuzz $(FUZZ_LONG_SECONDS)

# The demo wants pictures, not tests: only the plug-in and the sandbox program are built.
demo: deps
	cmake --preset default
	cmake --build --preset default --target veltrace-sandbox veltrace
	scripts/demo.sh $(SANDBOX) $(OUT)

# The install package in the host's folder layout (packaging/package.cmake): $(OUT)/veltrace-<version>.zip,
# with plugins/veltrace.dll from the windows-msvc-abi build and nothing else built (no tests, no sandbox).
package: deps-windows
	scripts/package.sh $(OUT)

# A script under Wine as a player has the plug-in: the package unpacked into $(OUT)/wine-player, the
# Windows sandbox built alone (scripts/wine-play.sh); pictures and summaries go to $(OUT)/wine.
SCRIPT ?= scenarios/match-win.vts
wine-play: deps-windows
	scripts/wine-play.sh $(SCRIPT) $(OUT)

# Frame-budget benchmarks on the default preset's build: each case beside its baseline, then the ratio
# table. The preset owns build/default, so it configures and builds it.
BENCH_PRESET := default
BENCH_DIR := build/$(BENCH_PRESET)
BENCH_FLAGS ?= --benchmark_min_time=0.2 --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true
bench: deps
	cmake --preset $(BENCH_PRESET)
	cmake --build --preset $(BENCH_PRESET) --target veltrace_bench
	$(BENCH_DIR)/bench/veltrace_bench $(BENCH_FLAGS)

# The configuration players get (the default preset: Release, no invariant checks). A million matches
# with a GUI frame after each; resident memory and time per match must stay flat. Then the long load and
# unload cycles (`make test` runs a short 400), and a long evening played by the sandbox program (`make
# test` plays 1,000 matches); then, where ../shared has what the DLL needs, the same evening by the
# veltrace.dll that `make package` zips, under Wine, against the Linux run.
SOAK_MATCHES ?= 1000000
SOAK_CYCLES ?= 10000
SOAK_EVENING_MATCHES ?= 100000
SOAK_EVENING_SECONDS ?= 840
soak: deps
	cmake --preset $(BENCH_PRESET)
	cmake --build --preset $(BENCH_PRESET) --target veltrace_soak veltrace_tests veltrace-sandbox veltrace
	$(BENCH_DIR)/bench/veltrace_soak $(SOAK_MATCHES)
	VELTRACE_CYCLES=$(SOAK_CYCLES) $(BENCH_DIR)/tests/veltrace_tests --gtest_filter='*Cycles*'
	VELTRACE_EVENING_MATCHES=$(SOAK_EVENING_MATCHES) VELTRACE_EVENING_SECONDS=$(SOAK_EVENING_SECONDS) \
	  ctest --test-dir $(BENCH_DIR) -R long_evening -V
	@$(MAKE) --no-print-directory deps-windows
	VELTRACE_EVENING_MATCHES=$(SOAK_EVENING_MATCHES) VELTRACE_EVENING_SECONDS=$(SOAK_EVENING_SECONDS) \
	  windows/check.sh -R wine_long_evening -V


clean:
	rm -rf build $(OUT)

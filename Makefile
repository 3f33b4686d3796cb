# Entry points for people and CI. Every target first installs whatever Debian package is missing.
SHELL := /bin/bash
.DEFAULT_GOAL := test

TEST_PRESETS ?= default asan-ubsan
SANDBOX := build/default/sandbox/app/veltrace-sandbox
OUT ?= out

.PHONY: deps demo test build build-% test-% test-fuzz fuzz clean

deps:
	@scripts/install-deps.sh

build-%: deps
	cmake --preset $*
	cmake --build --preset $*

build: build-default

test-%: build-%
	ctest --preset $*

test: deps
	@set -e; for p in $(TEST_PRESETS); do $(MAKE) --no-print-directory test-$$p; done
	@$(MAKE) --no-print-directory test-fuzz

# Fuzzing (clang, libFuzzer): `make test` runs each fuzzer for FUZZ_SECONDS; `make fuzz` runs them for
# FUZZ_LONG_SECONDS (e.g. `make fuzz FUZZ_LONG_SECONDS=7200`). Figures: build/fuzz/fuzz/last-run.txt.
FUZZ_SECONDS ?= 60
FUZZ_LONG_SECONDS ?= 1800

test-fuzz: build-fuzz
	fuzz/check_clang_objects.sh build/fuzz
	fuzz/run_fuzzers.sh build/fuzz $(FUZZ_SECONDS)

fuzz: build-fuzz
	fuzz/run_fuzzers.sh build/fuzz $(FUZZ_LONG_SECONDS)

demo: build-default
	scripts/demo.sh $(SANDBOX) $(OUT)

clean:
	rm -rf build $(OUT)

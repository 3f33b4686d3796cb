# Entry points for people and CI. Every target first installs whatever Debian package is missing.
SHELL := /bin/bash
.DEFAULT_GOAL := test

TEST_PRESETS ?= default asan-ubsan
SANDBOX := build/default/sandbox/app/veltrace-sandbox
OUT ?= out

.PHONY: deps demo test build build-% test-% clean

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

demo: build-default
	scripts/demo.sh $(SANDBOX) $(OUT)

clean:
	rm -rf build $(OUT)

# The two commands of the README. Both install what is missing first.
#
#   make run | test | package      build with the presets of CMakePresets.json
#   make test PRESET=ci            the same tests, with warnings as errors
PRESET ?= default
JOBS ?= $(shell nproc)

# The folder each configure preset builds in.
folder_default := build
folder_ci := build-ci
folder_sanitizers := build-asan
folder_benchmarks := build-quality
folder_package := build-package
BUILD := $(folder_$(PRESET))
ifeq ($(BUILD),)
$(error PRESET=$(PRESET) is not a preset of CMakePresets.json)
endif

.PHONY: all bootstrap configure build run test package clean

all: build

bootstrap:
	@scripts/bootstrap

configure: bootstrap
	@cmake --preset $(PRESET) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	$(BUILD)/src/depthgauge

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

# The Debian package, in build-package/.
package: bootstrap
	@cmake --preset package >/dev/null
	@cmake --build --preset package -j $(JOBS)
	@cpack --preset package

clean:
	rm -rf $(BUILD)

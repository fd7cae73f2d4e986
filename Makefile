# Every target does its own set-up: packages, configure, build.
JOBS ?= $(shell nproc)
PRESET ?= dev
BUILD_DIR := $(if $(filter asan,$(PRESET)),build-asan,$(if $(filter release,$(PRESET)),build-release,build))

.PHONY: setup configure build test test-asan play bench format screenshots clean

setup:
	@bash scripts/setup

configure: setup
	@test -f $(BUILD_DIR)/build.ninja || cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

test-asan:
	$(MAKE) test PRESET=asan

play: build
	bash scripts/play

bench: build
	bash scripts/bench

format:
	git ls-files "*.cpp" "*.h" | xargs -r clang-format -i

clean:
	rm -rf build build-asan build-release out

# Every target does its own set-up: packages, configure, build.
JOBS ?= $(shell nproc)
PRESET ?= dev
BUILD_DIR := $(if $(filter asan,$(PRESET)),build-asan,$(if $(filter release,$(PRESET)),build-release,build))
FUZZ_SECONDS ?= 60

.PHONY: setup configure build test test-asan fuzz play package bench format screenshots clean web play-web test-web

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

# Builds the libFuzzer targets (clang, build-fuzz/) and runs each for FUZZ_SECONDS.
fuzz: setup
	@test -f build-fuzz/build.ninja || cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/fuzz

play: build
	bash scripts/play

# The Debian package, build/tiffinora_<version>_<arch>.deb.
package: build
	cmake --build --preset $(PRESET) --target package

bench: build
	bash scripts/bench

# `make screenshots LANG=de` (any shipped language) pictures them in that language, into
# out/screens-de/; SCREENS_LANGUAGE=de does the same. LANG counts only when given on make's
# command line: the locale in the environment does not change the pictures.
SCREENS_LANGUAGE ?= $(if $(filter command line,$(origin LANG)),$(LANG),en)
screenshots: build
	bash scripts/screenshots --language $(SCREENS_LANGUAGE)

# The game for the browser, into out/web/ (scripts/web; the libraries are built once by
# scripts/web-deps into ~/.cache/tiffinora-web).
web:
	JOBS=$(if $(filter command line environment,$(origin JOBS)),$(JOBS),4) bash scripts/web

# Serves out/web/ beside the development server and prints the addresses to open.
play-web: web
	bash scripts/play-web

# Drives the web build in headless Chromium at a phone's size, by touch and by script.
test-web: web
	/usr/bin/python3 scripts/test-web

format:
	git ls-files "*.cpp" "*.h" | xargs -r clang-format -i

clean:
	rm -rf build build-asan build-release build-fuzz build-web out

# A thin front for the CMake presets. `make run` and `make test` install what is missing first.
JOBS ?= $(shell nproc)
export CCACHE_DIR ?= $(HOME)/.cache/ccache
# Tests need no display, sound device or network.
TEST_ENV = SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null

.PHONY: all deps configure build content run test sanitize bench lint format clean

all: build content

deps:
	@tools/deps/install

build/release/build.ninja: CMakeLists.txt CMakePresets.json
	@cmake --preset release >/dev/null

configure: deps build/release/build.ninja

build: configure
	@cmake --build --preset release -j $(JOBS)

content: build
	@if [ -x build/release/bin/bake ]; then build/release/bin/bake content build/release/content; fi

run: all
	@build/release/bin/rumblerun

test: all
	@$(TEST_ENV) ctest --preset release

sanitize: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)
	@build/sanitize/bin/bake content build/sanitize/content
	@$(TEST_ENV) ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitize/lsan.supp \
		ctest --preset sanitize

bench: all
	@for b in build/release/bin/bench_*; do $(TEST_ENV) $$b; done
	@$(TEST_ENV) tests/robust/run-monkey build/release/bin/playtest fresh 600 1 2 3 4 5 6 7 8 9 10
	@$(TEST_ENV) tests/robust/run-monkey build/release/bin/playtest rich 600 1 2 3 4 5 6 7 8 9 10
	@$(TEST_ENV) tests/robust/run-bad-keys build/release/bin/playtest
	@$(TEST_ENV) tests/robust/run-kill build/release/bin/playtest 100 $$(date +%s)
	@bench/window-figures build/release/bin/rumblerun build/release/bin/playtest

lint: configure
	@git ls-files 'src/*.cpp' 'tools/*.cpp' | xargs -P $(JOBS) -n 8 clang-tidy-19 -p build/release --quiet

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format-19 -i

clean:
	@rm -rf build

# A thin front for the CMake presets. `make run` and `make test` install what is missing first.
JOBS ?= $(shell nproc)
export CCACHE_DIR ?= $(HOME)/.cache/ccache
# Tests need no display, sound device or network.
TEST_ENV = SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
# The robust scripts' long forms, under the sanitizers after the tests: the monkey's seeds on a fresh save and on a
# rich one, and the sanitizers' settings (a report ends the program, so the script sees it fail).
ROBUST_SEEDS ?= 1 2 3 4 5 6 7 8 9 10
ROBUST_RICH_SEEDS ?= 11 12 13 14 15 16 17 18 19 20
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 LSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitize/lsan.supp
# The long plays' memory budget holds under the sanitizers only when freed memory is not held back to catch a use
# after its free: that quarantine alone grows the resident size by over 100 MiB across a hundred runs.
LONG_PLAY_ASAN = detect_leaks=1:abort_on_error=0:quarantine_size_mb=0:thread_local_quarantine_size_kb=0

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
	@$(SANITIZE_ENV) build/sanitize/bin/bake content build/sanitize/content
	@$(TEST_ENV) ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitize/lsan.supp \
		ctest --preset sanitize -j $(JOBS)
	@$(TEST_ENV) $(SANITIZE_ENV) tests/robust/run-monkey build/sanitize/bin/playtest fresh 600 $(ROBUST_SEEDS)
	@$(TEST_ENV) $(SANITIZE_ENV) tests/robust/run-monkey build/sanitize/bin/playtest rich 600 $(ROBUST_RICH_SEEDS)
	@$(TEST_ENV) $(SANITIZE_ENV) tests/robust/run-damaged-save build/sanitize/bin/playtest
	@$(TEST_ENV) $(SANITIZE_ENV) tests/robust/run-damaged-content build/sanitize/bin/rumblerun build/sanitize/content
	@$(TEST_ENV) $(SANITIZE_ENV) tests/robust/run-bad-keys build/sanitize/bin/playtest
	@$(TEST_ENV) $(SANITIZE_ENV) tests/robust/run-kill build/sanitize/bin/playtest 100 $$(date +%s)
	@$(TEST_ENV) $(SANITIZE_ENV) tests/robust/run-clock build/sanitize/bin/playtest 300
	@$(TEST_ENV) $(SANITIZE_ENV) ASAN_OPTIONS=$(LONG_PLAY_ASAN) bench/long-play build/sanitize/bin/playtest distance runs

# Each figure is printed beside its goal as it is measured, and all of them again in one table at the end, with the
# load average under which each was taken. The full run takes well over an hour; `make bench BENCH_MODE=short` is
# sized for CI (a quarter of an hour on a quiet machine) and leaves out the memory's growth over 100 km and 200 runs.
BENCH_MODE ?= full
bench: all
	@bench/all build/release $(BENCH_MODE)

# clang-tidy on every source and test file, JOBS at a time; each finding is listed once, and any finding fails.
# `make lint BASE=main` checks only what changed since main (a few minutes instead of half an hour), and fails only
# on the lines the change wrote.
BASE ?=
lint: configure
	@tools/lint/run build/release $(JOBS) $(BASE)

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format-19 -i

clean:
	@rm -rf build

# libFuzzer on the reply reader and the content loader, FUZZ_SECONDS each (side by side), built beside the
# sanitizers' build (which `make sanitize` then turns back); the baked content seeds them.
FUZZ_SECONDS ?= 600
.PHONY: fuzz
fuzz: content
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@tools/fuzz/run build/sanitize/bin build/release/content $(FUZZ_SECONDS)

# Installs the game into PREFIX: bin/rumblerun, its baked content, a desktop entry and an icon.
PREFIX ?= $(HOME)/.local
.PHONY: install
install: all
	@cmake --install build/release --prefix $(PREFIX) --strip

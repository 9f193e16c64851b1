# Zarvel: the two set-up commands and a few helpers.
BUILD    ?= build
JOBS     ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build test run calc bench data fuzz sanitize format format-check clean

all: build

deps:
	@scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Starts the desktop window in the data folder, where it finds its two data files; builds
# the window program alone, not the tests.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target zarvel
	cd data && ../$(BUILD)/app/zarvel

calc: configure
	cmake --build $(BUILD) -j $(JOBS) --target zarvel-calc
	cd data && ../$(BUILD)/calc/zarvel-calc $(ARGS)

bench: deps
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DZARVEL_BENCH=ON -DZARVEL_TESTS=OFF -DZARVEL_GUI=ON
	cmake --build $(BUILD)-bench -j $(JOBS)
	cd data && ../$(BUILD)-bench/bench/zarvel-bench
	scripts/bench-calc $(CURDIR)/$(BUILD)-bench/calc/zarvel-calc $(CURDIR)/$(BUILD)-bench/bench/zarvel-floor
	cd data && QT_QPA_PLATFORM=offscreen ../$(BUILD)-bench/bench/zarvel-window-bench

sanitize: deps
	cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug -DZARVEL_SANITIZE=ON
	cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# Each libFuzzer target for FUZZ_SECONDS (default 60) in build-fuzz, then a random window
# session with a time-based seed; fails on any finding. CI runs the fixed-seed forms instead
# (see .ci/run).
fuzz: build
	scripts/fuzz
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ZARVEL_SESSION_SEED=time \
	    ./tests/session/session_tests --gtest_filter='RandomSession.*'

# Regenerates the two data files, the reference tables and docs/accuracy.md from Debian's
# physics libraries (minutes; not part of the tests).
data:
	data/make-data

# The formatter sees C++ sources only: it would take any other file for C++ and mangle it
# (the desktop entry once was). The check validates the desktop entry too.
format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
	desktop-file-validate app/zarvel.desktop

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-bench build-fuzz

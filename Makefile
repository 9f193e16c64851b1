# Zarvel: the two set-up commands and a few helpers.
BUILD    ?= build
JOBS     ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build test run calc bench data fuzz sanitize format format-check clean \
        web web-dist

all: build

deps:
	@scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The web tests (tests/web) run in ctest too, against the page that web-dist builds.
test: build web-dist
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The browser page (web/): the core as WebAssembly (emscripten's CMake in build-wasm), the
# Node packages of package-lock.json, and Vite's build into web/dist/. `make web` also serves
# it on 127.0.0.1 and prints the address.
WEB_BUILD ?= build-wasm
PORT ?= 8023
web-dist: deps
	emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	cmake --build $(WEB_BUILD) -j $(JOBS)
	cd web && { cmp -s package-lock.json node_modules/.zarvel-lock || \
	    { npm ci --no-audit --no-fund && cp package-lock.json node_modules/.zarvel-lock; }; }
	cd web && npm run build --silent

web: web-dist
	cd web && node scripts/serve.mjs dist $(PORT)

# Starts the desktop window in the data folder, where it finds its two data files; builds
# the window program alone, not the tests.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target zarvel
	cd data && ../$(BUILD)/app/zarvel

calc: configure
	cmake --build $(BUILD) -j $(JOBS) --target zarvel-calc
	cd data && ../$(BUILD)/calc/zarvel-calc $(ARGS)

bench: deps web-dist
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DZARVEL_BENCH=ON -DZARVEL_TESTS=OFF -DZARVEL_GUI=ON
	cmake --build $(BUILD)-bench -j $(JOBS)
	cd data && ../$(BUILD)-bench/bench/zarvel-bench
	scripts/bench-calc $(CURDIR)/$(BUILD)-bench/calc/zarvel-calc
	cd data && QT_QPA_PLATFORM=offscreen ../$(BUILD)-bench/bench/zarvel-window-bench
	cd data && ../$(BUILD)-bench/bench/zarvel-bench --benchmark_filter=Grid96x541Batch \
	    --benchmark_out=../$(BUILD)-bench/grid.json --benchmark_out_format=json >/dev/null
	node web/scripts/bench.mjs $(BUILD)-bench/grid.json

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
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-bench build-fuzz $(WEB_BUILD) web/dist web/src/wasm

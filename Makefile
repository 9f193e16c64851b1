# Zarvel: the two set-up commands and a few helpers. Each build is a preset of
# CMakePresets.json (default, asan, bench, fuzz, clang) in its own folder: BUILD (default
# build/), and beside it $(BUILD)-asan, $(BUILD)-bench, $(BUILD)-clang. CMAKE_FLAGS adds
# cache variables to the default build (CI: -DCMAKE_COMPILE_WARNING_AS_ERROR=ON).
BUILD    ?= build
JOBS     ?= $(shell nproc)
CMAKE_FLAGS ?=
# The build folder as an absolute path, so that it holds after a cd (BUILD=/abs/build too).
B := $(abspath $(BUILD))

.PHONY: all deps configure build test test-clang run calc bench data fuzz sanitize format \
        format-check clean web web-dist deb wheel

all: build

deps:
	@scripts/install-deps

configure: deps
	cmake --preset default -B $(B) $(CMAKE_FLAGS)

build: configure
	cmake --build $(B) -j $(JOBS)

# The web tests (tests/web) run in ctest too, against the page that web-dist builds.
test: build web-dist
	cd $(B) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The same build and tests with clang, in $(BUILD)-clang.
test-clang: deps
	cmake --preset clang -B $(B)-clang $(CMAKE_FLAGS)
	cmake --build $(B)-clang -j $(JOBS)
	cd $(B)-clang && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The Debian package (CPack's DEB generator, docs/packaging.md) in $(BUILD)-deb: a Release
# build with Debian's build flags (dpkg-buildflags, all its hardening), the prefix /usr and the
# Python module where Debian's python3 looks; then scripts/check-deb on it.
deb: deps
	cmake --preset default -B $(B)-deb -DCMAKE_BUILD_TYPE=Release -DZARVEL_TESTS=OFF \
	    -DCMAKE_INSTALL_PREFIX=/usr -DZARVEL_PYTHON_INSTALL_DIR=lib/python3/dist-packages \
	    -DCMAKE_CXX_FLAGS="$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS) $$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS)" \
	    -DCMAKE_EXE_LINKER_FLAGS="$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)" \
	    -DCMAKE_SHARED_LINKER_FLAGS="$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)" \
	    -DCMAKE_MODULE_LINKER_FLAGS="$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)" $(CMAKE_FLAGS)
	cmake --build $(B)-deb -j $(JOBS)
	cd $(B)-deb && cpack -G DEB
	scripts/check-deb $(B)-deb/zarvel_*.deb

# The Python wheel (python/pyproject.toml) into dist/: Debian's python3-build without
# isolation, so nothing is downloaded; the extension built by CMake in $(BUILD)-wheel.
wheel: deps
	rm -f dist/zarvel-*.whl
	ZARVEL_WHEEL_BUILD=$(B)-wheel JOBS=$(JOBS) /usr/bin/python3 -m build --no-isolation \
	    --wheel --outdir dist python
	@ls dist/zarvel-*.whl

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
	cmake --build $(B) -j $(JOBS) --target zarvel
	cd data && $(B)/app/zarvel

calc: configure
	cmake --build $(B) -j $(JOBS) --target zarvel-calc
	cd data && $(B)/calc/zarvel-calc $(ARGS)

bench: deps web-dist
	cmake --preset bench -B $(B)-bench
	cmake --build $(B)-bench -j $(JOBS)
	cd data && $(B)-bench/bench/zarvel-bench
	scripts/bench-calc $(B)-bench/calc/zarvel-calc $(B)-bench/bench/zarvel-floor \
	    $(B)-bench/bench/zarvel-lookups
	cd data && QT_QPA_PLATFORM=offscreen $(B)-bench/bench/zarvel-window-bench
	cd data && $(B)-bench/bench/zarvel-bench --benchmark_filter=Grid96x541Batch \
	    --benchmark_out=$(B)-bench/grid.json --benchmark_out_format=json >/dev/null
	node web/scripts/bench.mjs $(B)-bench/grid.json

sanitize: deps
	cmake --preset asan -B $(B)-asan
	cmake --build $(B)-asan -j $(JOBS)
	cd $(B)-asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# Each libFuzzer target for FUZZ_SECONDS (default 60) in build-fuzz, then a random window
# session with a time-based seed; fails on any finding. CI runs the fixed-seed forms instead
# (see .ci/run).
fuzz: build
	scripts/fuzz
	cd $(B) && QT_QPA_PLATFORM=offscreen ZARVEL_SESSION_SEED=time \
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
	rm -rf $(B) $(B)-asan $(B)-bench $(B)-clang build-fuzz $(WEB_BUILD) web/dist web/src/wasm

# The two commands of the README: `make run` and `make test`. Both install what is missing first.
# `make check-fast` is the inner loop: the unit and command-line tests of the Release build.
JOBS ?= 2
# Window scenarios at once, each on a virtual display of its own. They wait on conditions and
# pass on a loaded machine, but three at once beside the other lane of `make test` on two cores
# pushed the longest past its time limit.
WINDOW_JOBS ?= 2
BUILD := build
ASAN_BUILD := build-asan
TSAN_BUILD := build-tsan
FUZZ_BUILD := build-fuzz
FUZZ_SECONDS ?= 20
PREFIX ?= /usr/local
# The builds share a compiler cache when ccache is installed (scripts/install-deps.sh installs
# it): the sanitized and fuzz builds of an unchanged tree, and a build after a small edit, are
# mostly cache hits. Looked for when a recipe runs, after `deps`, not when this file is read, so
# that on a fresh machine the first builds already fill the cache.
LAUNCHER = $(if $(shell command -v ccache 2>/dev/null),\
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# What the Release build's ctest runs besides the window scenarios (label window): the unit and
# command-line tests, the exported files' outside checks, the handout in the browser (label
# browser) and the install folders' check (label install).
# Without this make's flags: a test that runs the build tool itself would otherwise find the job
# server of `make test`'s two lanes, which it cannot join, and say so on its standard error.
CTEST := env -u MAKEFLAGS -u MFLAGS ctest --output-on-failure --no-tests=error

.PHONY: all deps build programs run test test-plain test-sanitized tsan fuzz-smoke test-install install \
  uninstall package bench format clean check-fast window-tests other-tests install-check

all: build

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(LAUNCHER)
	cmake --build $(BUILD) -j $(JOBS)

# The two programs alone, not the tests and benchmarks: the window (when it is configured) and
# the command-line tool. The list of targets is read to its end: a reader that stopped at the
# window's line would leave the build tool writing into a closed pipe, which it reports as an
# error.
programs: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(LAUNCHER)
	cmake --build $(BUILD) -j $(JOBS) --target corvantis-cli \
	  $$(cmake --build $(BUILD) --target help | awk '$$0 == "... corvantis" { print "corvantis" }')

run: programs
	@bash scripts/run.sh $(BUILD)

# Everything, in two lanes once the Release build is made: the window scenarios, several at
# once; and beside them the Release build's other tests, then the sanitized build and its tests,
# the fuzzers and the install. The scenarios spend much of their time waiting on the window, which
# leaves room for the other lane. Each lane's output is shown when it ends.
test: build
	$(MAKE) --no-print-directory -j2 --output-sync=target window-tests other-tests

other-tests:
	cd $(BUILD) && $(CTEST) -j $(JOBS) -LE window
	$(MAKE) --no-print-directory test-sanitized
	$(MAKE) --no-print-directory fuzz-smoke
	$(MAKE) --no-print-directory install-check

window-tests:
	cd $(BUILD) && $(CTEST) -j $(WINDOW_JOBS) -L window

# The Release build's tests alone, window scenarios included.
test-plain: build
	cd $(BUILD) && $(CTEST) -j $(JOBS) -LE window
	cd $(BUILD) && $(CTEST) -j $(WINDOW_JOBS) -L window

# The unit and command-line tests: no window, no browser, no install, no sanitizers, no fuzzers.
# Builds the test programs and the command-line tool, not the window or the benchmarks.
check-fast: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(LAUNCHER)
	cmake --build $(BUILD) -j $(JOBS) --target check_fast_programs
	cd $(BUILD) && $(CTEST) -j $(JOBS) -LE 'window|browser|install'

# The tests and the tool under AddressSanitizer and UndefinedBehaviorSanitizer; neither the window
# (its toolkit-free part is tested) nor the benchmarks, which the sanitized run does not run.
test-sanitized: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCORV_SANITIZE=ON -DCORV_GUI=OFF \
	  -DCORV_BENCH=OFF $(LAUNCHER)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(CTEST) -j $(JOBS)

# ThreadSanitizer on the tests of what runs on several threads: cancelling a run, the window's run
# controller and background painter, and the window's run. A build of its own, so not in `test`.
TSAN_TESTS := 'Cancel|RunController|BackgroundPainter|WindowRun'
tsan: deps
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCORV_TSAN=ON -DCORV_GUI=OFF -DCORV_BENCH=OFF \
	  $(LAUNCHER)
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target run_tests shell_tests
	cd $(TSAN_BUILD) && ctest --output-on-failure -j $(JOBS) -R $(TSAN_TESTS)

fuzz-smoke: deps
	@if [ -f tests/fuzz/CMakeLists.txt ]; then \
	  cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCORV_FUZZ=ON \
	    -DCMAKE_CXX_COMPILER=clang++ $(LAUNCHER) && \
	  cmake --build $(FUZZ_BUILD) -j $(JOBS) && \
	  bash scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS); \
	fi

# Installs into a temporary prefix, and builds and unpacks the package, from the Release build.
test-install: build
	bash tests/install/install_test.sh $(BUILD)

# The same, on a Release build that is already made (`make test`'s other lane).
install-check:
	bash tests/install/install_test.sh $(BUILD)

install: build
	@bash scripts/install.sh $(BUILD) "$(PREFIX)"

uninstall:
	@bash scripts/uninstall.sh $(BUILD) "$(PREFIX)"

# The Debian package, $(BUILD)/corvantis_<version>_amd64.deb.
package: build
	cd $(BUILD) && cpack --config CPackConfig.cmake

bench: build
	$(BUILD)/bench/corvantis_bench

format:
	find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD)

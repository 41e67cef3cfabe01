# The two commands of the README: `make run` and `make test`. Both install what is missing first.
JOBS ?= 2
BUILD := build
ASAN_BUILD := build-asan
TSAN_BUILD := build-tsan
FUZZ_BUILD := build-fuzz
FUZZ_SECONDS ?= 20
PREFIX ?= /usr/local

.PHONY: all deps build programs run test test-plain test-sanitized tsan fuzz-smoke test-install install \
  uninstall package bench format clean

all: build

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

# The two programs alone, not the tests and benchmarks: the window (when it is configured) and
# the command-line tool. The list of targets is read to its end: a reader that stopped at the
# window's line would leave the build tool writing into a closed pipe, which it reports as an
# error.
programs: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS) --target corvantis-cli \
	  $$(cmake --build $(BUILD) --target help | awk '$$0 == "... corvantis" { print "corvantis" }')

run: programs
	@bash scripts/run.sh $(BUILD)

test: test-plain test-sanitized fuzz-smoke test-install

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitized: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCORV_SANITIZE=ON -DCORV_GUI=OFF -DCORV_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# ThreadSanitizer on the tests of what runs on several threads: cancelling a run, the window's run
# controller and background painter, and the window's run. A build of its own, so not in `test`.
TSAN_TESTS := 'Cancel|RunController|BackgroundPainter|WindowRun'
tsan: deps
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCORV_TSAN=ON -DCORV_GUI=OFF -DCORV_BENCH=OFF
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target run_tests shell_tests
	cd $(TSAN_BUILD) && ctest --output-on-failure -j $(JOBS) -R $(TSAN_TESTS)

fuzz-smoke: deps
	@if [ -f tests/fuzz/CMakeLists.txt ]; then \
	  cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCORV_FUZZ=ON \
	    -DCMAKE_CXX_COMPILER=clang++ && \
	  cmake --build $(FUZZ_BUILD) -j $(JOBS) && \
	  bash scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS); \
	fi

# Installs into a temporary prefix, and builds and unpacks the package, from the Release build.
test-install: build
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

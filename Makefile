# Ostrel: make run | make test   (both install what is missing first)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
# Executions per fuzz target in fuzz-smoke (make test runs it).
FUZZ_RUNS ?= 3000
JOBS ?= $(shell nproc)
PACKAGES := $(shell grep -v '^\s*\#' tools/debian-packages.txt | grep -v '^\s*$$')
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps configure build run test test-asan bench fuzz fuzz-smoke clean

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y $$missing; \
	fi

$(BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD) -G Ninja

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display: starting Ostrel under xvfb-run"; \
	  xvfb-run -a $(BUILD)/ostrel $(ARGS); \
	else \
	  $(BUILD)/ostrel $(ARGS); \
	fi

# After ctest, never beside it: every test executable again as one process, whole and
# shuffled, so no test leans on what an earlier one left behind. The sanitizer build runs
# each executable whole only.
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	tools/whole-tests.sh $(BUILD) $(JOBS)
	$(MAKE) --no-print-directory fuzz-smoke

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DOSTREL_ASAN=ON -DOSTREL_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)
	WHOLE_TEST_SEEDS="" tools/whole-tests.sh $(ASAN_BUILD) $(JOBS)

# Only the benchmark programs: the bench folder also holds CMake's *_autogen folders. The
# start-up script runs the editor itself under X.
bench: build
	@for b in $(BUILD)/bench/bench_*; do \
	  if [ -f "$$b" ] && [ -x "$$b" ]; then echo "== $$b"; QT_QPA_PLATFORM=offscreen $$b || exit 1; fi; \
	done
	@echo "== bench/startup/startup.py"; python3 bench/startup/startup.py $(BUILD)

# libFuzzer targets: a build of their own with clang, instrumented with ASan and UBSan.
$(FUZZ_BUILD)/build.ninja: CMakeLists.txt fuzz/CMakeLists.txt
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DOSTREL_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++-14

fuzz: deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target ostrel_fuzz

fuzz-smoke: fuzz
	tools/fuzz-smoke.sh $(FUZZ_BUILD) $(FUZZ_RUNS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)

# make run   builds and starts the program (on the simulated instrument unless PORT=... is given)
# make test  builds and runs every test (ASAN=1 for AddressSanitizer)
# make bench builds and runs the benchmarks
# make package builds a .deb of the programs (in build/)
# make fuzz  builds the fuzz harnesses with clang and runs each FUZZ_SECONDS (default 60)
BUILD_DIR ?= build
ifeq ($(ASAN),1)
BUILD_DIR := build-asan
CMAKE_FLAGS += -DASAN=ON -DCMAKE_BUILD_TYPE=Debug
# Leaks of the Qt plugins and font libraries are not the program's to fix.
export ASAN_OPTIONS ?= detect_leaks=0
export UBSAN_OPTIONS ?= print_stacktrace=1
else
CMAKE_FLAGS += -DCMAKE_BUILD_TYPE=RelWithDebInfo
endif
PORT ?= sim:40
# A compiler cache, where the machine has one, makes a rebuild of a fresh clone quick.
# The precompiled headers need it to look at what they hold, not at their dates.
ifneq ($(shell command -v ccache 2>/dev/null),)
CMAKE_FLAGS += -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
export CCACHE_SLOPPINESS ?= pch_defines,time_macros,include_file_mtime,include_file_ctime
endif
# WERROR=1 turns every compiler warning into an error (CI builds so).
ifeq ($(WERROR),1)
CMAKE_FLAGS += -DWERROR=ON
else
CMAKE_FLAGS += -DWERROR=OFF
endif
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build run test bench package fuzz clean

all: build

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@$(BUILD_DIR)/bin/portable-analyser --port $(PORT) $(ARGS)

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks
	@for b in $(BUILD_DIR)/bin/bench_*; do [ -x "$$b" ] && "$$b"; done; true

package: build
	@cd $(BUILD_DIR) && cpack -G DEB

fuzz:
	@./scripts/install-deps.sh fuzz
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DFUZZ=ON \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@./scripts/run-fuzzers.sh build-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build build-asan build-fuzz

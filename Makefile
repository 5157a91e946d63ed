# The two commands of the README, and the steps they share.
BUILD ?= build
JOBS ?= $(shell nproc)
# How long `make fuzz` runs each fuzz target, all of them at once.
FUZZ_SECONDS ?= 60

.PHONY: play test setup build test-asan fuzz clean

play: build
	./$(BUILD)/velmora-sudoku

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

setup:
	bash scripts/setup

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

# Every test process of the sanitizer build, the game started by a whole-program test too: leak
# checking stays on, and only the known leaks that are not ours are let through.
SANITIZER_ENV = LSAN_OPTIONS=suppressions=$(CURDIR)/cmake/lsan_suppressions.txt UBSAN_OPTIONS=print_stacktrace=1

test-asan: setup
	cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON
	cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

# The readers' fuzz targets, built with clang in a folder of their own; not part of `make test`.
fuzz: setup
	cmake -S . -B $(BUILD)-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(BUILD)-fuzz -j $(JOBS) --target velmora_fuzzers
	bash scripts/fuzz $(BUILD)-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-fuzz

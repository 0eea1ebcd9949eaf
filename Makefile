# Thin wrapper over CMake. The moc step is forced to look again on every build, since it does not
# notice a window header added after the folder was configured.
# `make run` builds the shipped copy in build/run/ and starts the program, which runs in the user
# data folder ($ZODADA_DATA_DIR, else $XDG_DATA_HOME/zodada, else ~/.local/share/zodada);
# `make test` builds with sanitizers and runs the tests, `make bench` runs the benchmarks,
# `make fuzz FUZZ_TIME=seconds` runs every fuzz target that long (clang and libFuzzer);
# `make clean` removes build/ and nothing else.
JOBS ?= $(shell nproc)
RUN_DIR := $(CURDIR)/build/run

.PHONY: deps build run test bench fuzz clean

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZODADA_RUN_DIR=$(RUN_DIR) >/dev/null
	@rm -f build/release/*_autogen/timestamp
	cmake --build build/release -j $(JOBS)

run: build
	$(RUN_DIR)/zodada

test: deps
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZODADA_SANITIZE=ON \
	      -DZODADA_RUN_DIR=$(CURDIR)/build/test/run >/dev/null
	@rm -f build/test/*_autogen/timestamp
	cmake --build build/test -j $(JOBS)
	cd build/test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZODADA_BENCH=ON \
	      -DZODADA_RUN_DIR=$(CURDIR)/build/bench/run >/dev/null
	cmake --build build/bench -j $(JOBS)
	for b in build/bench/bench_*; do $$b; done

FUZZ_TIME ?= 60
fuzz:
	@scripts/install-deps --fuzz
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	      -DZODADA_FUZZ=ON -DZODADA_RUN_DIR=$(CURDIR)/build/fuzz/run >/dev/null
	cmake --build build/fuzz -j $(JOBS) --target fuzz_all
	scripts/run-fuzz build/fuzz $(FUZZ_TIME)

clean:
	rm -rf build

# Thin wrapper over CMake. The moc step is forced to look again on every build, since it does not
# notice a window header added after the folder was configured.
# `make run` builds the shipped copy in build/run/ and starts the program, which runs in the user
# data folder ($ZODADA_DATA_DIR, else $XDG_DATA_HOME/zodada, else ~/.local/share/zodada);
# `make test` builds with sanitizers and runs the tests, `make bench` runs the benchmarks;
# `make clean` removes build/ and nothing else.
JOBS ?= $(shell nproc)
RUN_DIR := $(CURDIR)/build/run

.PHONY: deps build run test bench clean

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

clean:
	rm -rf build

# The two commands that matter: `make run` (build, lay out demo/ with the sample data, start the
# program there) and `make test` (build and pass every test: plain, sanitizers, fuzz smoke runs).
PREFIX ?= $(HOME)/.local
JOBS   ?= $(shell nproc)
CMAKE_FLAGS ?= -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
DEMO   := demo
SAMPLE := QUEST-es.Txt INDEX-es.Txt Passage7.Dta MMH.Vrm

.PHONY: all build run demo test test-plain test-asan test-fuzz bench install clean

all: build

build:
	cmake -S . -B build $(CMAKE_FLAGS) >/dev/null
	cmake --build build -j $(JOBS)

# Refreshes the sample files in demo/ and never touches the dossiers kept there.
demo: build
	mkdir -p $(DEMO)
	for f in $(SAMPLE); do if [ -f build/data/$$f ]; then cp build/data/$$f $(DEMO)/$$f; fi; done

run: demo
	cd $(DEMO) && ../build/vermol

test: test-plain test-asan test-fuzz

test-plain: build
	ctest --test-dir build --output-on-failure -j $(JOBS) -LE bench

# The sample data come from the plain build's tool (see VERMOL_DATA_TOOL in CMakeLists.txt).
test-asan: build
	cmake -S . -B build-asan $(CMAKE_FLAGS) -DVERMOL_SANITIZE=ON -DVERMOL_BENCH=OFF \
	  -DVERMOL_DATA_TOOL=$(CURDIR)/build/vermol-tool >/dev/null
	cmake --build build-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir build-asan --output-on-failure -j $(JOBS) -LE 'bench|e2e'

test-fuzz:
	cmake -S . -B build-fuzz $(CMAKE_FLAGS) -DCMAKE_CXX_COMPILER=clang++ -DVERMOL_FUZZ=ON \
	  -DVERMOL_BENCH=OFF -DVERMOL_WERROR=OFF >/dev/null
	cmake --build build-fuzz -j $(JOBS) --target fuzzers
	ctest --test-dir build-fuzz --output-on-failure -j $(JOBS) -L fuzz

bench: build
	ctest --test-dir build --output-on-failure -L bench -V

install: build
	install -d $(PREFIX)/bin
	install -m 755 build/vermol $(PREFIX)/bin/vermol
	if [ -f build/vermol-tool ]; then install -m 755 build/vermol-tool $(PREFIX)/bin/vermol-tool; fi

clean:
	rm -rf build build-asan build-fuzz

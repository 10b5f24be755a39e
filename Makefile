# The two commands that matter: `make run` (install the missing Debian packages, build, lay out
# demo/ with the sample data, start the program there) and `make test` (the same, then build and
# pass every test: plain, sanitizers, fuzz smoke runs).
PREFIX ?= $(HOME)/.local
JOBS   ?= $(shell nproc)
CMAKE_FLAGS ?= -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
DEMO   := demo
SAMPLE := QUEST-es.Txt INDEX-es.Txt Passage7.Dta MMH.Vrm
PACKAGES := packaging/ensure-debian-packages

.PHONY: all build program run demo test test-plain test-asan test-fuzz bench layers install package clean \
        packages-build packages-test packages-package

all: build

# Each installs, as root or through sudo, the Debian packages of its set that are missing; where
# neither can, it prints the apt-get line to run and stops.
packages-build:
	@$(PACKAGES) build
packages-test:
	@$(PACKAGES) build test
packages-package:
	@$(PACKAGES) build package

# Everything, tests and benchmarks included.
build: packages-test
	cmake -S . -B build $(CMAKE_FLAGS) -DBUILD_TESTING=ON >/dev/null
	cmake --build build -j $(JOBS)

# The program, the tool, the sample data and the manual pages only: needs no test library.
program: packages-build
	cmake -S . -B build $(CMAKE_FLAGS) -DBUILD_TESTING=OFF >/dev/null
	cmake --build build -j $(JOBS)

# Refreshes the sample files in demo/ and never touches the dossiers kept there.
demo: program
	mkdir -p $(DEMO)
	for f in $(SAMPLE); do if [ -f build/data/$$f ]; then cp build/data/$$f $(DEMO)/$$f; fi; done

run: demo
	cd $(DEMO) && ../build/vermol

test: test-plain test-asan test-fuzz

test-plain: build
	ctest --test-dir build --output-on-failure -j $(JOBS) -LE bench

# The sample data come from the plain build's tool (see VERMOL_DATA_TOOL in CMakeLists.txt);
# build installs the test packages first.
test-asan: build
	cmake -S . -B build-asan $(CMAKE_FLAGS) -DVERMOL_SANITIZE=ON -DVERMOL_BENCH=OFF \
	  -DVERMOL_DATA_TOOL=$(CURDIR)/build/vermol-tool >/dev/null
	cmake --build build-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir build-asan --output-on-failure -j $(JOBS) -LE 'bench|e2e'

test-fuzz: packages-test
	cmake -S . -B build-fuzz $(CMAKE_FLAGS) -DCMAKE_CXX_COMPILER=clang++ -DVERMOL_FUZZ=ON \
	  -DVERMOL_BENCH=OFF -DVERMOL_WERROR=OFF >/dev/null
	cmake --build build-fuzz -j $(JOBS) --target fuzzers
	ctest --test-dir build-fuzz --output-on-failure -j $(JOBS) -L fuzz

bench: build
	ctest --test-dir build --output-on-failure -L bench -V

# Which source folder includes which, and any include that runs against the layers.
layers:
	@tests/structure/folder_layers.sh

# PREFIX (default ~/.local) and DESTDIR as usual; the programs are installed stripped.
install: program
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"

# build/vermol_<version>_<arch>.deb and its debug symbols (vermol-dbgsym_..., .ddeb), built apart
# in build-package with Debian's hardening flags and the shared C++ runtime, as Debian wants them;
# the sample data are those of build/ (the same bytes), not computed again.
HARDENING := DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
package: packages-package program
	cmake -S . -B build-package $(CMAKE_FLAGS) -DBUILD_TESTING=OFF -DVERMOL_STATIC_RUNTIME=OFF -DVERMOL_DEBUG_SYMBOLS=ON \
	  -DVERMOL_SAMPLE_DATA=$(CURDIR)/build/data \
	  -DCMAKE_CXX_FLAGS="$$($(HARDENING) CPPFLAGS) $$($(HARDENING) CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(HARDENING) LDFLAGS)" >/dev/null
	cmake --build build-package -j $(JOBS) --target package
	packaging/repack-dbgsym build-package/vermol-dbgsym_*.ddeb
	rm -f build/vermol_*.deb build/vermol-dbgsym_*.ddeb
	cp build-package/vermol_*.deb build-package/vermol-dbgsym_*.ddeb build/

clean:
	rm -rf build build-asan build-fuzz build-package

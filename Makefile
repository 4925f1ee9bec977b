# Thin wrapper over CMake. `make build`, `make run` and `make test` install what is missing
# (tools/setup.sh names the packages; on a system without make, `sh tools/setup.sh test`).
BUILD    ?= build
JOBS     ?= $(shell nproc)
PREFIX   ?= /usr/local
BENCH_PACKAGES = libgif-dev
FUZZ_PACKAGES  = clang libclang-rt-dev
# dpkg-shlibdeps, which finds the package's dependencies.
DEB_PACKAGES   = dpkg-dev
# The fuzz targets and the tests built with clang, AddressSanitizer and UBSan.
HARDENED ?= build-fuzz

.PHONY: deps bench-deps fuzz-deps deb-deps build run test bench fuzz check-hardened install deb clean

deps:
	@./tools/setup.sh

bench-deps:
	@./tools/install-packages.sh $(BENCH_PACKAGES)

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: deps build
	@./tools/run-designer.sh $(BUILD)/bin/notavell2-designer

# Rows a test skipped (no root, no small file system to mount, …) are listed
# after the summary, so a pass that tested less says so.
test: deps build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@grep -h '^SKIP' $(BUILD)/Testing/Temporary/LastTest.log | sed 's/^SKIP *: */skipped: /' || true

bench: deps bench-deps build
	cmake --build $(BUILD) -j $(JOBS) --target run-benchmarks

fuzz-deps: deps
	@./tools/install-packages.sh $(FUZZ_PACKAGES)

$(HARDENED)/build.ninja: | fuzz-deps
	CXX=clang++ cmake -S . -B $(HARDENED) -G Ninja -DNOTAVELL2_FUZZ=ON -DNOTAVELL2_SANITIZE=ON \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

fuzz: fuzz-deps $(HARDENED)/build.ninja
	cmake --build $(HARDENED) -j $(JOBS)

# Regression only, in minutes: each fuzz target over its committed corpus,
# then the tests under the sanitizers, stopping at the first report.
check-hardened: fuzz
	./tools/check-hardened.sh $(HARDENED) $(JOBS)

# The programs, the desktop entry, the icon, the metainfo and the manual page
# under PREFIX (DESTDIR for staging); the installed programs carry no debug
# information, build/bin keeps theirs.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix $(PREFIX)

deb-deps:
	@./tools/install-packages.sh $(DEB_PACKAGES)

# A Debian package of everything `make install` installs, under /usr.
deb: deps deb-deps build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)

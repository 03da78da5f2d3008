# Everyday commands. `make test` is what CI runs on a fresh Debian 12 machine.
PRESET ?= release
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)
PACKAGES := build-essential cmake pkg-config libsdl2-dev libepoxy-dev libbullet-dev libglm-dev \
  libsqlite3-dev nlohmann-json3-dev libstb-dev fonts-dejavu-core libcli11-dev \
  libgtest-dev libgmock-dev libbenchmark-dev python3 xvfb xauth libgl1-mesa-dri
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
PREFIX ?= /usr/local

.PHONY: deps configure build run test bench soak fuzz install clean

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "installing:" $$missing; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/toyracer $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/toyracer_bench

# libFuzzer with the address and undefined-behaviour sanitizers, FUZZ_SECONDS per target
# (clang 14 cannot build our coroutines with its function-type check, so that one is off).
FUZZ_SECONDS ?= 60
FUZZ_PACKAGES := clang libclang-rt-14-dev
fuzz: deps
	@missing=$$(for p in $(FUZZ_PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "installing:" $$missing; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi
	@CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOYRACER_FUZZ=ON \
	  -DTOYRACER_BUILD_TESTS=OFF \
	  "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize=function -fno-sanitize-recover=all" >/dev/null
	@cmake --build build/fuzz -j $(JOBS)
	tools/run_fuzzers.sh build/fuzz $(FUZZ_SECONDS)

# Long runs, under the address and undefined-behaviour sanitizers: the boards of the release,
# debug and sanitizer builds compared, the store killed a thousand times mid-session, and a
# thousand headless races in one process with its memory watched.
SAN_ENV := LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
soak:
	@$(MAKE) --no-print-directory build PRESET=release
	@$(MAKE) --no-print-directory build PRESET=debug
	@$(MAKE) --no-print-directory build PRESET=asan
	tools/compare_builds.sh build/release/toyracer build/debug/toyracer build/asan/toyracer
	$(SAN_ENV) TOYRACER_KILL_ROUNDS=1000 build/asan/toyracer_tests --gtest_filter='StoreKill.*'
	$(SAN_ENV) build/asan/toyracer_soak 1000

install: build
	$(if $(shell mkdir -p "$(PREFIX)" 2>/dev/null; [ -w "$(PREFIX)" ] && echo writable),,$(SUDO)) cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf build

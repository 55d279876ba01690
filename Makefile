# The whole set-up: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps fuzz-deps configure build run test test-sanitized bench fuzz fuzz-explore screenshot clean

all: build

deps:
	@./scripts/install-deps.sh

# clang with its fuzzer runtime: only the fuzz builds need it.
fuzz-deps:
	@./scripts/install-deps.sh fuzz

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/src/app/vendrok

# Every test in ru_RU.UTF-8, then the app, e2e and acceptance labels in
# C.UTF-8; each test has its own time limit.
test: build
	@./scripts/run-tests.sh $(BUILD) $(JOBS)

# The suite built with AddressSanitizer and UndefinedBehaviorSanitizer in its
# own folder (the program and the simulated scale the tests start included;
# no benchmarks), then every test in ru_RU.UTF-8 with leaks checked
# (scripts/run-sanitized-tests.sh). Slower than the normal build, so each
# test gets a longer limit here. -O1 and line tables only (-g1) halve the
# compile time against -O2 -g and still give every report its source lines.
SANITIZED_BUILD ?= build-sanitized
SANITIZE_FLAGS = -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
test-sanitized: deps
	cmake -S . -B $(SANITIZED_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" \
	  -DVENDROK_BUILD_BENCH=OFF -DVENDROK_TEST_TIMEOUT=600
	cmake --build $(SANITIZED_BUILD) -j $(JOBS)
	@./scripts/run-sanitized-tests.sh $(SANITIZED_BUILD) $(JOBS)

# Benchmarks: each bench_* executable in turn; one over a limit fails the
# target after the rest have run, and is named again at the end.
bench: build
	@failed=""; for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b || failed="$$failed $$b"; done; \
	if [ -n "$$failed" ]; then echo "benchmarks over a limit:$$failed"; exit 1; fi

# libFuzzer targets, built with clang in their own folder.
fuzz: fuzz-deps
	CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVENDROK_BUILD_FUZZ=ON -DVENDROK_BUILD_TESTS=OFF -DVENDROK_BUILD_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined"
	cmake --build build-fuzz -j $(JOBS)

# The same targets with coverage only, no sanitizer: for campaigns that
# explore fast (scripts/fuzz-campaign.sh --explore).
fuzz-explore: fuzz-deps
	CXX=clang++ cmake -S . -B build-fuzz-explore -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVENDROK_BUILD_FUZZ=ON -DVENDROK_BUILD_TESTS=OFF -DVENDROK_BUILD_BENCH=OFF \
	  -DVENDROK_FUZZ_SANITIZERS= -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link"
	cmake --build build-fuzz-explore -j $(JOBS)

# Pictures of the main, connection and options windows under Xvfb, in
# $(BUILD)/screenshots/.
screenshot: build
	xvfb-run -a -s "-screen 0 1280x1024x24" $(BUILD)/tests/app/app_screenshot $(BUILD)/screenshots

clean:
	rm -rf $(BUILD) $(SANITIZED_BUILD) build-fuzz build-fuzz-explore

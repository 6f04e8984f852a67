# The two commands a newcomer needs: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
MAKEFLAGS += --no-print-directory

.PHONY: run test build studio deps configure bench metadata clean cold-test fuzz tsan asan

deps:
	@echo "==> install: Debian packages of scripts/packages.txt"
	@scripts/install-deps.sh

configure: deps
	@echo "==> configure: $(BUILD_DIR)"
	@scripts/configure.sh $(BUILD_DIR)

build: configure
	@echo "==> build: $(JOBS) jobs"
	@scripts/build.sh $(BUILD_DIR) $(JOBS)

# Only the studio and the programs it starts: no test and no benchmark.
studio: configure
	@echo "==> build the studio: $(JOBS) jobs"
	@scripts/build.sh $(BUILD_DIR) $(JOBS) --target tovik_studio

test: build
	@echo "==> test"
	@scripts/test.sh $(BUILD_DIR) $(JOBS)

run: studio
	@echo "==> run"
	@scripts/run-studio.sh $(BUILD_DIR)

# `make test` as on a first run: a fresh clone of this commit, a new HOME, no timing data.
cold-test:
	@scripts/cold-test.sh

# Every benchmark program, each to its end; the node packages the peers run on are installed first.
bench: build
	@echo "==> install: the protocol client and server the agent tool benchmarks compare with"
	@scripts/npm-ci-once.sh agent_tools/e2e
	@failed=; for b in $(BUILD_DIR)/bench/*_bench; do echo "==> bench: $$b"; $$b || failed="$$failed $$b"; done; \
	  if [ -n "$$failed" ]; then echo "==> bench: failed:$$failed"; exit 1; fi

# The seven fuzz targets under libFuzzer with address checks, built with clang in build-fuzz and run
# side by side for TOVIK_FUZZ_SECONDS each (300 unless set); prints each one's runs and findings.
fuzz: deps
	@scripts/fuzz.sh $(BUILD_DIR)-fuzz $(JOBS)

# The base and editor tests with the thread sanitizer, in build-tsan: the roads that hand work to
# workers; prints what the sanitizer reported.
tsan: deps
	@scripts/tsan.sh $(BUILD_DIR)-tsan $(JOBS)

# The suite with the address, leak and undefined-behaviour sanitizers, in build-asan: the tests and
# the programs they start (the studio, the git engine, the guest); prints what the sanitizers
# reported. ASAN_TEST_ARGS narrows the run (e.g. "-L base").
asan: deps
	@scripts/asan.sh $(BUILD_DIR)-asan $(JOBS) $(ASAN_TEST_ARGS)

# Rewrites assets/metadata from the builders' parameter tables.
metadata: configure
	@scripts/build.sh $(BUILD_DIR) $(JOBS) --target tovik_metadata_assets

clean:
	rm -rf $(BUILD_DIR) $(BUILD_DIR).configure.log $(BUILD_DIR)-fuzz $(BUILD_DIR)-fuzz.configure.log $(BUILD_DIR)-tsan $(BUILD_DIR)-tsan.configure.log $(BUILD_DIR)-asan $(BUILD_DIR)-asan.configure.log

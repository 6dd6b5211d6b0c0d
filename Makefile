# The two commands of the README, and the steps they share.
BUILD      ?= build
SANBUILD   ?= build-san
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 30
PREFIX     ?= /usr/local

# What building and running need (the tests are built with the program), and what only the tests
# (the package test runs lintian), the sanitizer build and the window scripts need on top.
RUN_PACKAGES  = build-essential cmake pkg-config qt6-base-dev qt6-translations-l10n libgl-dev libfontconfig-dev libfreetype-dev libx11-dev \
                libgtest-dev libgmock-dev googletest fonts-dejavu-core
TEST_PACKAGES = libbenchmark-dev clang libclang-rt-14-dev xvfb xauth x11-utils xdotool imagemagick \
                desktop-file-utils appstream dpkg-dev file lintian

# The large font set the benchmarks browse: about two thousand families; fontTools makes the
# synthetic families of the large collection from some of them.
BENCH_FONTS = fonts-noto-core fonts-noto-extra fonts-noto-ui-core fonts-noto-ui-extra fonts-liberation \
              fonts-liberation2 fonts-dejavu fonts-freefont-ttf fonts-urw-base35 python3-fonttools

SUDO = $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)

.PHONY: deps deps-run build run test fuzz sanitize bench screenshots install package clean

# install_missing PACKAGES: apt-get installs those of them that are not installed yet.
install_missing = @missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "Installing: $$missing"; \
		$(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

deps-run:
	$(call install_missing,$(RUN_PACKAGES))

deps: deps-run
	$(call install_missing,$(TEST_PACKAGES))

build: deps-run
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(BUILD) -j $(JOBS)

# Started in this folder, which keeps its ovalith.ini; the help file sits in the build tree.
run: build
	$(BUILD)/app/ovalith

# The model again under AddressSanitizer and UndefinedBehaviorSanitizer, and its reader fuzzed.
sanitize: deps
	CXX=clang++ cmake -S . -B $(SANBUILD) -DCMAKE_BUILD_TYPE=Debug -DOVALITH_MODEL_ONLY=ON -DOVALITH_FUZZ=ON \
		-DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
	cmake --build $(SANBUILD) -j $(JOBS)

fuzz: sanitize
	mkdir -p $(SANBUILD)/fuzz/corpus
	$(SANBUILD)/fuzz/settingsreader_fuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -print_final_stats=1 \
		$(SANBUILD)/fuzz/corpus fuzz/seeds

test: deps build sanitize
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ctest --test-dir $(SANBUILD) --output-on-failure -j $(JOBS)

# The default Release flags are given, so a build folder configured with others before uses them.
bench: deps
	$(call install_missing,$(BENCH_FONTS))
	cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O3 -DNDEBUG"
	cmake --build build-release -j $(JOBS)
	bench/run-all.sh build-release

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	cd $(BUILD) && cpack

clean:
	rm -rf $(BUILD) $(SANBUILD)

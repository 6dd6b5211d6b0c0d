# The two commands of the README, and the steps they share.
BUILD      ?= build
SANBUILD   ?= build-san
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 30
PREFIX     ?= /usr/local

# What building and running the program need (fontconfig's fc-cache for fonts installed for the user),
# and what the tests need on top: GoogleTest and the fonts they look for (files opened as fonts that are
# not installed, a symbol font, wide-lettered families), the benchmarks' libraries, poppler's tools that
# read exported specimens back, clang with its sanitizer and fuzzer runtimes and the symbolizer for their
# reports, what the window checks drive and read the program with (the X tools, the clipboard, Python for
# the help check, the GTK file dialog's and qt6ct's platform themes, and the window manager the close and
# first-paint checks run under), shellcheck for the scripts, the install test's validators and lintian,
# and the fonts and fontTools the features tests read and make.
RUN_PACKAGES  = build-essential cmake pkg-config qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev libfontconfig-dev \
                libfreetype-dev libicu-dev libxml2-dev fontconfig libharfbuzz-dev libsqlite3-dev libpng-dev zlib1g-dev
TEST_PACKAGES = libgtest-dev libgmock-dev googletest fonts-dejavu-core fonts-noto-mono fonts-droid-fallback \
                fonts-urw-base35 libbenchmark-dev libx11-dev \
                clang libclang-rt-14-dev llvm xvfb xauth x11-utils xdotool imagemagick \
                desktop-file-utils appstream dpkg-dev file lintian xclip python3 qt6-gtk-platformtheme qt6ct shellcheck \
                metacity wmctrl poppler-utils fonts-cantarell fonts-inter-variable python3-fonttools

# The large font set the benchmarks browse: about two thousand families; fontTools makes the
# synthetic families of the large collection from some of them.
BENCH_FONTS = fonts-noto-core fonts-noto-extra fonts-noto-ui-core fonts-noto-ui-extra fonts-liberation \
              fonts-liberation2 fonts-dejavu fonts-freefont-ttf fonts-urw-base35 python3-fonttools

SUDO = $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)

# The configurations are the presets of CMakePresets.json, which IDEs and `cmake --preset` see too; the
# folders and the build type and prefix given here override the presets' own.
# default: the program alone, warnings as errors; test: the same folder with the tests.
CONFIGURE = cmake --preset $(1) -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DCMAKE_INSTALL_PREFIX=$(PREFIX)
# Whether the build folder has the tests on already.
TESTS_ON = $(shell grep -qs '^BUILD_TESTING:BOOL=ON' $(BUILD)/CMakeCache.txt && echo yes)

# sanitize: one clang build of the whole program and its tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, which also holds the fuzz targets. The benchmarks are left out of it.
CONFIGURE_SAN = cmake --preset sanitize -B $(SANBUILD)

.PHONY: deps deps-run configure program build run test test-build sanitize-build sanitize fuzz fuzz-corpus bench screenshots \
        install package clean

# install_missing PACKAGES: apt-get installs those of them that are not installed yet, without the packages
# they only recommend. That needs root: sudo is asked when there, else the command to run as root is shown.
install_missing = @missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "Installing:" $$missing; \
		if [ -n "$(SUDO)" ] && ! command -v sudo >/dev/null 2>&1; then \
			echo "These Debian packages are missing, and installing them needs root, but sudo is not installed." >&2; \
			echo "Run as root:  apt-get install --no-install-recommends" $$missing >&2; \
			echo "(or install sudo and allow yourself to use it), then run make again." >&2; \
			exit 1; \
		fi; \
		$(SUDO) apt-get update -qq && \
		DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

deps-run:
	$(call install_missing,$(RUN_PACKAGES))

deps: deps-run
	$(call install_missing,$(TEST_PACKAGES))

# A new build folder is set up without the tests, which need GoogleTest; once make test has turned them on,
# they stay on.
configure: deps-run
	$(call CONFIGURE,$(if $(TESTS_ON),test,default))

# The program alone; configuring puts the help file beside it in the build tree.
program: configure
	cmake --build $(BUILD) -j $(JOBS) --target ovalith

# Everything the build folder is configured with: the program, its manual page and the rest of what is
# installed, and the tests and benchmarks once make test has configured them.
build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Started in this folder, which keeps its ovalith.ini; the help file sits in the build tree.
run: program
	$(BUILD)/app/ovalith

sanitize-build: deps
	$(CONFIGURE_SAN)
	cmake --build $(SANBUILD) -j $(JOBS)

# The tests of the whole program under the sanitizers.
sanitize: sanitize-build
	ctest --test-dir $(SANBUILD) --output-on-failure -j $(JOBS) -LE fuzz

# Every fuzz target for FUZZ_SECONDS, each printing the coverage it started from and reached.
fuzz: sanitize-build
	OVALITH_FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --test-dir $(SANBUILD) --verbose -j $(JOBS) -L fuzz

# The same, then each committed corpus is replaced by the smallest set of inputs that keeps all the coverage
# found: run it for a few minutes (FUZZ_SECONDS=600) and commit fuzz/corpus/.
fuzz-corpus: sanitize-build
	OVALITH_FUZZ_SECONDS=$(FUZZ_SECONDS) OVALITH_FUZZ_MERGE=1 ctest --test-dir $(SANBUILD) --verbose -j $(JOBS) -L fuzz

test-build: deps
	$(call CONFIGURE,test)
	cmake --build $(BUILD) -j $(JOBS)

# Every stage prints its wall time when it ends, and all of them at the end. The headless tests, the
# sanitizer build's tests with its fuzz runs, and the window checks on virtual X screens (label xvfb) each
# run whatever an earlier one found, so that one failure hides none of the others; make test fails if any
# failed. A window check that cannot run here is skipped, and its reason printed after the checks.
STAGE_TIMES = $(BUILD)/make-test-times
timed = sh scripts/timed-stage.sh $(STAGE_TIMES)

test:
	@mkdir -p $(BUILD) && rm -f $(STAGE_TIMES)
	@$(timed) install $(MAKE) --no-print-directory deps
	@$(timed) build $(MAKE) --no-print-directory test-build
	@$(timed) "sanitizer build" $(MAKE) --no-print-directory sanitize-build
	@status=0; \
	$(timed) "headless tests" ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -LE xvfb || status=1; \
	$(timed) "sanitizer tests" ctest --test-dir $(SANBUILD) --output-on-failure -j $(JOBS) || status=1; \
	$(timed) "window checks" ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -L xvfb || status=1; \
	grep -h '^SKIP: ' $(BUILD)/Testing/Temporary/LastTest.log 2>/dev/null | sed 's/^SKIP: /  skipped /' || true; \
	$(timed); \
	exit $$status

# The default Release flags are given, so a build folder configured with others before uses them.
bench: deps
	$(call install_missing,$(BENCH_FONTS))
	cmake --preset release -B build-release
	cmake --build build-release -j $(JOBS)
	bench/run-all.sh build-release

# The pictures of docs/, taken of the built program on a virtual X screen that Xvfb picks free unless
# SCREENSHOT_DISPLAY names one.
screenshots: deps build
	BUILD=$(BUILD) scripts/screenshot-main.sh
	BUILD=$(BUILD) scripts/screenshot-windows.sh

# Installs what make build built; a build folder that is not there yet is built first. Installing into a system
# prefix needs root, and a build as root would leave files in the build folder that only root can change.
install: $(if $(wildcard $(BUILD)/CMakeCache.txt),,build)
	cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	cd $(BUILD) && cpack

clean:
	rm -rf $(BUILD) $(SANBUILD)

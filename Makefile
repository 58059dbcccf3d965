# Set-up and everyday commands over CMake. `make run` builds and starts the
# tutor on the bundled course; `make test` builds and runs every test, then
# again under AddressSanitizer and UndefinedBehaviorSanitizer.

BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
LEARNER    := $(BUILD)/learner
COURSE     := $(BUILD)/course
# PACKAGE_TEST=ON adds the test that installs the Debian package with dpkg -i
# (as root: it changes this machine); CI turns it on.
PACKAGE_TEST ?= OFF

.PHONY: all build run test test-fast test-asan test-clang-release test-gcc-release test-clang-debug clean web serve-web test-web

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVX_WERROR=ON -DVX_PACKAGE_TEST=$(PACKAGE_TEST)
	cmake --build $(BUILD) -j $(JOBS)

# The learner folder is where the session and colour files land; the compiled
# course is copied there unless the copy is newer (the keyboard installation
# rewrites the lesson file in place). VXTEST.EXE is found along PATH.
run: build
	@if [ ! -f $(COURSE)/VXTUTOR.TXT ] || [ ! -f $(COURSE)/VXTUTOR.NDX ]; then \
	  echo "The bundled course is missing: $(COURSE)/VXTUTOR.TXT and VXTUTOR.NDX were not built." >&2; \
	  echo "Build it with: cmake --build $(BUILD) --target vxlesson_course" >&2; \
	  exit 1; \
	fi
	mkdir -p $(LEARNER)
	cp -u $(COURSE)/VXTUTOR.TXT $(COURSE)/VXTUTOR.NDX $(LEARNER)/
	@for f in VXTEST.TXT VXTEST.NDX; do [ ! -f $(COURSE)/$$f ] || cp -u $(COURSE)/$$f $(LEARNER)/; done
	cd $(LEARNER) && PATH="$(abspath $(BUILD)):$$PATH" "$(abspath $(BUILD))/vxtutor"

test: test-fast test-asan test-web

test-fast: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# ncurses keeps its allocations until the process ends, so leak reports are
# left to the tests that do not start a terminal program.
test-asan:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVX_SANITIZE=ON -DVX_WERROR=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# The other compiler in the other configuration: clang, Release, warnings as
# errors; the unit tests and checks only (the end-to-end tests run above).
CLANG_BUILD ?= build-clang-release
test-clang-release:
	CC=clang CXX=clang++ cmake -S . -B $(CLANG_BUILD) -DCMAKE_BUILD_TYPE=Release -DVX_WERROR=ON
	cmake --build $(CLANG_BUILD) -j $(JOBS)
	cd $(CLANG_BUILD) && ctest --output-on-failure -j $(JOBS) -E '^e2e\.'

# The two other corners, the same way: GCC Release (its optimiser warns where
# RelWithDebInfo does not) and clang Debug.
GCC_BUILD ?= build-gcc-release
test-gcc-release:
	CC=gcc CXX=g++ cmake -S . -B $(GCC_BUILD) -DCMAKE_BUILD_TYPE=Release -DVX_WERROR=ON
	cmake --build $(GCC_BUILD) -j $(JOBS)
	cd $(GCC_BUILD) && ctest --output-on-failure -j $(JOBS) -E '^e2e\.'

CLANG_DEBUG_BUILD ?= build-clang-debug
test-clang-debug:
	CC=clang CXX=clang++ cmake -S . -B $(CLANG_DEBUG_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVX_WERROR=ON
	cmake --build $(CLANG_DEBUG_BUILD) -j $(JOBS)
	cd $(CLANG_DEBUG_BUILD) && ctest --output-on-failure -j $(JOBS) -E '^e2e\.'


# The browser edition: a static site in $(WEB_BUILD)/site/ built with
# Debian's emscripten; the course is compiled by the host build's vxlesson.
WEB_BUILD ?= build-web
WEB_ENV   := NODE_PATH=/usr/share/nodejs
web: build
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DVX_WERROR=ON \
	  -DVX_HOST_COURSE=$(abspath $(BUILD))/course
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

# Port 0: the system picks a free one, which the server prints.
serve-web: web
	python3 -m http.server 0 --bind 127.0.0.1 --directory $(WEB_BUILD)/site

# The site in headless Chromium, driven over the DevTools protocol.
# As under ctest, HOME and the XDG folders are a folder emptied for the run,
# so that neither Chromium nor the tutor reads or writes the developer's home.
WEB_HOME := $(abspath $(WEB_BUILD))/test-home
test-web: web
	rm -rf $(WEB_HOME) && mkdir -p $(WEB_HOME)
	HOME=$(WEB_HOME) XDG_STATE_HOME=$(WEB_HOME)/.local/state XDG_CONFIG_HOME=$(WEB_HOME)/.config \
	  XDG_CACHE_HOME=$(WEB_HOME)/.cache XDG_DATA_HOME=$(WEB_HOME)/.local/share \
	  python3 tests/web/browser_test.py $(WEB_BUILD)/site $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(CLANG_BUILD) $(GCC_BUILD) $(CLANG_DEBUG_BUILD) $(WEB_BUILD)

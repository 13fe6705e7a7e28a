# SPDX-FileCopyrightText: 2026 Les développeurs d'Ohmira
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The two entry points of the README: `make run` and `make test`; `make web`
# builds the browser's module alone (scripts/cross-build.sh web).
BUILD ?= build
JOBS  ?= $(shell nproc)
FUZZ_SECONDS ?= 30
# Optimised as RelWithDebInfo (-O2), without its debugging information:
# nothing `make run` or `make test` does reads it, and it costs up to a
# third of the compile time. BUILD_TYPE=RelWithDebInfo (or Debug) keeps it.
BUILD_TYPE ?= Release

.PHONY: run test web build deps-run deps-test clean

run: deps-run
	$(MAKE) build CMAKE_OPTIONS="-DBUILD_TESTING=OFF -DOHMIRA_BENCH=OFF"
	@if [ -z "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ]; then \
	  echo "Ohmira est une application de bureau : lancez « make run » depuis une session graphique."; \
	  echo "Sans bureau, essayez la calculatrice : $(BUILD)/tools/ohmira-calc serie rouge 5"; \
	  exit 1; \
	fi
	$(BUILD)/src/ohmira

test: deps-test
	$(MAKE) build CMAKE_OPTIONS="-DBUILD_TESTING=ON -DOHMIRA_BENCH=ON -DOHMIRA_WERROR=ON -DOHMIRA_WEB=ON"
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	fuzz/run.sh $(FUZZ_SECONDS)

web:
	JOBS=$(JOBS) scripts/cross-build.sh web $(BUILD)-web -DBUILD_TESTING=OFF

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" $(CMAKE_OPTIONS)
	cmake --build $(BUILD) -j $(JOBS)

deps-run:
	scripts/install-deps.sh run

deps-test:
	scripts/install-deps.sh run test cross cross-arm64 cross-armhf cross-s390x cross-windows web

clean:
	rm -rf $(BUILD) $(BUILD)-web build-fuzz

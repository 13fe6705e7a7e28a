# SPDX-FileCopyrightText: 2026 Les développeurs d'Ohmira
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The bare Qt window bench/startup.sh compares the program with (include()d
# from bench/CMakeLists.txt). Same compiler, flags and Qt as `ohmira`.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
qt_add_executable(bare_window ${CMAKE_CURRENT_LIST_DIR}/bare_window.cpp)
target_include_directories(bare_window PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(bare_window PRIVATE Qt6::Widgets ohmira_warnings)

# The same window in the main window's fonts (bench/startup.sh --fonts).
# Only the font rule is taken from the program: the rest of it stays out.
qt_add_executable(bare_window_fonts ${CMAKE_CURRENT_LIST_DIR}/bare_window.cpp
                  ${PROJECT_SOURCE_DIR}/src/ui/fonts.cpp)
target_include_directories(bare_window_fonts PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(bare_window_fonts PRIVATE OHMIRA_BARE_DESIGN_FONTS
                           $<TARGET_PROPERTY:ohmira_ui,INTERFACE_COMPILE_DEFINITIONS>)
target_link_libraries(bare_window_fonts PRIVATE Qt6::Widgets ohmira_warnings)

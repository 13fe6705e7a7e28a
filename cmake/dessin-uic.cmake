# SPDX-FileCopyrightText: 2026 Les développeurs d'Ohmira
#
# SPDX-License-Identifier: GPL-3.0-or-later

# cmake -DIN=designs/x.ui -DOUT=build/x.ui -DPROPERTY=name -P dessin-uic.cmake
#
# The copy of a design that uic compiles: its fonts given as the dynamic
# property PROPERTY (ui/fonts.h), which the font rule turns into the font
# shown. Compiled as fonts, they would be set, and their text laid out, before
# the rule replaces them, at every start-up. Qt Designer keeps editing the
# design's own file, where they are fonts.
file(READ "${IN}" design)
string(REPLACE [[<property name="font">]] "<property name=\"${PROPERTY}\" stdset=\"0\">" design "${design}")
file(WRITE "${OUT}" "${design}")

// SPDX-FileCopyrightText: 2026 Les développeurs d'Ohmira
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// How many random cases the longest property tests draw. Built for another
// machine (run under qemu) or as WebAssembly, they check the same logic as
// here with that machine's arithmetic, ten times slower: a quarter of the
// cases there keeps those runs short, while the fixed batches still compare
// every answer with this machine's byte for byte. The counts of each kind of
// case met are scaled alike.

namespace ohmira::essai {

#ifdef OHMIRA_TIRAGES_REDUITS
inline constexpr int PartDesTirages = 4;
#else
inline constexpr int PartDesTirages = 1;
#endif

constexpr int tirages(int n)
{
    return (n + PartDesTirages - 1) / PartDesTirages;
}

}  // namespace ohmira::essai

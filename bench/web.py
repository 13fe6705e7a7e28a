#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Les développeurs d'Ohmira
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Speed and size of the WebAssembly module against ohmira-calc --batch.

Usage: bench/web.py OHMIRA_CALC MODULE... [--fois N] [--lignes N] [--sans-chromium]

MODULE: an ohmira.js built by scripts/cross-build.sh web, for instance -Oz (the
default) and -O2, both optimised at the link (without -flto the protocol's
thread_local caches need the atomics feature, which the module goes without):
    scripts/cross-build.sh web build-web-O2 "-DOHMIRA_WEB_OPTIM=-O2 -flto" -DBUILD_TESTING=OFF

Makes the mix of bench/melange_lot.py (default 100 000 lines, seed 23) and
its LED arrays alone (their answers carry all their texts). Per request:
ohmira-calc's time, wall and processor (user + system), its reading and
writing included; each module's time answering the lines, under node
(web/tests/lot.js; wall, and the process's processor time, steadier on a
busy machine) and inside headless Chromium (web/tests/navigateur.py; wall,
the transfer over the DevTools protocol not counted), and its ratio to
ohmira-calc's. The best of N runs (default 3), each in a fresh process.
Then each module's size, raw and gzipped (gzip -9). Every answer is
checked against ohmira-calc's (sha256).
"""

import gzip
import hashlib
import json
import os
import subprocess
import sys
import tempfile

ICI = os.path.dirname(os.path.abspath(__file__))
ESSAIS = os.path.join(ICI, "..", "web", "tests")
sys.path.insert(0, ICI)
import lot  # noqa: E402  (bench/lot.py: timing of a program on a file)


def module(moteur, chemin, entree, sortie):
    """One run of the module: what it says of its time answering (ms, and cpu_ms under node)."""
    commande = {"node": ["node", os.path.join(ESSAIS, "lot.js"), chemin],
                "chromium": ["/usr/bin/python3", os.path.join(ESSAIS, "navigateur.py"), chemin]}[moteur]
    with open(entree, "rb") as e, open(sortie, "wb") as s:
        r = subprocess.run(commande + ["--mesure", "--batch"], stdin=e, stdout=s, stderr=subprocess.PIPE,
                           check=True)
    return json.loads(r.stderr.decode().strip().splitlines()[-1])


def main():
    args = sys.argv[1:]
    fois, lignes, moteurs, positionnels = 3, 100000, ["node", "chromium"], []
    while args:
        a = args.pop(0)
        if a == "--fois":
            fois = int(args.pop(0))
        elif a == "--lignes":
            lignes = int(args.pop(0))
        elif a == "--sans-chromium":
            moteurs = ["node"]
        else:
            positionnels.append(a)
    if len(positionnels) < 2:
        sys.exit(__doc__)
    calc, modules = positionnels[0], positionnels[1:]
    with tempfile.TemporaryDirectory(prefix="ohmira-web-") as dossier:
        melange = os.path.join(dossier, "melange.jsonl")
        with open(melange, "wb") as f:
            subprocess.run([sys.executable, os.path.join(ICI, "melange_lot.py"), str(lignes), "--graine", "23"],
                           stdout=f, check=True)
        montages = os.path.join(dossier, "montages.jsonl")
        with open(melange, "rb") as e, open(montages, "wb") as s:
            s.writelines(l for l in e if b'"circuit": "array"' in l)
        for nom, entree in (("mélange", melange), ("montages seuls", montages)):
            with open(entree, "rb") as f:
                n = sum(1 for _ in f)
            attendu = os.path.join(dossier, "attendu")
            natif = lot.meilleur(calc, ["--batch"], entree, attendu, fois)
            empreinte = lot.empreinte(attendu)
            print(f"== {nom} : {n} lignes")
            print(f"  {'ohmira-calc':<45} : {natif[0] / n * 1e6:7.2f} µs par requête, "
                  f"processeur {natif[1] / n * 1e6:7.2f} µs")
            for m in modules:
                for moteur in moteurs:
                    recu = os.path.join(dossier, "recu")
                    runs = [module(moteur, m, entree, recu) for _ in range(fois)]
                    t = min(r["ms"] for r in runs) / 1000
                    ligne = f"  {os.path.relpath(m) + ' ' + moteur:<45} : {t / n * 1e6:7.2f} µs par requête " \
                            f"({t / natif[0]:.2f} ×)"
                    if "cpu_ms" in runs[0]:
                        c = min(r["cpu_ms"] for r in runs) / 1000
                        ligne += f", processeur {c / n * 1e6:7.2f} µs ({c / natif[1]:.2f} ×)"
                    if lot.empreinte(recu) != empreinte:
                        ligne += "  RÉPONSES DIFFÉRENTES"
                    print(ligne)
    print("== taille")
    for m in modules:
        with open(m, "rb") as f:
            octets = f.read()
        print(f"  {os.path.relpath(m):<40} : {len(octets):,} octets, {len(gzip.compress(octets, 9)):,} compressé "
              f"(gzip -9), sha256 {hashlib.sha256(octets).hexdigest()[:16]}…".replace(",", " "))


if __name__ == "__main__":
    main()

// SPDX-FileCopyrightText: 2026 Les développeurs d'Ohmira
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Combinations from the stock: the worked examples, each part's worst-case
// power against a fine sampling of the tolerances, the rule and the finder
// against a brute force over random small stocks.

#include "core/montage.h"

#include "core/combinaisons.h"
#include "core/decimal.h"
#include "core/series.h"
#include "core/texte_combinaisons.h"
#include "stock_brut.h"
#include "tirages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace ohmira;
using namespace ohmira::brut;

namespace {

using Ar = Arrangement;

Rationnel q(const char* texte)
{
    return valeurExacte(*lireDecimal(texte, "."));
}

Stock stock(std::initializer_list<const char*> lignes)
{
    Stock s;
    for (const char* l : lignes)
        s.push_back(*lireEntree(l, ",").entree);
    return s;
}

Piece piece(std::int64_t ohms)
{
    Piece p;
    p.ohms = ohms;
    p.tolerance = Rationnel(1, 20);
    return p;
}

std::vector<Rationnel> valeurs(const Combinaison& c)
{
    std::vector<Rationnel> v;
    for (const Piece& p : c.pieces)
        v.push_back(p.ohms);
    return v;
}

// One LED of 2 V at 20 mA: the window from 30 mA at most and 10 mA at
// least, the voltage across the resistor exact.
DemandeStock led(const char* tension, int pieces)
{
    const Rationnel u = q(tension) - 2;
    DemandeStock d;
    d.exacte = u / q("0.020");
    d.basseMin = u / q("0.030");
    d.hauteMax = u / q("0.010");
    d.regime = Regime{Regime::Sorte::Tension, u};
    d.pieces = pieces;
    return d;
}

}  // namespace

TEST(Combinaisons, WorkedExamples)
{
    // Parts of 1 W: each rated for its place in every answer below.
    const StockPrepare tiroir(stock({"150 1 W", "680 1 W", "1k 1 W"}));

    // 18,4 V: exactly 820 Ω. Two parts: 680 + 150; one: 1 kΩ at 16,4 mA.
    const ResultatStock a = choisirDansStock(tiroir, led("18.4", 2));
    ASSERT_EQ(a.parPieces.size(), 2u);
    const ChoixStock& deux = a.choix();
    ASSERT_TRUE(deux.achetee);
    EXPECT_EQ(deux.position, PositionAchat::Nominale);
    EXPECT_EQ(deux.achetee->arrangement, Ar::Serie);
    EXPECT_EQ(valeurs(*deux.achetee), (std::vector<Rationnel>{680, 150}));
    EXPECT_EQ(deux.achetee->ohms, 830);
    EXPECT_EQ(deux.achetee->basse, q("788.5"));
    EXPECT_EQ(deux.achetee->haute, q("871.5"));
    const ChoixStock& une = a.parPieces[0];
    ASSERT_TRUE(une.achetee);
    EXPECT_EQ(une.achetee->arrangement, Ar::Seule);
    EXPECT_EQ(une.achetee->ohms, 1000);
    EXPECT_EQ(q("16.4") / une.achetee->ohms, q("0.0164"));
    // Each part's worst-case power at 16,4 V: the 680 Ω low with the 150 Ω
    // low, 16,4² × 646 / 788,5² (279 mW, 1 W); the 150 Ω high with the 680 Ω
    // low, 16,4² × 157,5 / 803,5² (65,6 mW, 1/4 W).
    EXPECT_EQ(deux.achetee->pieces[0].puissance, q("16.4") * q("16.4") * 646 / (q("788.5") * q("788.5")));
    EXPECT_EQ(deux.achetee->pieces[1].puissance, q("16.4") * q("16.4") * q("157.5") / (q("803.5") * q("803.5")));
    EXPECT_EQ(deux.achetee->puissanceMax, deux.achetee->pieces[0].puissance);
    EXPECT_EQ(deux.achetee->pieces[0].calibre->texte, "1 W");
    // At the nominal values: 20 mA minus a little, 680 × (16,4 / 830)².
    const Rationnel i = q("16.4") / 830;
    EXPECT_EQ(puissancesNominales(*deux.achetee, *led("18.4", 2).regime),
              (std::vector<Rationnel>{i * i * 680, i * i * 150}));
    EXPECT_EQ(deux.achetee->pieces[1].calibre->texte, "1/4 W");

    // 11,2 V: 460 Ω, 1k ∥ 1k; with a single resistor, 680 Ω.
    const ResultatStock b = choisirDansStock(tiroir, led("11.2", 2));
    EXPECT_EQ(b.choix().achetee->arrangement, Ar::Parallele);
    EXPECT_EQ(valeurs(*b.choix().achetee), (std::vector<Rationnel>{1000, 1000}));
    EXPECT_EQ(b.parPieces[0].achetee->ohms, 680);

    // Only one 1k: 1k ∥ 1k cannot be made, 680 Ω is the nearest above.
    const StockPrepare un(stock({"150 1 W", "680 1 W", "1k x1 1 W"}));
    EXPECT_EQ(choisirDansStock(un, led("11.2", 2)).choix().achetee->ohms, 680);
    // Three parts: 680 ∥ (1k + 680), 484,07 Ω, the nearest at or above.
    const ResultatStock trois = choisirDansStock(tiroir, led("11.2", 3));
    EXPECT_EQ(trois.choix().achetee->arrangement, Ar::ParalleleSerie);
    EXPECT_EQ(valeurs(*trois.choix().achetee), (std::vector<Rationnel>{680, 1000, 680}));
    EXPECT_EQ(trois.choix().achetee->ohms, Rationnel(28560, 59));
}

TEST(Combinaisons, RuleAtTheWindowsEnds)
{
    // One tolerance: the window holds the values between two bounds.
    const StockPrepare e12(kitStock(KitStock::E12));
    DemandeStock d;
    d.exacte = 800;
    d.pieces = 1;
    // The nominal choice 820 Ω, at 5 %: 779 to 861 Ω.
    d.basseMin = 779;
    d.hauteMax = 861;
    EXPECT_EQ(choisirDansStock(e12, d).choix().position, PositionAchat::Nominale);
    // A limit exactly reached is in the window; one beyond is not.
    d.basseMin = q("779.000001");
    d.hauteMax = 1050;
    auto c = choisirDansStock(e12, d).choix();
    EXPECT_EQ(c.position, PositionAchat::AuDessus);
    EXPECT_EQ(c.achetee->ohms, 1000);
    EXPECT_EQ(c.nominale->ohms, 820);
    // Too high: the largest inside.
    d.basseMin = 100;
    d.hauteMax = q("860.999");
    c = choisirDansStock(e12, d).choix();
    EXPECT_EQ(c.position, PositionAchat::AuDessous);
    EXPECT_EQ(c.achetee->ohms, 680);
    // Nothing inside: the smallest value whose lowest is at least A.
    d.basseMin = 800;
    d.hauteMax = 820;
    c = choisirDansStock(e12, d).choix();
    EXPECT_EQ(c.position, PositionAchat::AucuneSure);
    EXPECT_EQ(c.achetee->ohms, 1000);
    // ... and none at all past the stock's largest.
    d.basseMin = 2000000;
    c = choisirDansStock(e12, d).choix();
    EXPECT_EQ(c.position, PositionAchat::AucuneSure);
    EXPECT_FALSE(c.achetee);
    // Beyond what the stock makes: its largest value is the nominal choice.
    d.exacte = 5000000;
    d.basseMin = 0;
    d.hauteMax = 10000000;
    d.pieces = 2;
    c = choisirDansStock(e12, d).choix();
    EXPECT_EQ(c.nominale->ohms, 2000000);
    EXPECT_EQ(c.position, PositionAchat::Nominale);

    // An empty stock, one counted out, or of no resistor makes nothing.
    for (const Stock& s : {Stock{}, stock({"1k x0"}), Stock{{1000, std::nullopt, 1}, {0, std::nullopt, 0}}}) {
        const ResultatStock r = choisirDansStock(StockPrepare(s), d);
        EXPECT_FALSE(r.choix().nominale);
        EXPECT_FALSE(r.choix().achetee);
        EXPECT_FALSE(approcher(StockPrepare(s), 820).parPieces[0]);
    }
    EXPECT_FALSE(approcher(StockPrepare(stock({"1k"})), 0).parPieces[0]);
}

TEST(Combinaisons, ThreePartsFromFiveHundredValuesAtMost)
{
    Stock s;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(SortesMaxTroisPieces); ++i)
        s.push_back({100 + i, std::nullopt, Rationnel(1, 20)});
    DemandeStock d;
    d.exacte = 1000;
    d.basseMin = 0;
    d.hauteMax = 2000;
    d.pieces = 3;
    EXPECT_EQ(StockPrepare(s).piecesMax(), 3);
    EXPECT_EQ(choisirDansStock(StockPrepare(s), d).parPieces.size(), 3u);
    // The same value at a narrower tolerance takes the wider one's place,
    // but a second tolerance lowers the most combined by three to 353.
    s.push_back({100, std::nullopt, Rationnel(1, 100)});
    const StockPrepare trop(s);
    EXPECT_EQ(trop.piecesMax(), 2);
    const ResultatStock r = choisirDansStock(trop, d);
    ASSERT_EQ(r.parPieces.size(), 2u);
    EXPECT_EQ(r.choix().achetee->ohms, 1000);
    EXPECT_TRUE(approcher(trop, 1000).parPieces[1]);
    EXPECT_FALSE(approcher(trop, 1000).parPieces[2]);
}

TEST(Combinaisons, EqualValuesFewerPartsThenLessPower)
{
    // 1 kΩ alone, as 2k ∥ 2k and as 500 + 500: one part first.
    const StockPrepare s(stock({"500", "1k", "2k"}));
    DemandeStock d;
    d.exacte = 1000;
    d.basseMin = 0;
    d.hauteMax = 100000;
    d.regime = Regime{Regime::Sorte::Tension, 10};
    d.pieces = 3;
    EXPECT_EQ(choisirDansStock(s, d).choix().achetee->arrangement, Ar::Seule);
    // 1,5 kΩ as 1k + 500 and as 3k ∥ 3k: in parallel each part burns at
    // most 10² / 2 850 W, in series the 1k up to 10² × 950 / 1 425² W. The
    // lower worst-case power wins over the usual order.
    const StockPrepare s2(stock({"500", "1k", "3k"}));
    const Combinaison par = combiner(Ar::Parallele, {piece(3000), piece(3000)}, d.regime);
    const Combinaison ser = combiner(Ar::Serie, {piece(1000), piece(500)}, d.regime);
    EXPECT_EQ(par.puissanceMax, Rationnel(100, 2850));
    EXPECT_EQ(ser.puissanceMax, Rationnel(100 * 950, 1425 * 1425));
    d.exacte = 1500;
    d.pieces = 2;
    const Combinaison c = *choisirDansStock(s2, d).choix().achetee;
    EXPECT_EQ(c.arrangement, Ar::Parallele);
    EXPECT_EQ(c.puissanceMax, par.puissanceMax);
    // A tighter part of the same value, as one more entry: its own tolerance.
    const StockPrepare s3(stock({"820", "820 1 %"}));
    d.exacte = 820;
    d.basseMin = q("811.8");
    d.hauteMax = q("828.2");
    d.pieces = 1;
    const ChoixStock c3 = choisirDansStock(s3, d).choix();
    EXPECT_EQ(c3.position, PositionAchat::Nominale);
    EXPECT_EQ(c3.achetee->pieces[0].tolerance, Rationnel(1, 100));
    EXPECT_EQ(c3.achetee->pieces[0].entree, 1u);
}

namespace {

// The power in each part, in doubles, for given values: the circuit solved.
std::vector<double> puissancesCircuit(Ar a, const std::vector<double>& x, Regime::Sorte sorte, double e)
{
    const auto par = [](double p, double r) { return p * r / (p + r); };
    const std::size_t n = x.size();
    std::vector<double> p(n);
    const bool tension = sorte == Regime::Sorte::Tension;
    switch (a) {
    case Ar::Seule:
        p[0] = tension ? e * e / x[0] : e * e * x[0];
        break;
    case Ar::Serie: {
        double s = 0;
        for (const double v : x)
            s += v;
        const double i = tension ? e / s : e;
        for (std::size_t k = 0; k < n; ++k)
            p[k] = i * i * x[k];
        break;
    }
    case Ar::Parallele: {
        double r = x[0];
        for (std::size_t k = 1; k < n; ++k)
            r = par(r, x[k]);
        const double u = tension ? e : e * r;
        for (std::size_t k = 0; k < n; ++k)
            p[k] = u * u / x[k];
        break;
    }
    case Ar::SerieParallele: {
        const double pp = par(x[1], x[2]);
        const double i = tension ? e / (x[0] + pp) : e;
        p[0] = i * i * x[0];
        const double up = i * pp;
        p[1] = up * up / x[1];
        p[2] = up * up / x[2];
        break;
    }
    case Ar::ParalleleSerie: {
        const double u = tension ? e : e * par(x[0], x[1] + x[2]);
        p[0] = u * u / x[0];
        const double is = u / (x[1] + x[2]);
        p[1] = is * is * x[1];
        p[2] = is * is * x[2];
        break;
    }
    }
    return p;
}

}  // namespace

TEST(Combinaisons, WorstCasePowerIsTheLargestOverTheTolerances)
{
    std::mt19937_64 alea(2426);
    const std::vector<const char*> valeursE = {"10", "47", "100", "150", "330", "1000", "2200", "10000"};
    const std::vector<Rationnel> tolerances = {0, Rationnel(1, 100), Rationnel(1, 20), Rationnel(1, 5)};
    const struct {
        Ar a;
        std::size_t n;
    } formes[] = {{Ar::Seule, 1}, {Ar::Serie, 2}, {Ar::Parallele, 2}, {Ar::Serie, 3},
                  {Ar::Parallele, 3}, {Ar::SerieParallele, 3}, {Ar::ParalleleSerie, 3}};
    constexpr int Pas = 16;
    for (int essai = 0; essai < 60; ++essai) {
        for (const auto& f : formes) {
            std::vector<Piece> pieces(f.n);
            for (Piece& p : pieces) {
                p.ohms = q(valeursE[static_cast<std::size_t>(alea() % valeursE.size())]);
                p.tolerance = tolerances[static_cast<std::size_t>(alea() % tolerances.size())];
            }
            for (const auto sorte : {Regime::Sorte::Tension, Regime::Sorte::Courant}) {
                const Regime r{sorte, sorte == Regime::Sorte::Tension ? Rationnel(12) : Rationnel(1, 50)};
                const Combinaison c = combiner(f.a, pieces, r);
                const double e = versDouble(r.valeur);
                std::vector<double> bas(f.n), haut(f.n), exactes(f.n), vus(f.n, 0);
                for (std::size_t i = 0; i < f.n; ++i) {
                    bas[i] = versDouble(c.pieces[i].ohms * (1 - c.pieces[i].tolerance));
                    haut[i] = versDouble(c.pieces[i].ohms * (1 + c.pieces[i].tolerance));
                    exactes[i] = versDouble(c.pieces[i].puissance);
                }
                const int total = f.n == 1 ? Pas + 1 : f.n == 2 ? (Pas + 1) * (Pas + 1) : (Pas + 1) * (Pas + 1) * (Pas + 1);
                for (int k = 0; k < total; ++k) {
                    std::vector<double> x(f.n);
                    int reste = k;
                    for (std::size_t i = 0; i < f.n; ++i) {
                        x[i] = bas[i] + (haut[i] - bas[i]) * (reste % (Pas + 1)) / Pas;
                        reste /= Pas + 1;
                    }
                    const std::vector<double> p = puissancesCircuit(f.a, x, sorte, e);
                    for (std::size_t i = 0; i < f.n; ++i)
                        vus[i] = std::max(vus[i], p[i]);
                }
                std::vector<double> nominales(f.n);
                for (std::size_t i = 0; i < f.n; ++i)
                    nominales[i] = versDouble(c.pieces[i].ohms);
                const std::vector<double> attendues = puissancesCircuit(f.a, nominales, sorte, e);
                const std::vector<Rationnel> vues = puissancesNominales(c, r);
                for (std::size_t i = 0; i < f.n; ++i) {
                    EXPECT_NEAR(versDouble(vues[i]), attendues[i], attendues[i] * 1e-12);
                    EXPECT_LE(vues[i], c.pieces[i].puissance);
                    EXPECT_LE(vus[i], exactes[i] * (1 + 1e-12)) << static_cast<int>(f.a) << " part " << i;
                    EXPECT_GE(vus[i], exactes[i] * (1 - 2e-3)) << static_cast<int>(f.a) << " part " << i;
                    EXPECT_EQ(c.pieces[i].calibre, calibrePourExact(c.pieces[i].puissance));
                }
            }
        }
    }
}

namespace {

bool cleAvant(const Combinaison& x, const Combinaison& y)
{
    if (x.nombre() != y.nombre())
        return x.nombre() < y.nombre();
    return x.puissanceMax < y.puissanceMax;
}

using Ordre = std::function<bool(const Combinaison&, const Combinaison&)>;

// The best way (fewest parts, least power, or as `avant` says) among those
// of value v that `garder` keeps.
std::optional<Combinaison> meilleureBrute(const std::vector<Combinaison>& c, const Rationnel& v,
                                          const std::function<bool(const Combinaison&)>& garder,
                                          const Ordre& avant = cleAvant)
{
    std::optional<Combinaison> m;
    for (const Combinaison& x : c)
        if (x.ohms == v && garder(x) && (!m || avant(x, *m)))
            m = x;
    return m;
}

ChoixStock choixBrut(const std::vector<Combinaison>& c, const DemandeStock& d, const Ordre& avant = cleAvant)
{
    ChoixStock r;
    if (c.empty())
        return r;
    std::optional<Rationnel> n, dessous, dessus;
    for (const Combinaison& x : c) {
        if (x.ohms >= d.exacte && (!n || x.ohms < *n))
            n = x.ohms;
        if (x.ohms <= d.exacte && (!dessous || x.ohms > *dessous))
            dessous = x.ohms;
        if (x.ohms > d.exacte && (!dessus || x.ohms < *dessus))
            dessus = x.ohms;
    }
    if (!n)
        for (const Combinaison& x : c)
            if (!n || x.ohms > *n)
                n = x.ohms;
    const auto toutes = [](const Combinaison&) { return true; };
    if (dessous)
        r.dessous = meilleureBrute(c, *dessous, toutes, avant);
    if (dessus)
        r.dessus = meilleureBrute(c, *dessus, toutes, avant);
    const auto sure = [&](const Combinaison& x) { return x.basse >= d.basseMin && x.haute <= d.hauteMax; };
    r.nominale = meilleureBrute(c, *n, toutes, avant);
    if ((r.achetee = meilleureBrute(c, *n, sure, avant))) {
        r.position = PositionAchat::Nominale;
        return r;
    }
    std::optional<Rationnel> auDessus, auDessous, secours;
    for (const Combinaison& x : c) {
        if (sure(x) && x.ohms > *n && (!auDessus || x.ohms < *auDessus))
            auDessus = x.ohms;
        if (sure(x) && x.ohms < *n && (!auDessous || x.ohms > *auDessous))
            auDessous = x.ohms;
        if (x.basse >= d.basseMin && (!secours || x.ohms < *secours))
            secours = x.ohms;
    }
    if (auDessus) {
        r.position = PositionAchat::AuDessus;
        r.achetee = meilleureBrute(c, *auDessus, sure, avant);
    } else if (auDessous) {
        r.position = PositionAchat::AuDessous;
        r.achetee = meilleureBrute(c, *auDessous, sure, avant);
    } else {
        r.position = PositionAchat::AucuneSure;
        if (secours)
            r.achetee =
                meilleureBrute(c, *secours, [&](const Combinaison& x) { return x.basse >= d.basseMin; }, avant);
    }
    return r;
}

void memeCle(const std::optional<Combinaison>& attendue, const std::optional<Combinaison>& vue, const std::string& ou)
{
    ASSERT_EQ(attendue.has_value(), vue.has_value()) << ou;
    if (!attendue)
        return;
    EXPECT_EQ(attendue->ohms, vue->ohms) << ou;
    EXPECT_EQ(attendue->nombre(), vue->nombre()) << ou;
    EXPECT_EQ(attendue->puissanceMax, vue->puissanceMax) << ou;
}

// A rating, mostly the usual 1/4 W.
const Calibre* calibreAuHasard(std::mt19937_64& alea)
{
    static const std::vector<const Calibre*> autres = {&Calibres[0], &Calibres[2], &Calibres[3], &Calibres[4]};
    return alea() % 3 ? &CalibreUsuel : autres[static_cast<std::size_t>(alea() % autres.size())];
}

// A regime from none to one where most small parts burn more than their
// rating allows: a voltage up to 20 / 7 V, a current up to 20 / 700 A or,
// now and then, amperes, where few parts are rated for their place.
std::optional<Regime> regimeAuHasard(std::mt19937_64& alea)
{
    switch (alea() % 4) {
    case 0: return std::nullopt;
    case 1:
    case 2: return Regime{Regime::Sorte::Tension, Rationnel(1 + static_cast<std::int64_t>(alea() % 20), 7)};
    default:
        return Regime{Regime::Sorte::Courant,
                      Rationnel(1 + static_cast<std::int64_t>(alea() % 20), alea() % 4 ? 700 : 7)};
    }
}

Stock stockAuHasard(std::mt19937_64& alea)
{
    const std::vector<const char*> valeursE = {"10", "15", "22", "33", "47", "68", "100", "150", "220",
                                               "330", "470", "680", "1000", "1500", "123.4", "0.5", "2000",
                                               // as near as doubles cannot tell
                                               "1000.000000000000001", "999.999999999999999"};
    const std::vector<Rationnel> tolerances = {0, Rationnel(1, 100), Rationnel(1, 20), Rationnel(1, 10)};
    Stock s;
    const auto n = static_cast<std::size_t>(1 + alea() % 7);
    for (std::size_t i = 0; i < n; ++i) {
        EntreeStock e;
        e.ohms = q(valeursE[static_cast<std::size_t>(alea() % valeursE.size())]);
        // Mostly one tolerance, as a real drawer.
        e.tolerance = alea() % 3 ? Rationnel(1, 20) : tolerances[static_cast<std::size_t>(alea() % tolerances.size())];
        e.calibre = calibreAuHasard(alea);
        const auto qte = alea() % 5;
        if (qte < 4)
            e.quantite = static_cast<std::int64_t>(qte);
        s.push_back(e);
    }
    return s;
}

}  // namespace

TEST(Combinaisons, RuleAgainstBruteForce)
{
    std::mt19937_64 alea(20260);
    int positions[4] = {}, sansValeur = 0;
    for (int essai = 0; essai < ohmira::essai::tirages(600); ++essai) {
        const Stock s = stockAuHasard(alea);
        const StockPrepare prep(s);
        const std::vector<SorteBrute> sortes = sortesBrutes(s);
        DemandeStock d;
        // Near what the stock makes, windows from wide to empty.
        const auto facteur = [&](std::int64_t de, std::int64_t a) {
            return Rationnel(de + static_cast<std::int64_t>(alea() % static_cast<std::uint64_t>(a - de + 1)), 100);
        };
        d.exacte = s[static_cast<std::size_t>(alea() % s.size())].ohms * facteur(30, 250);
        d.basseMin = d.exacte * facteur(30, 125);
        d.hauteMax = d.exacte * facteur(95, 300);
        d.regime = regimeAuHasard(alea);
        d.calibres = alea() % 5 != 0;
        d.pieces = 3;
        const ResultatStock r = choisirDansStock(prep, d);
        ASSERT_EQ(r.parPieces.size(), 3u);
        for (int k = 1; k <= 3; ++k) {
            const std::string ou = "essai " + std::to_string(essai) + ", " + std::to_string(k) + " pièces";
            const std::vector<Combinaison> c = toutes(sortes, k, d.regime, d.calibres);
            const ChoixStock attendu = choixBrut(c, d);
            const ChoixStock& vu = r.parPieces[static_cast<std::size_t>(k - 1)];
            EXPECT_EQ(attendu.position, vu.position) << ou;
            memeCle(attendu.nominale, vu.nominale, ou + " (nominale)");
            memeCle(attendu.achetee, vu.achetee, ou + " (achetée)");
            memeCle(attendu.dessous, vu.dessous, ou + " (en dessous)");
            memeCle(attendu.dessus, vu.dessus, ou + " (au-dessus)");
            for (const auto* x : {&vu.nominale, &vu.achetee, &vu.dessous, &vu.dessus})
                if (*x && d.regime && d.calibres) {
                    EXPECT_TRUE(supportee(**x)) << ou;
                }
            ++positions[static_cast<int>(vu.position)];
            // Parts whose ratings leave no value at all (when others would).
            sansValeur += !vu.nominale && !sortes.empty();
        }
    }
    // Every branch of the rule was met.
    for (const int p : positions)
        EXPECT_GT(p, essai::tirages(50)) << positions[0] << " " << positions[1] << " " << positions[2] << " " << positions[3];
    EXPECT_GT(sansValeur, essai::tirages(20));
}

TEST(Combinaisons, FinderAgainstBruteForce)
{
    std::mt19937_64 alea(820);
    for (int essai = 0; essai < 200; ++essai) {
        const Stock s = stockAuHasard(alea);
        const StockPrepare prep(s);
        const std::vector<SorteBrute> sortes = sortesBrutes(s);
        const Rationnel voulue(static_cast<std::int64_t>(1 + alea() % 40000), 10);
        const Approches a = approcher(prep, voulue);
        const std::vector<Combinaison> c = toutes(sortes, 3, std::nullopt);
        for (std::size_t k = 1; k <= 3; ++k) {
            const std::string ou = "essai " + std::to_string(essai) + ", " + std::to_string(k) + " pièces";
            std::optional<Combinaison> m;
            const auto distance = [&](const Combinaison& x) {
                const Rationnel e = x.ohms - voulue;
                return e.sign() < 0 ? -e : e;
            };
            for (const Combinaison& x : c) {
                if (x.nombre() != k)
                    continue;
                if (!m) {
                    m = x;
                    continue;
                }
                const int dd = comparer(distance(x), distance(*m));
                if (dd < 0 || (dd == 0 && x.ohms > m->ohms) ||
                    (dd == 0 && x.ohms == m->ohms && x.haute - x.basse < m->haute - m->basse))
                    m = x;
            }
            const auto& vu = a.parPieces[k - 1];
            ASSERT_EQ(m.has_value(), vu.has_value()) << ou;
            if (!m)
                continue;
            EXPECT_EQ(vu->combinaison.ohms, m->ohms) << ou;
            EXPECT_EQ(vu->combinaison.haute - vu->combinaison.basse, m->haute - m->basse) << ou;
            EXPECT_EQ(vu->erreur, (m->ohms - voulue) / voulue) << ou;
        }
    }
}

namespace {

// A drawer of `n` values of E24 from 10 Ω to 9,1 MΩ, mostly at 5 %, some
// counted (none, one, two of a value), some written twice.
Stock grandStockAuHasard(std::mt19937_64& alea, std::size_t n)
{
    const auto e24 = definition(SerieE::E24).valeurs;
    const std::vector<Rationnel> tolerances = {0, Rationnel(1, 100), Rationnel(1, 20), Rationnel(1, 10)};
    Stock s;
    for (std::size_t i = 0; i < n; ++i) {
        EntreeStock e;
        std::int64_t decade = 1;
        for (auto d = alea() % 6; d > 0; --d)
            decade *= 10;
        e.ohms = Rationnel(e24[static_cast<std::size_t>(alea() % e24.size())] * decade, 10);
        e.tolerance = alea() % 4 ? Rationnel(1, 20) : tolerances[static_cast<std::size_t>(alea() % tolerances.size())];
        e.calibre = calibreAuHasard(alea);
        if (const auto qte = alea() % 8; qte < 3)
            e.quantite = static_cast<std::int64_t>(qte);
        s.push_back(e);
    }
    return s;
}

}  // namespace

// Whether a window holds a value, as the layout asks it of each length of
// string: the whole rule's answer (anything but AucuneSure), and over small
// stocks the brute force's; windows from wide to empty, beyond what the
// stock makes, and at a combination's very worst cases, just held or just
// missed.
TEST(Combinaisons, WindowHeldAsTheRuleSays)
{
    std::mt19937_64 alea(4243);
    const auto facteur = [&](std::int64_t de, std::int64_t a) {
        return Rationnel(de + static_cast<std::int64_t>(alea() % static_cast<std::uint64_t>(a - de + 1)), 100);
    };
    int tenues[2] = {}, bords = 0;
    for (int essai = 0; essai < ohmira::essai::tirages(700); ++essai) {
        const bool petit = essai % 2 == 0;
        const std::size_t valeurs = essai % 50 == 1 ? 520 : static_cast<std::size_t>(10 + alea() % 140);
        const Stock s = petit ? stockAuHasard(alea) : grandStockAuHasard(alea, valeurs);
        const StockPrepare prep(s);
        const int pieces = 1 + static_cast<int>(alea() % 3);
        const std::optional<Regime> regime = regimeAuHasard(alea);
        std::vector<Combinaison> toutesLes;
        if (petit)
            toutesLes = toutes(sortesBrutes(s), pieces, regime);
        // Windows around a value of the stock's, scaled from a tenth to
        // four times: then at the worst cases of what makes the nearest.
        const Rationnel v = s[static_cast<std::size_t>(alea() % s.size())].ohms * facteur(10, 400);
        std::vector<std::pair<Rationnel, Rationnel>> fenetres;
        for (int f = 0; f < 3; ++f)
            fenetres.emplace_back(v * facteur(40, 110), v * facteur(90, 170));
        fenetres.emplace_back(-v, v * facteur(1, 5));
        const Rationnel epsilon(1, Entier(10) * Entier(1000000000) * Entier(1000000000) * Entier(1000000000));
        const Approches proches = approcher(prep, v, pieces);
        if (const auto& c = proches.parPieces[static_cast<std::size_t>(pieces - 1)]) {
            const Combinaison& x = c->combinaison;
            fenetres.emplace_back(x.basse, x.haute);
            fenetres.emplace_back(x.basse + epsilon, x.haute);
            fenetres.emplace_back(x.basse, x.haute - epsilon);
            bords += 3;
        }
        for (const auto& [a, b] : fenetres) {
            const std::string ou = "essai " + std::to_string(essai) + ", " + std::to_string(pieces) + " pièces, " +
                                   std::to_string(versDouble(a)) + " à " + std::to_string(versDouble(b)) + " Ω";
            DemandeStock d;
            d.exacte = v * facteur(30, 250);
            d.basseMin = a;
            d.hauteMax = b;
            d.pieces = pieces;
            d.regime = regime;
            const bool regle = choisirDansStock(prep, d).choix().position != PositionAchat::AucuneSure;
            const bool vu = tientDansFenetre(prep, a, b, pieces, regime);
            EXPECT_EQ(regle, vu) << ou;
            if (petit) {
                // Bound by name: clang 14 (emscripten's) captures no structured binding.
                const bool brut =
                    std::any_of(toutesLes.begin(), toutesLes.end(), [&bas = a, &haut = b](const Combinaison& x) {
                        return x.basse >= bas && x.haute <= haut;
                    });
                EXPECT_EQ(brut, vu) << ou;
            }
            ++tenues[vu];
        }
    }
    EXPECT_GT(tenues[0], essai::tirages(500));
    EXPECT_GT(tenues[1], essai::tirages(500));
    EXPECT_GT(bords, essai::tirages(1000));
}

namespace {

// The whole order between ways to make one value, as the rule states it:
// fewer parts, less power in any part, the arrangement, then part by part
// the larger value and the narrower tolerance, then part by part the higher
// rating.
bool avantComplet(const Combinaison& x, const Combinaison& y)
{
    if (x.nombre() != y.nombre())
        return x.nombre() < y.nombre();
    if (x.puissanceMax != y.puissanceMax)
        return x.puissanceMax < y.puissanceMax;
    if (x.arrangement != y.arrangement)
        return x.arrangement < y.arrangement;
    for (std::size_t i = 0; i < x.nombre(); ++i) {
        if (x.pieces[i].ohms != y.pieces[i].ohms)
            return x.pieces[i].ohms > y.pieces[i].ohms;
        if (x.pieces[i].tolerance != y.pieces[i].tolerance)
            return x.pieces[i].tolerance < y.pieces[i].tolerance;
    }
    for (std::size_t i = 0; i < x.nombre(); ++i) {
        const Fraction a = x.pieces[i].calibreStock->watts, b = y.pieces[i].calibreStock->watts;
        if (a.num * b.den != b.num * a.den)
            return a.num * b.den > b.num * a.den;
    }
    return false;
}

// A combination whole, as wired: each part with its tolerance.
std::string cablee(const std::optional<Combinaison>& c)
{
    return c ? texte::cablage(*c, ",") + " (" + std::to_string(static_cast<int>(c->arrangement)) + ")" : "aucune";
}

// A few values, each at one to four tolerances and ratings, counted (0 to 2)
// or not.
Stock stockPlusieursTolerances(std::mt19937_64& alea)
{
    const std::vector<std::int64_t> valeurs = {100, 150, 220, 330, 470, 1000};
    const std::vector<Rationnel> tolerances = {0, Rationnel(1, 200), Rationnel(1, 100), Rationnel(1, 50),
                                               Rationnel(1, 20), Rationnel(1, 10)};
    Stock s;
    for (auto n = 1 + alea() % 3; n > 0; --n) {
        const std::int64_t v = valeurs[static_cast<std::size_t>(alea() % valeurs.size())];
        for (auto t = 1 + alea() % 4; t > 0; --t) {
            EntreeStock e{v, std::nullopt, tolerances[static_cast<std::size_t>(alea() % tolerances.size())],
                          calibreAuHasard(alea)};
            if (alea() % 3)
                e.quantite = static_cast<std::int64_t>(alea() % 3);
            s.push_back(e);
        }
    }
    std::shuffle(s.begin(), s.end(), alea);
    return s;
}

}  // namespace

// Of one value only the kinds not dominated by three parts (a tolerance as
// narrow, a rating as high) are searched; the answers are still a brute
// force's over the whole stock, part for part, tolerances, ratings and
// powers included, for the rule and for the finder.
TEST(Combinaisons, OneValueAtSeveralTolerancesAnswersAsTheWholeStock)
{
    std::mt19937_64 alea(3003);
    int laissees = 0;
    for (int essai = 0; essai < ohmira::essai::tirages(400); ++essai) {
        const Stock s = stockPlusieursTolerances(alea);
        const StockPrepare prep(s);
        const std::vector<SorteBrute> sortes = sortesBrutes(s);
        laissees += prep.sortes() < sortes.size();
        const auto facteur = [&](std::int64_t de, std::int64_t a) {
            return Rationnel(de + static_cast<std::int64_t>(alea() % static_cast<std::uint64_t>(a - de + 1)), 100);
        };
        DemandeStock d;
        d.exacte = s[static_cast<std::size_t>(alea() % s.size())].ohms * facteur(30, 300);
        d.basseMin = d.exacte * facteur(60, 105);
        d.hauteMax = d.exacte * facteur(95, 160);
        d.regime = regimeAuHasard(alea);
        d.pieces = 3;
        const ResultatStock r = choisirDansStock(prep, d);
        ASSERT_EQ(r.parPieces.size(), 3u);
        const Approches a = approcher(prep, d.exacte);
        for (int k = 1; k <= 3; ++k) {
            const std::string ou = "essai " + std::to_string(essai) + ", " + std::to_string(k) + " pièces";
            const ChoixStock attendu = choixBrut(toutes(sortes, k, d.regime), d, avantComplet);
            const ChoixStock& vu = r.parPieces[static_cast<std::size_t>(k - 1)];
            EXPECT_EQ(attendu.position, vu.position) << ou;
            EXPECT_EQ(cablee(attendu.nominale), cablee(vu.nominale)) << ou;
            EXPECT_EQ(cablee(attendu.achetee), cablee(vu.achetee)) << ou;
            if (attendu.achetee && vu.achetee) {
                EXPECT_EQ(attendu.achetee->puissanceMax, vu.achetee->puissanceMax) << ou;
            }

            // The finder: the nearest, above when as near, the narrower worst
            // cases, then the same order.
            std::optional<Combinaison> proche;
            for (const Combinaison& x : toutes(sortes, k, std::nullopt)) {
                if (x.nombre() != static_cast<std::size_t>(k))
                    continue;
                const auto distance = [&](const Combinaison& y) {
                    const Rationnel e = y.ohms - d.exacte;
                    return e.sign() < 0 ? -e : e;
                };
                if (!proche) {
                    proche = x;
                    continue;
                }
                const int dd = comparer(distance(x), distance(*proche));
                const int etendue = comparer(x.haute - x.basse, proche->haute - proche->basse);
                if (dd < 0 || (dd == 0 && x.ohms > proche->ohms) ||
                    (dd == 0 && x.ohms == proche->ohms && (etendue < 0 || (etendue == 0 && avantComplet(x, *proche)))))
                    proche = x;
            }
            const auto& trouvee = a.parPieces[static_cast<std::size_t>(k - 1)];
            EXPECT_EQ(cablee(proche), cablee(trouvee ? std::optional<Combinaison>(trouvee->combinaison) : std::nullopt))
                << ou << " (finder)";
        }
    }
    // Most stocks had a wider tolerance left out.
    EXPECT_GT(laissees, essai::tirages(150));
}

// Three parts from at most 500 kinds of one tolerance, fewer with more:
// kinds × kinds × tolerances within 500²; a narrower copy of a value, as
// many as make three parts, takes the wider one's place.
TEST(Combinaisons, ThreePartsWithinTheirBudget)
{
    for (std::size_t t = 1; t <= TolerancesMaxStock; ++t) {
        std::size_t n = 0;
        while ((n + 1) * (n + 1) * t <= SortesMaxTroisPieces * SortesMaxTroisPieces)
            ++n;
        EXPECT_EQ(sortesMaxTroisPieces(t), n) << t;
    }
    // Kinds of `t` tolerances, one value each from 100 Ω on.
    const auto stock = [](std::size_t n, std::size_t t) {
        Stock s;
        for (std::size_t i = 0; i < n; ++i)
            s.push_back({100 + static_cast<std::int64_t>(i), std::nullopt,
                         Rationnel(static_cast<std::int64_t>(1 + i % t), 100)});
        return s;
    };
    struct Cas {
        std::size_t sortes, tolerances;
        int pieces;
    };
    for (const Cas& c : {Cas{500, 1, 3}, Cas{501, 1, 2}, Cas{353, 2, 3}, Cas{354, 2, 2}, Cas{250, 4, 3},
                         Cas{251, 4, 2}, Cas{144, 12, 3}, Cas{145, 12, 2}}) {
        const StockPrepare p(stock(c.sortes, c.tolerances));
        EXPECT_EQ(p.sortes(), c.sortes);
        EXPECT_EQ(p.tolerances(), c.tolerances);
        EXPECT_EQ(p.piecesMax(), c.pieces) << c.sortes << " kinds, " << c.tolerances << " tolerances";
    }
    // 1 % copies of 353 values at 2 % (uncounted, or three of each): the
    // 2 % ones are left out, 353 kinds of one tolerance. Counted one each,
    // they are kept: 706 kinds of two.
    Stock s = stock(353, 1);
    for (std::size_t i = 0; i < 353; ++i)
        s[i].tolerance = Rationnel(1, 50);
    for (const std::optional<std::int64_t> q : {std::optional<std::int64_t>(), std::optional<std::int64_t>(3)}) {
        Stock avecCopies = s;
        for (std::size_t i = 0; i < 353; ++i)
            avecCopies.push_back({s[i].ohms, q, Rationnel(1, 100)});
        avecCopies.push_back({s[0].ohms, std::nullopt, Rationnel(1, 100)});  // one more 1 %, no other kind
        const StockPrepare p(avecCopies);
        EXPECT_EQ(p.sortes(), 353u);
        EXPECT_EQ(p.tolerances(), 1u);
        EXPECT_EQ(p.piecesMax(), 3);
    }
    Stock uneChacune = s;
    for (std::size_t i = 0; i < 353; ++i)
        uneChacune.push_back({s[i].ohms, 1, Rationnel(1, 100)});
    const StockPrepare p(uneChacune);
    EXPECT_EQ(p.sortes(), 706u);
    EXPECT_EQ(p.piecesMax(), 2);
    EXPECT_EQ(texte::troisPiecesNonCherchees(p),
              "vos 706 valeurs en 2 tolérances dépassent les 353 qui se combinent par trois");
    const Approches a = approcher(p, 1000);
    EXPECT_EQ(texte::lignesApproches(a, 3, p, ",").back(),
              "Trois résistances : non cherchées, vos 706 valeurs en 2 tolérances dépassent les 353 qui se "
              "combinent par trois");
}

TEST(Combinaisons, ValuesDoublesCannotTellApart)
{
    // The three values have the same double.
    DemandeStock d;
    d.exacte = 2000;
    d.basseMin = 0;
    d.hauteMax = 10000;
    d.pieces = 2;
    const StockPrepare plein(stock({"999,999999999999999", "1000", "1000,000000000000001"}));
    EXPECT_EQ(choisirDansStock(plein, d).choix().achetee->ohms, 2000);
    const StockPrepare un(stock({"1000 x1", "1000,000000000000001"}));
    EXPECT_EQ(choisirDansStock(un, d).choix().achetee->ohms, q("2000.000000000000001"));
    d.exacte = q("2000.000000000000001");
    EXPECT_EQ(choisirDansStock(un, d).choix().achetee->ohms, q("2000.000000000000001"));
    d.exacte = q("2000.0000000000000011");
    EXPECT_EQ(choisirDansStock(un, d).choix().achetee->ohms, q("2000.000000000000002"));
    // The window's ends as finely.
    d.exacte = 1000;
    d.pieces = 1;
    d.basseMin = q("950.0000000000000009");
    d.hauteMax = 1100;
    const ChoixStock c = choisirDansStock(plein, d).choix();
    EXPECT_EQ(c.position, PositionAchat::AuDessus);
    EXPECT_EQ(c.achetee->ohms, q("1000.000000000000001"));

    // In parallel with 1 kΩ, 999,9999 Ω wants 9 999 999 000 Ω exactly: a
    // threshold of nearly equal doubles, with values on either side.
    const StockPrepare fins(stock({"1k", "9999998999,9999", "9999998999,99999", "9999999000", "9999999000,00001",
                                   "9999999000,0001", "9999999001"}));
    d.exacte = q("999.9999");
    d.basseMin = 0;
    d.hauteMax = 2000;
    d.pieces = 2;
    const Combinaison f = *choisirDansStock(fins, d).choix().achetee;
    EXPECT_EQ(f.ohms, q("999.9999"));
    EXPECT_EQ(valeurs(f), (std::vector<Rationnel>{9999999000, 1000}));
    d.exacte = q("999.99990000000000000001");
    EXPECT_EQ(valeurs(*choisirDansStock(fins, d).choix().achetee), (std::vector<Rationnel>{q("9999999000.00001"), 1000}));

    // The nearest: 999,999999999999999 and 1 000,000000000000001 are as
    // near; the one above.
    const Approches a = approcher(StockPrepare(stock({"999,999999999999999", "1000,000000000000001"})), 1000, 1);
    EXPECT_EQ(a.parPieces[0]->combinaison.ohms, q("1000.000000000000001"));
    EXPECT_EQ(a.parPieces[0]->erreur, q("0.000000000000000001"));
    EXPECT_EQ(approcher(un, 2000, 2).parPieces[1]->combinaison.ohms, q("2000.000000000000001"));
}

TEST(Combinaisons, FinderOnAnE12Kit)
{
    const Approches a = approcher(StockPrepare(kitStock(KitStock::E12)), 800);
    ASSERT_TRUE(a.parPieces[0] && a.parPieces[1] && a.parPieces[2]);
    EXPECT_EQ(a.parPieces[0]->combinaison.ohms, 820);
    EXPECT_EQ(a.parPieces[0]->erreur, Rationnel(1, 40));
    EXPECT_EQ(a.parPieces[0]->combinaison.basse, 779);
    EXPECT_EQ(a.parPieces[0]->combinaison.haute, 861);
    // 680 + 120 and 1k ∥ 4k… : 800 exactly with two parts, the same worst
    // cases at one tolerance; one of them.
    EXPECT_EQ(a.parPieces[1]->combinaison.ohms, 800);
    EXPECT_EQ(a.parPieces[1]->erreur, 0);
    EXPECT_EQ(a.parPieces[2]->combinaison.ohms, 800);
    EXPECT_EQ(a.parPieces[2]->combinaison.nombre(), 3u);

    // Fewer parts asked: the others left empty.
    const Approches b = approcher(StockPrepare(stock({"150", "680", "1k"})), 820, 2);
    EXPECT_EQ(b.parPieces[0]->combinaison.ohms, 680);
    EXPECT_EQ(b.parPieces[1]->combinaison.ohms, 830);
    EXPECT_FALSE(b.parPieces[2]);
}

TEST(Combinaisons, BandsAndText)
{
    const auto noms = [](const std::optional<BandesCouleur>& b) {
        std::string t;
        if (b)
            for (const std::string_view n : *b)
                t += std::string(t.empty() ? "" : " ") + std::string(n);
        return t;
    };
    EXPECT_EQ(noms(bandesPiece(4700, Rationnel(1, 20))), "jaune violet rouge or");
    EXPECT_EQ(noms(bandesPiece(q("0.47"), Rationnel(1, 10))), "jaune violet argent argent");
    EXPECT_EQ(noms(bandesPiece(1000, Rationnel(1, 100))), "marron noir noir marron marron");
    EXPECT_EQ(noms(bandesPiece(4750, Rationnel(1, 100))), "jaune violet vert marron marron");
    EXPECT_EQ(noms(bandesPiece(100, Rationnel(1, 5))), "marron noir marron");
    EXPECT_FALSE(bandesPiece(4750, Rationnel(1, 20)));   // three digits at 5 %
    EXPECT_FALSE(bandesPiece(1234, Rationnel(1, 100)));  // four
    EXPECT_FALSE(bandesPiece(1000, Rationnel(3, 100)));  // no such band
    EXPECT_FALSE(bandesPiece(q("0.05"), Rationnel(1, 20)));
    EXPECT_FALSE(bandesPiece(Rationnel(1000, 3), Rationnel(1, 20)));

    const StockPrepare tiroir(stock({"150", "680", "1k", "4k7 1 %"}));
    const Approches a = approcher(tiroir, 820);
    EXPECT_EQ(texte::ligneApproche(*a.parPieces[0], ","), "680 Ω (−17,1 %), au pire de 646 à 714 Ω");
    // 1 000 Ω stays in ohms, as everywhere.
    EXPECT_EQ(texte::ligneApproche(*a.parPieces[1], ","),
              "4,7 kΩ 1 % ∥ 1\u202F000 Ω = 825 Ω (+0,556 %), au pire de 789 à 860 Ω");
    EXPECT_EQ(noms(a.parPieces[1]->combinaison.pieces[0].bandes), "jaune violet noir marron marron");
    EXPECT_EQ(noms(a.parPieces[1]->combinaison.pieces[1].bandes), "marron noir rouge or");
    const Approches b = approcher(StockPrepare(stock({"150", "680", "1k"})), 820, 2);
    EXPECT_EQ(texte::ligneApproche(*b.parPieces[1], ","), "680 Ω + 150 Ω = 830 Ω (+1,22 %), au pire de 789 à 872 Ω");
    const auto cablage = [&](Ar ar, std::vector<Piece> p) { return texte::cablage(combiner(ar, p, std::nullopt), ","); };
    EXPECT_EQ(cablage(Ar::Parallele, {piece(1000), piece(1000)}), "1\u202F000 Ω ∥ 1\u202F000 Ω");
    EXPECT_EQ(cablage(Ar::SerieParallele, {piece(150), piece(680), piece(1000)}), "150 Ω + (1\u202F000 Ω ∥ 680 Ω)");
    Piece precise = piece(4700);
    precise.tolerance = Rationnel(1, 100);
    EXPECT_EQ(cablage(Ar::ParalleleSerie, {piece(680), piece(1000), precise}), "680 Ω ∥ (4,7 kΩ 1 % + 1\u202F000 Ω)");
    const Approche exacte{combiner(Ar::Seule, {piece(820)}, std::nullopt), 0};
    EXPECT_EQ(texte::ligneApproche(exacte, "."), "820 Ω (exactement), au pire de 779 à 861 Ω");
}

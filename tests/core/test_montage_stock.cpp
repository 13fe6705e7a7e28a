// SPDX-FileCopyrightText: 2026 Les développeurs d'Ohmira
//
// SPDX-License-Identifier: GPL-3.0-or-later

// LED arrays from the user's own resistors: the worked examples, each part's
// rating, the sentences and the shopping list, the refusals; and, with one
// part from the E24 kit, the very answer of the E24 series over random
// arrays (the window's limits carried over to the worst cases exactly).

#include "core/courbe_montage.h"
#include "core/montage.h"
#include "core/texte_montage.h"
#include "stock_brut.h"
#include "tirages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace ohmira;

namespace {

using C = Champ;
using A = CodeAvertissement;
using Saisie = std::initializer_list<std::pair<Champ, const char*>>;

std::shared_ptr<const StockPrepare> preparer(const char* lignes)
{
    const LectureStock l = lireStock(lignes, ",");
    EXPECT_TRUE(l.erreurs.empty());
    return std::make_shared<const StockPrepare>(l.stock);
}

DemandeMontage demande(Saisie champs, std::shared_ptr<const StockPrepare> stock, int pieces)
{
    DemandeMontage d;
    d.separateur = ",";
    for (const auto& [c, texte] : champs)
        d[c] = texte;
    d.stock = std::move(stock);
    d.piecesStock = pieces;
    return d;
}

std::vector<double> ohmsDesPieces(const ValeurChoisie& v)
{
    std::vector<double> o;
    for (const Piece& p : v.combinaison->pieces)
        o.push_back(versDouble(p.ohms));
    return o;
}

bool contient(const std::string& texte, const std::string& morceau)
{
    return texte.find(morceau) != std::string::npos;
}

}  // namespace

// Stock 150, 680, 1k, each of 1 W (rated for its place in every answer
// here); one LED of 2 V at 20 mA.
TEST(MontageStock, WorkedExamples)
{
    const auto stock = preparer("150 1 W\n680 1 W\n1k 1 W\n");
    struct Cas {
        const char* tension;
        int pieces;
        Arrangement arrangement;
        std::vector<double> pieces_;
        double ohms;
    };
    const Cas cas[] = {
        {"18,4", 2, Arrangement::Serie, {680, 150}, 830},  // exactly 820 Ω
        {"18,4", 1, Arrangement::Seule, {1000}, 1000},
        {"11,2", 2, Arrangement::Parallele, {1000, 1000}, 500},  // 460 Ω
        {"11,2", 1, Arrangement::Seule, {680}, 680},
        {"18,4", 3, Arrangement::Serie, {680, 150}, 830},  // no three parts nearer above 820 Ω
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.tension) + " V, " + std::to_string(c.pieces) + " parts");
        const Evaluation e = evaluerMontage(demande(
            {{C::Seuil, "2"}, {C::Tension, c.tension}, {C::LedsParBranche, "1"}, {C::Branches, "1"}}, stock, c.pieces));
        ASSERT_TRUE(e.resultat);
        const Branche& b = e.resultat->branches[0];
        ASSERT_TRUE(b.achetee().combinaison);
        EXPECT_EQ(b.achetee().combinaison->arrangement, c.arrangement);
        EXPECT_EQ(ohmsDesPieces(b.achetee()), c.pieces_);
        EXPECT_EQ(versDouble(b.achetee().ohms), c.ohms);
        EXPECT_TRUE(b.sure);
        EXPECT_TRUE(e.resultat->avertissements.empty());
    }
}

// 680 Ω + 150 Ω at 18,4 V, the LED down to 1,5 V: 16,9 V across 788,5 Ω at
// worst; the 680 Ω burns 297 mW (1 W), the 150 Ω 69,7 mW (1/4 W). The lines
// say the parts as wired, their own ratings, worst powers and bands, the
// best with one part, and the list of parts to take counts them.
TEST(MontageStock, PartsRatingsAndSentences)
{
    const auto stock = preparer("150\n680 1 W\n1k 1 W\n");
    const Evaluation e = evaluerMontage(
        demande({{C::Seuil, "2"}, {C::Tension, "18,4"}, {C::LedsParBranche, "1"}, {C::Branches, "3"}}, stock, 2));
    ASSERT_TRUE(e.resultat);
    const ResultatMontage& r = *e.resultat;
    const Branche& b = r.branches[0];
    const Combinaison& c = *b.achetee().combinaison;
    ASSERT_EQ(c.pieces.size(), 2u);
    EXPECT_EQ(c.pieces[0].calibre->texte, "1 W");
    EXPECT_EQ(c.pieces[1].calibre->texte, "1/4 W");
    EXPECT_EQ(b.achetee().calibre->texte, "1 W");
    const Rationnel v = Rationnel(169, 10);
    EXPECT_EQ(c.pieces[0].puissance, v * v * Rationnel(646) / (Rationnel(7885, 10) * Rationnel(7885, 10)));
    // The worst cases from the parts' own tolerances.
    EXPECT_EQ(b.pires.courantMax, v / Rationnel(7885, 10));
    EXPECT_EQ(b.pires.courantMin, Rationnel(159, 10) / Rationnel(8715, 10));
    ASSERT_EQ(b.moinsDePieces.size(), 1u);
    ASSERT_TRUE(b.moinsDePieces[0]);
    EXPECT_EQ(b.moinsDePieces[0]->ohms, 1000);

    const texte::LignesMontage l = texte::lignes(r, ",");
    EXPECT_EQ(l.courses, "À prendre dans vos résistances : 3 de 680 Ω 1 W, 3 de 150 Ω ; à acheter : 3 LED");
    const texte::LignesBranche& lb = l.branches[0];
    EXPECT_EQ(lb.normalisee, "Soit avec vos résistances : 680 Ω 1 W + 150 Ω en série (830 Ω)");
    EXPECT_TRUE(contient(lb.achat, "À prendre : 680 Ω 1 W + 150 Ω en série (830 Ω), la valeur au-dessus — ")) << lb.achat;
    EXPECT_TRUE(contient(lb.achat, "680 Ω 1 W : au pire 297 mW (bleu, gris, marron, or), 150 Ω 1/4 W : au pire "
                                   "69,7 mW (marron, vert, marron, or)"))
        << lb.achat;
    EXPECT_TRUE(contient(lb.autre, "Avec une seule résistance : " + texte::ecrire(Rationnel(1000), Grandeur::Resistance, ",") +
                                       " 1 W — courant par LED 16,4 mA"))
        << lb.autre;
    EXPECT_TRUE(contient(lb.piresCas, "tolérance de chaque pièce")) << lb.piresCas;
    EXPECT_TRUE(contient(lb.fenetre, "Fenêtre : au pire de ")) << lb.fenetre;
    EXPECT_EQ(lb.bandes, "bleu, gris, marron, or ; marron, vert, marron, or");
    EXPECT_EQ(texte::lignesEntrees(r, ",").back(), "Résistances : les vôtres, jusqu'à 2 combinées par branche.");
}

// Quantities are kept (1k ∥ 1k needs two); a stock that holds nothing safe
// warns no_safe_value and buys the smallest value never past the maximum.
// Parts of 10 W, rated for any place here.
TEST(MontageStock, QuantitiesAndNoSafeValue)
{
    const Saisie onze{{C::Seuil, "2"}, {C::Tension, "11,2"}, {C::LedsParBranche, "1"}, {C::Branches, "1"}};
    Evaluation e = evaluerMontage(demande(onze, preparer("150 10 W\n680 10 W\n1k x1 10 W\n"), 2));
    ASSERT_TRUE(e.resultat);
    EXPECT_NE(e.resultat->branches[0].achetee().combinaison->arrangement, Arrangement::Parallele);
    EXPECT_NE(e.resultat->branches[0].achetee().ohms, 500);

    // 11,2 V: the window is 323 to 870 Ω at worst; 10 kΩ and 100 Ω fall out.
    e = evaluerMontage(demande(onze, preparer("100 10 W\n10k 10 W\n"), 1));
    ASSERT_TRUE(e.resultat);
    const Branche& b = e.resultat->branches[0];
    EXPECT_FALSE(b.sure);
    EXPECT_EQ(b.achetee().ohms, 10000);
    ASSERT_FALSE(e.resultat->avertissements.empty());
    EXPECT_EQ(e.resultat->avertissements[0].code, A::PasDeValeurSure);
    EXPECT_TRUE(contient(texte::ligneFenetre(*e.resultat, 0, ","), "aucune combinaison de vos résistances n'y tombe"));

    // Every value passes the maximum: the largest the drawer makes, 10 + 10.
    e = evaluerMontage(demande(onze, preparer("10 10 W\n"), 2));
    ASSERT_TRUE(e.resultat);
    const Branche& trop = e.resultat->branches[0];
    EXPECT_EQ(trop.achetee().ohms, 20);
    EXPECT_FALSE(trop.sure);
    EXPECT_TRUE(contient(texte::ligneAchat(*e.resultat, 0, ","), "la plus grande valeur de vos résistances"));
    ASSERT_GE(e.resultat->avertissements.size(), 2u);
    EXPECT_EQ(e.resultat->avertissements[0].code, A::PasDeValeurSure);
    EXPECT_EQ(e.resultat->avertissements[1].code, A::CourantTropFort);
    // 500 Ω exactly, at most 25 mA up to 20 V: at least 740 Ω at worst. The
    // nominal 510 Ω and 680 Ω both pass it: 680 Ω, the nearer to safe.
    e = evaluerMontage(demande({{C::Seuil, "2"}, {C::Tension, "12"}, {C::TensionMin, "12"}, {C::TensionMax, "20"},
                                {C::CourantMax, "25"}, {C::LedsParBranche, "1"}, {C::Branches, "1"}},
                               preparer("510 10 W\n680 10 W\n"), 1));
    ASSERT_TRUE(e.resultat);
    EXPECT_EQ(e.resultat->branches[0].nominal().ohms, 510);
    EXPECT_EQ(e.resultat->branches[0].achetee().ohms, 680);
    EXPECT_FALSE(e.resultat->branches[0].sure);
}

// Every string of a kind gets the same combination: two strings of 1k ∥ 1k
// need four 1k; the longer strings choose first, the others from what is
// left; too few counted parts for every string is refused.
TEST(MontageStock, CountedPartsAreSharedAmongTheStrings)
{
    const auto unParBranche = [](const char* stock, const char* branches) {
        return evaluerMontage(demande(
            {{C::Seuil, "2"}, {C::Tension, "11,2"}, {C::LedsParBranche, "1"}, {C::Branches, branches}},
            preparer(stock), 2));
    };
    Evaluation e = unParBranche("150\n680\n1k x4\n", "2");
    ASSERT_TRUE(e.resultat);
    EXPECT_EQ(e.resultat->branches[0].achetee().ohms, 500);
    e = unParBranche("150\n680\n1k x3\n1k x1\n", "2");  // one value on two lines
    ASSERT_TRUE(e.resultat);
    EXPECT_EQ(e.resultat->branches[0].achetee().ohms, 500);
    e = unParBranche("150\n680\n1k x3\n", "2");
    ASSERT_TRUE(e.resultat);
    EXPECT_NE(e.resultat->branches[0].achetee().ohms, 500);
    e = unParBranche("1k x3\n", "4");
    ASSERT_EQ(e.erreurs.size(), 1u);
    EXPECT_EQ(e.erreurs[0].code, CodeErreur::StockInsuffisant);
    EXPECT_EQ(texte::message(e.erreurs[0], ","),
              "Vos résistances comptées ne suffisent pas pour donner une valeur à chacune des 4 branches.");

    // Two kinds of string never use more than the drawer holds.
    for (const char* total : {"5", "7", "11"}) {
        const char* stock = "100 x3\n150 x4\n220 x3\n330 x2\n470\n";
        e = evaluerMontage(demande({{C::Led, "rouge"}, {C::Tension, "12"}, {C::Total, total}}, preparer(stock), 3));
        ASSERT_TRUE(e.resultat) << total;
        std::map<double, std::int64_t> utilises;
        for (const Branche& b : e.resultat->branches)
            for (const Piece& p : b.achetee().combinaison->pieces)
                utilises[versDouble(p.ohms)] += b.nombre;
        const std::map<double, std::int64_t> comptes{{100, 3}, {150, 4}, {220, 3}, {330, 2}};
        for (const auto& [ohms, n] : utilises)
            if (comptes.count(ohms)) {
                EXPECT_LE(n, comptes.at(ohms)) << total << " LED, " << ohms << " Ω";
            }
    }
}

TEST(MontageStock, Refusals)
{
    const Saisie base{{C::Seuil, "2"}, {C::Tension, "12"}, {C::LedsParBranche, "1"}, {C::Branches, "1"},
                      {C::ResistanceSource, "10"}};
    Evaluation e = evaluerMontage(demande(base, preparer("1k\n"), 2));
    ASSERT_EQ(e.erreurs.size(), 1u);
    EXPECT_EQ(e.erreurs[0].code, CodeErreur::StockEtSource);
    EXPECT_EQ(e.erreurs[0].champ, C::ResistanceSource);
    EXPECT_TRUE(contient(texte::message(e.erreurs[0], ","), "ne doit pas avoir de résistance interne (10 Ω)"));

    const Saisie raide{{C::Seuil, "2"}, {C::Tension, "12"}, {C::LedsParBranche, "1"}, {C::Branches, "1"},
                       {C::ResistanceSource, "0"}};
    e = evaluerMontage(demande(raide, preparer("1k x0\n"), 2));
    ASSERT_EQ(e.erreurs.size(), 1u);
    EXPECT_EQ(e.erreurs[0].code, CodeErreur::StockVide);
    e = evaluerMontage(demande(raide, preparer("1k\n"), 4));
    ASSERT_EQ(e.erreurs.size(), 1u);
    EXPECT_EQ(e.erreurs[0].code, CodeErreur::PiecesStock);
    EXPECT_TRUE(evaluerMontage(demande(raide, preparer("1k\n"), 3)).resultat);

    // A series with them: which was meant cannot be told, whatever the
    // series (the default one typed too).
    for (const char* serie : {"E12", "E24", "e96"}) {
        DemandeMontage d = demande(raide, preparer("1k\n"), 2);
        d[C::SerieE] = serie;
        e = evaluerMontage(d);
        ASSERT_EQ(e.erreurs.size(), 1u) << serie;
        EXPECT_EQ(e.erreurs[0].code, CodeErreur::StockEtSerie);
        EXPECT_EQ(e.erreurs[0].champ, C::SerieE);
        EXPECT_EQ(texte::message(e.erreurs[0], ","),
                  "Série de résistances : la série « " + std::string(serie) + " » ou vos résistances, pas les deux.");
    }
}

// Three parts asked of a stock too large for them: two searched, and a
// warning of its own says why, the least serious; none when two are asked,
// or the stock is small enough.
TEST(MontageStock, ThreePartsNotSearchedIsSaid)
{
    const auto valeurs = [](int n, const char* tolerance, int de = 3000) {
        std::string t;
        for (int i = 0; i < n; ++i)
            // With the unit: plain digits might read as CMS codes.
            t += std::to_string(de + i) + " Ω" + tolerance + "\n";
        return t;
    };
    const Saisie champs{{C::Seuil, "2"}, {C::Tension, "12"}, {C::LedsParBranche, "1"}, {C::Branches, "1"},
                        {C::CourantMin, "19"}};
    struct Cas {
        std::string stock;
        int pieces;
        const char* phrase;  // none when empty
    };
    const Cas cas[] = {
        {valeurs(501, ""), 3, "Combinaisons de trois résistances non cherchées : vos 501 valeurs dépassent les 500 "
                              "qui se combinent par trois ; deux au plus par branche."},
        {valeurs(300, "") + valeurs(200, " 1 %", 4000), 3,
         "Combinaisons de trois résistances non cherchées : vos 500 valeurs en 2 tolérances dépassent les 353 qui "
         "se combinent par trois ; deux au plus par branche."},
        {valeurs(501, ""), 2, ""},
        {valeurs(500, ""), 3, ""},
        // The same values at 1 % take the 5 % ones' place: 300 kinds.
        {valeurs(300, "") + valeurs(200, " 1 %"), 3, ""},
    };
    for (const Cas& c : cas) {
        const Evaluation e = evaluerMontage(demande(champs, preparer(c.stock.c_str()), c.pieces));
        ASSERT_TRUE(e.resultat);
        const std::vector<Avertissement>& a = e.resultat->avertissements;
        const auto trouve = std::find_if(a.begin(), a.end(), [](const Avertissement& x) {
            return x.code == A::TroisPiecesNonCherchees;
        });
        ASSERT_EQ(trouve != a.end(), *c.phrase != '\0') << c.phrase;
        if (trouve == a.end())
            continue;
        EXPECT_EQ(&*trouve, &a.back());
        EXPECT_EQ(trouve->branche, -1);
        EXPECT_EQ(texte::phrase(*e.resultat, *trouve, ",", true), c.phrase);
        // Two parts at most were searched.
        for (const Branche& b : e.resultat->branches)
            EXPECT_LE(b.achetee().combinaison->nombre(), 2u);
    }
}

// One part from the E24 kit (10 Ω to 1 MΩ, 5 %) is the E24 series: the same
// layout, value bought, safety, worst cases and rating, over random arrays.
TEST(MontageStock, OnePartOfTheE24KitIsTheE24Series)
{
    // Its parts rated 10 W, so that the series' own rating is always theirs.
    Stock parts = kitStock(KitStock::E24);
    for (EntreeStock& x : parts)
        x.calibre = &Calibres.back();
    const auto kit = std::make_shared<const StockPrepare>(parts);
    std::mt19937 hasard(2626);
    const auto decimal = [&](int entier, int decimales) {
        std::string t = std::to_string(std::uniform_int_distribution<int>(1, entier)(hasard));
        t += ",";
        for (int i = 0; i < decimales; ++i)
            t += static_cast<char>('0' + std::uniform_int_distribution<int>(0, 9)(hasard));
        return t;
    };
    int compares = 0;
    for (int i = 0; i < 300; ++i) {
        const std::string seuil = decimal(3, 2), tension = decimal(40, 2), courant = decimal(30, 1);
        const std::string total = std::to_string(std::uniform_int_distribution<int>(1, 20)(hasard));
        DemandeMontage d = demande({{C::Seuil, seuil.c_str()}, {C::Tension, tension.c_str()},
                                    {C::Courant, courant.c_str()}, {C::Total, total.c_str()}},
                                   nullptr, 1);
        // Every other array on a range from the nominal voltage to a fifth more.
        if (i % 2 == 0) {
            d[C::TensionMin] = tension;
            d[C::TensionMax] = std::to_string(std::stoi(tension) * 6 / 5 + 1);
        }
        const Evaluation serie = evaluerMontage(d);
        d.stock = kit;
        const Evaluation stock = evaluerMontage(d);
        ASSERT_EQ(serie.resultat.has_value(), stock.resultat.has_value());
        if (!serie.resultat)
            continue;
        const ResultatMontage& a = *serie.resultat;
        const ResultatMontage& b = *stock.resultat;
        ASSERT_EQ(a.branches.size(), b.branches.size());
        bool dansLeKit = true;
        for (const Branche& x : a.branches)
            dansLeKit = dansLeKit && x.achetee().ohms >= 10 && x.achetee().ohms <= 1000000 && x.exacte >= 10 &&
                        x.fenetreMax < 1000000;
        if (!dansLeKit)
            continue;
        ++compares;
        for (std::size_t j = 0; j < a.branches.size(); ++j) {
            const Branche& x = a.branches[j];
            const Branche& y = b.branches[j];
            SCOPED_TRACE(seuil + " V, " + tension + " V, " + courant + " mA, " + total + " LED");
            EXPECT_EQ(x.leds, y.leds);
            EXPECT_EQ(x.nombre, y.nombre);
            EXPECT_EQ(x.achetee().ohms, y.achetee().ohms);
            EXPECT_EQ(x.sure, y.sure);
            EXPECT_EQ(x.pires.courantMax, y.pires.courantMax);
            EXPECT_EQ(x.pires.courantMin, y.pires.courantMin);
            EXPECT_EQ(x.pires.puissanceMax, y.pires.puissanceMax);
            EXPECT_EQ(x.achetee().calibre, y.achetee().calibre);
            EXPECT_EQ(x.fenetreMin * (1 - Rationnel(1, 20)), y.fenetreMin);
        }
    }
    EXPECT_GT(compares, 100);
}

// The graph from a stock of 1 % parts: its curves' ends are the
// combination's own worst cases (each part at the end of its 1 %), not the
// series' 5 %, and so is the sentence that says them.
TEST(MontageStock, TheGraphsCurvesAreTheCombinationsWorstCases)
{
    const auto stock = preparer("150 1 %\n680 1 %\n1k 1 %\n");
    const Evaluation e = evaluerMontage(demande({{C::Seuil, "2"}, {C::Tension, "18,4"}, {C::TensionMin, "17"},
                                                 {C::TensionMax, "19"}, {C::LedsParBranche, "1"}, {C::Branches, "1"}},
                                                stock, 2));
    ASSERT_TRUE(e.resultat);
    const Branche& b = e.resultat->branches[0];
    ASSERT_TRUE(b.achetee().combinaison);
    const TracesCourbe traces = tracesCourbe(*e.resultat, 0);
    EXPECT_EQ(traces[0][0].back().courant, b.pires.courantMax);
    EXPECT_EQ(traces[2][2].front().courant, b.pires.courantMin);
    EXPECT_EQ(traces[0][0].back().courant, (19 - e.resultat->donnees.seuilMin) / b.achetee().combinaison->basse);
    const std::string pire = "au pire " + texte::plage(b.pires.courantMax, b.pires.courantMin, Grandeur::Courant, ",");
    EXPECT_TRUE(contient(texte::descriptionCourbe(*e.resultat, 0, ","), pire)) << pire;
}

namespace {

// Whether the strings of the layout of `total` LEDs in strings of at most
// k each get a value from a counted drawer, and the longest a safe one,
// written out: the counts of each entry divided among the longer strings,
// their value chosen, its parts taken for all of them, what is left divided
// among the shorter strings. A value is one the drawer's parts are rated
// for, else (none) one they would make rated enough, bought.
std::pair<bool, bool> couvertes(const Stock& tiroir, const DonneesMontage& m, std::int64_t total, std::int64_t k,
                                int pieces)
{
    const std::int64_t s = (total + k - 1) / k;
    std::vector<std::pair<std::int64_t, std::int64_t>> sortes;  // LEDs, strings
    if (total % s)
        sortes.emplace_back(total / s + 1, total % s);
    sortes.emplace_back(total / s, s - total % s);
    Stock reste = tiroir;
    bool sures = false;
    for (std::size_t j = 0; j < sortes.size(); ++j) {
        const auto [leds, nombre] = sortes[j];
        Stock part;
        for (const EntreeStock& e : reste) {
            const auto meme = std::find_if(part.begin(), part.end(), [&](const EntreeStock& x) {
                return x.ohms == e.ohms && x.tolerance == e.tolerance && x.calibre == e.calibre;
            });
            if (meme == part.end())
                part.push_back(e);
            else if (meme->quantite)
                meme->quantite = e.quantite ? std::optional<std::int64_t>(*meme->quantite + *e.quantite) : std::nullopt;
        }
        for (EntreeStock& e : part)
            if (e.quantite)
                *e.quantite /= nombre;
        const StockPrepare p(part);
        DemandeStock ds;
        ds.exacte = (m.tension - leds * m.seuil) / m.courant;
        ds.basseMin = (m.tensionMax - leds * m.seuilMin) / m.courantHaut;
        ds.hauteMax = (m.tensionMin - leds * m.seuilMax) / m.courantBas;
        ds.regime = Regime{Regime::Sorte::Tension, m.tensionMax - leds * m.seuilMin};
        ds.pieces = pieces;
        ChoixStock c = choisirDansStock(p, ds).choix();
        if (!c.nominale) {
            ds.calibres = false;
            if (!choisirDansStock(p, ds).choix().nominale)
                return {false, false};
            continue;  // bought, none taken
        }
        if (j == 0)
            sures = c.position != PositionAchat::AucuneSure;
        if (!c.achetee) {
            ds.exacte = Rationnel(Entier(1) << 60);
            c.achetee = choisirDansStock(p, ds).choix().nominale;
        }
        for (const Piece& x : c.achetee->pieces) {
            std::int64_t besoin = nombre;
            for (EntreeStock& e : reste)
                if (e.quantite && e.ohms == x.ohms && e.tolerance == x.tolerance && e.calibre == x.calibreStock) {
                    const std::int64_t pris = std::min(besoin, *e.quantite);
                    *e.quantite -= pris;
                    besoin -= pris;
                }
        }
    }
    return {true, sures};
}

}  // namespace

// The layout proposed from a stock against its rule written out with the
// whole choice of a value for each length of string: the longest string that
// lights and whose window the stock fills (its answer anything but
// AucuneSure, the parts rated for their place), else the longest that
// lights; with counted parts, the longest whose strings all get a value
// from them and the longest a safe one, else the longest whose strings all
// get a value, else the longest that lights. Random LEDs, supplies up to
// 1000 V with or without a range, floors typed or not, totals up to 1000,
// kits and small counted drawers, 1 to 3 parts.
TEST(MontageStock, LayoutAgainstTheWholeRule)
{
    const std::vector<const char*> textes = {nullptr, nullptr, "150 x2\n680\n1k x3\n22k 1 %\n4M7\n",
                                             "47 x1\n47 x1\n330 0 %\n2k2 x2 10 %\n",
                                             "100 x3\n150 x4 1 W\n220 x3\n330 x2\n470 1/2 W\n1k x20\n"};
    const std::vector<std::shared_ptr<const StockPrepare>> stocks = {
        std::make_shared<const StockPrepare>(kitStock(KitStock::E12)),
        std::make_shared<const StockPrepare>(kitStock(KitStock::Debutant)),
        preparer(textes[2]),
        preparer(textes[3]),
        preparer(textes[4]),
    };
    const std::vector<const char*> leds = {"rouge", "jaune", "vert", "bleu", "blanc", "ir-940"};
    std::mt19937 hasard(7070);
    const auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(hasard); };
    int compares = 0, sansFenetre = 0, comptees = 0;
    for (int i = 0; i < essai::tirages(200); ++i) {
        const std::size_t quel = static_cast<std::size_t>(entre(0, 4));
        const auto& stock = stocks[quel];
        const int pieces = entre(1, 3);
        const int volts = entre(0, 2) == 0 ? entre(3, 30) : entre(30, 1000);
        const std::int64_t total = entre(0, 2) == 0 ? entre(1, 20) : entre(1, 1000);
        DemandeMontage d = demande({{C::Led, leds[static_cast<std::size_t>(entre(0, 5))]}}, stock, pieces);
        d[C::Tension] = std::to_string(volts) + "," + std::to_string(entre(0, 9));
        d[C::Total] = std::to_string(total);
        if (entre(0, 1)) {
            d[C::TensionMin] = std::to_string(volts * entre(80, 100) / 100);
            d[C::TensionMax] = std::to_string(std::min(1000, volts * entre(100, 110) / 100 + 1));
        }
        if (entre(0, 2) == 0)
            d[C::CourantMin] = std::to_string(entre(5, 19));
        const std::string ou = *d[C::Led] + ", " + *d[C::Tension] + " V, " + d[C::TensionMin].value_or("") + " à " +
                               d[C::TensionMax].value_or("") + " V, " + *d[C::Total] + " LED, " +
                               std::to_string(pieces) + " pièces";
        const Evaluation e = evaluerMontage(d);
        if (!e.resultat)
            continue;
        const DonneesMontage& m = e.resultat->donnees;
        // The longest string that lights, with a volt across its resistor.
        std::int64_t longue = 0;
        while (longue < total && (longue + 1) * m.seuilMax < m.tensionMin && m.tensionMin - (longue + 1) * m.seuil >= 1)
            ++longue;
        longue = std::max<std::int64_t>(longue, 1);
        std::int64_t k = longue;
        std::optional<std::int64_t> couverte;
        for (; k >= 1; --k) {
            DemandeStock ds;
            ds.exacte = (m.tension - k * m.seuil) / m.courant;
            ds.basseMin = (m.tensionMax - k * m.seuilMin) / m.courantHaut;
            ds.hauteMax = (m.tensionMin - k * m.seuilMax) / m.courantBas;
            ds.regime = Regime{Regime::Sorte::Tension, m.tensionMax - k * m.seuilMin};
            ds.pieces = pieces;
            bool tient = choisirDansStock(*stock, ds).choix().position != PositionAchat::AucuneSure;
            if (textes[quel]) {
                const auto [toutes, sures] = couvertes(lireStock(textes[quel], ",").stock, m, total, k, pieces);
                if (toutes && !couverte)
                    couverte = k;
                tient = tient && toutes && sures;
            }
            if (tient)
                break;
        }
        if (k < 1) {
            k = couverte.value_or(longue);
            ++sansFenetre;
        }
        comptees += textes[quel] != nullptr;
        const std::int64_t s = (total + k - 1) / k;
        std::vector<std::pair<std::int32_t, std::int64_t>> attendues, vues;
        if (total % s)
            attendues.emplace_back(static_cast<std::int32_t>(total / s + 1), total % s);
        attendues.emplace_back(static_cast<std::int32_t>(total / s), s - total % s);
        for (const Branche& b : e.resultat->branches)
            vues.emplace_back(b.leds, b.nombre);
        EXPECT_EQ(attendues, vues) << ou;
        ++compares;
    }
    EXPECT_GT(compares, essai::tirages(100));
    EXPECT_GT(sansFenetre, essai::tirages(5));
    EXPECT_GT(comptees, essai::tirages(60));
}

// A drawer of 1/4 W parts (none written) and others: each part used only
// where its own rating covers twice its worst-case power; what the ratings
// cost is said, with the rating it would take. One LED of 2 V at 20 mA
// (1,5 to 2,5 V) on 18,4 V, or a red one on a car (11,5 to 14,4 V).
TEST(MontageStock, TheDrawersRatings)
{
    const Saisie dixHuit{{C::Seuil, "2"}, {C::Tension, "18,4"}, {C::LedsParBranche, "1"}, {C::Branches, "1"}};
    const Saisie voiture{{C::Led, "rouge"}, {C::Alimentation, "voiture"}, {C::LedsParBranche, "1"}, {C::Branches, "1"}};
    struct Cas {
        const char* nom;
        Saisie champs;
        const char* stock;
        int pieces;
        double achetee;
        std::vector<double> pieces_;
        bool sure;
        std::optional<double> dessous, dessus;  // none: the stock makes none on that side
        const char* courses;
        const char* avertissement;  // of CalibresInsuffisants, "" for none
    };
    const Cas cas[] = {
        // 680 + 150 would burn 297 mW in the 680: two 680 in series, 110 mW each.
        {"quart de watt", dixHuit, "150\n680\n1k\n", 2, 1360, {680, 680}, true, std::nullopt, 1360,
         "À prendre dans vos résistances : 2 de 680 Ω ; à acheter : 1 LED", ""},
        // A 1 W 680 alone: 442 mW at worst; the 1/4 W 1k alone would burn 300 mW.
        {"un watt", dixHuit, "150\n680 1 W\n1k\n", 1, 680, {680}, true, 680, std::nullopt,
         "À prendre dans vos résistances : 1 de 680 Ω 1 W ; à acheter : 1 LED", ""},
        // One counted 1 W part beside 1/4 W ones of the same value: the
        // higher rating first, both named with their rating.
        {"deux puissances", dixHuit, "680\n680 x1 1 W\n", 2, 1360, {680, 680}, true, 680, 1360,
         "À prendre dans vos résistances : 1 de 680 Ω 1 W, 1 de 680 Ω 1/4 W ; à acheter : 1 LED", ""},
        // 470 Ω alone burns 356 mW on a car: the 2,2 kΩ (never past 30 mA,
        // too dim), and the 470 Ω said with the rating it takes.
        {"plus chaude", voiture, "470\n2k2\n", 1, 2200, {2200}, false, std::nullopt, 2200,
         "À prendre dans vos résistances : 1 de 2,2 kΩ ; à acheter : 1 LED rouge",
         "Vos résistances chauffent trop pour une valeur sûre : avec des pièces d'au moins 1 W (deux fois leur "
         "puissance au pire), 470 Ω tomberait dans la fenêtre."},
        // No 1/4 W part is rated for any place: what parts of 1 W would make, to buy.
        {"à acheter", voiture, "470\n", 1, 470, {470}, true, 470, std::nullopt,
         "À acheter : 1 résistance de 470 Ω 1 W, 1 LED rouge",
         "Aucune combinaison de vos résistances ne supporte sa puissance : il faut des pièces d'au moins 1 W (deux "
         "fois leur puissance au pire), à acheter."},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Evaluation e = evaluerMontage(demande(c.champs, preparer(c.stock), c.pieces));
        ASSERT_TRUE(e.resultat);
        const ResultatMontage& r = *e.resultat;
        const Branche& b = r.branches[0];
        EXPECT_EQ(versDouble(b.achetee().ohms), c.achetee);
        EXPECT_EQ(ohmsDesPieces(b.achetee()), c.pieces_);
        EXPECT_EQ(b.sure, c.sure);
        EXPECT_EQ(b.aucunDessous, !c.dessous);
        EXPECT_EQ(b.aucunDessus, !c.dessus);
        if (c.dessous) {
            EXPECT_EQ(versDouble(b.dessous.ohms), *c.dessous);
        }
        if (c.dessus) {
            EXPECT_EQ(versDouble(b.dessus.ohms), *c.dessus);
        }
        if (!b.aAcheter) {
            for (const Piece& p : b.achetee().combinaison->pieces)
                EXPECT_TRUE(supportee(p)) << versDouble(p.ohms);
        }
        const texte::LignesMontage l = texte::lignes(r, ",");
        EXPECT_EQ(l.courses, c.courses);
        const auto a = std::find_if(l.avertissements.begin(), l.avertissements.end(), [](const auto& x) {
            return x.code == A::CalibresInsuffisants;
        });
        EXPECT_EQ(a == l.avertissements.end() ? std::string() : a->seule, c.avertissement);
        EXPECT_TRUE(contient(l.branches[0].achat, b.aAcheter ? "À acheter : " : "À prendre : ")) << l.branches[0].achat;
    }
}

// On 24 V a drawer of 1/4 W parts holds nothing rated for any place: the
// values are what parts rated enough make, to buy, and the best with fewer
// parts is said once, named by the parts it has (the best with two at most
// is a single 2,2 kΩ here, never "deux résistances : 2,2 kΩ").
TEST(MontageStock, FewerPartsNamedByThePartsTheyHave)
{
    const Evaluation e = evaluerMontage(demande({{C::Seuil, "2"}, {C::Tension, "24"}, {C::LedsParBranche, "1"},
                                                 {C::Branches, "1"}},
                                                preparer("47 x1\n330\n2k2 x1\n"), 3));
    ASSERT_TRUE(e.resultat);
    const Branche& b = e.resultat->branches[0];
    EXPECT_TRUE(b.aAcheter);
    EXPECT_EQ(b.achetee().ohms, 990);
    ASSERT_EQ(b.moinsDePieces.size(), 2u);
    ASSERT_TRUE(b.moinsDePieces[1]);
    EXPECT_EQ(b.moinsDePieces[1]->combinaison->nombre(), 1u);
    const texte::LignesMontage l = texte::lignes(*e.resultat, ",");
    EXPECT_EQ(l.courses, "À acheter : 3 résistances de 330 Ω 1/2 W, 1 LED");
    EXPECT_TRUE(l.branches[0].autre.starts_with("Avec une seule résistance : 2,2 kΩ, hors de la fenêtre — "))
        << l.branches[0].autre;
    EXPECT_FALSE(contient(l.branches[0].autre, "deux résistances")) << l.branches[0].autre;
    const std::string& autre = l.branches[0].autre;
    EXPECT_EQ(autre.find("2,2 kΩ, hors"), autre.rfind("2,2 kΩ, hors")) << autre;
}

namespace {

// The value nearest below and above `exacte` among every combination of at
// most k parts of `s` rated for their place under `regime`.
std::pair<std::optional<Rationnel>, std::optional<Rationnel>> autour(const Stock& s, int k, const Regime& regime,
                                                                     const Rationnel& exacte)
{
    std::optional<Rationnel> dessous, dessus;
    for (const Combinaison& c : brut::toutes(brut::sortesBrutes(s), k, regime)) {
        if (c.ohms <= exacte && (!dessous || c.ohms > *dessous))
            dessous = c.ohms;
        if (c.ohms > exacte && (!dessus || c.ohms < *dessus))
            dessus = c.ohms;
    }
    return {dessous, dessus};
}

}  // namespace

// Below and above mean one thing in both modes, and what was bought is
// named as it is: "below" is the largest value made at or below the exact
// resistance, "above" the smallest above it (from a stock, against every
// combination written out), Dessous and Dessus are those very values, Sure
// a value of the window that is neither, Secours one outside it that is
// neither, and a value that is not safe is never Sure.
TEST(MontageStock, BelowAboveAndBoughtMeanOneThingInBothModes)
{
    std::mt19937 hasard(3131);
    const auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(hasard); };
    const std::vector<const char*> valeurs = {"22", "47", "68", "100", "150", "220", "330", "470", "680", "1k", "2k2"};
    const std::vector<const char*> suffixes = {"", "", "", " 1 W", " 1/8 W", " 1 %", " x1", " x2 1/2 W"};
    int secours = 0, sures = 0, manquants = 0;
    for (int i = 0; i < 2000; ++i) {
        const bool avecStock = i % 3 != 0;
        std::string texte;
        // One draw per statement: the order of a call's arguments differs
        // between compilers and machines, and the cases must not.
        for (int n = entre(1, 5); n > 0; --n) {
            const std::string valeur = valeurs[static_cast<std::size_t>(entre(0, 10))];
            texte += valeur + suffixes[static_cast<std::size_t>(entre(0, 7))] + "\n";
        }
        const int pieces = entre(1, 3);
        const std::string volts = std::to_string(entre(3, 30));
        const std::string tension = volts + "," + std::to_string(entre(0, 9));
        const std::string leds = std::to_string(entre(1, 3));
        DemandeMontage d = demande({{C::Led, entre(0, 1) ? "rouge" : "blanc"}, {C::Tension, tension.c_str()},
                                    {C::LedsParBranche, leds.c_str()}, {C::Branches, "1"}},
                                   avecStock ? preparer(texte.c_str()) : nullptr, pieces);
        if (entre(0, 1))
            d[C::CourantMin] = std::to_string(entre(5, 19));
        const Evaluation e = evaluerMontage(d);
        if (!e.resultat)
            continue;
        const ResultatMontage& r = *e.resultat;
        const Branche& b = r.branches[0];
        SCOPED_TRACE(texte + tension + " V, " + leds + " LED, " + std::to_string(pieces) + " pièces");
        if (avecStock && !b.aAcheter) {
            const Regime regime{Regime::Sorte::Tension, r.donnees.tensionMax - b.leds * r.donnees.seuilMin};
            const auto [dessous, dessus] = autour(lireStock(texte, ",").stock, pieces, regime, b.exacte);
            EXPECT_EQ(b.aucunDessous, !dessous);
            EXPECT_EQ(b.aucunDessus, !dessus);
            if (dessous) {
                EXPECT_EQ(b.dessous.ohms, *dessous);
            }
            if (dessus) {
                EXPECT_EQ(b.dessus.ohms, *dessus);
            }
            manquants += b.aucunDessous || b.aucunDessus;
        }
        if (!b.aucunDessous) {
            EXPECT_LE(b.dessous.ohms, b.exacte);
        }
        if (!b.aucunDessus) {
            EXPECT_GT(b.dessus.ohms, b.exacte);
        }
        const Rationnel& v = b.achetee().ohms;
        const bool dessousAchete = !b.aucunDessous && v == b.dessous.ohms;
        const bool dessusAchete = !b.aucunDessus && v == b.dessus.ohms;
        switch (b.achat) {
        case Achat::Dessous: EXPECT_TRUE(dessousAchete); break;
        case Achat::Dessus: EXPECT_TRUE(dessusAchete); break;
        case Achat::Sure:
            EXPECT_TRUE(b.sure);
            EXPECT_FALSE(dessousAchete || dessusAchete);
            ++sures;
            break;
        case Achat::Secours:
            EXPECT_FALSE(b.sure);
            EXPECT_FALSE(dessousAchete || dessusAchete);
            ++secours;
            break;
        }
        if (b.achat == Achat::Dessous || b.achat == Achat::Dessus) {
            EXPECT_EQ((b.achat == Achat::Dessous ? b.dessous : b.dessus).combinaison.has_value(), avecStock);
        }
    }
    EXPECT_GT(secours, 10);
    EXPECT_GT(sures, 10);
    EXPECT_GT(manquants, 10);
}

// A white LED on 5 V: no E24 value is safe, and the one bought (the
// smallest never past the maximum) is neither the value below nor the one
// above: a fallback, never called safe.
TEST(MontageStock, AFallbackIsNotSafe)
{
    DemandeMontage d = demande({{C::Led, "blanc"}, {C::Tension, "5"}, {C::LedsParBranche, "1"}, {C::Branches, "1"}},
                               nullptr, 2);
    const Evaluation e = evaluerMontage(d);
    ASSERT_TRUE(e.resultat);
    const Branche& b = e.resultat->branches[0];
    EXPECT_FALSE(b.sure);
    EXPECT_EQ(b.achat, Achat::Secours);
    EXPECT_EQ(b.achetee().ohms, 100);
    EXPECT_EQ(b.dessous.ohms, 82);
    EXPECT_EQ(b.dessus.ohms, 91);
}

// A layout from a total with counted parts: each string has its own parts,
// so the counts must cover every string. Red LEDs on 12 V: strings of 4
// want 160 to 200 Ω at worst, strings of 3 want 220 to 450 Ω.
TEST(MontageStock, ALayoutFromCountedParts)
{
    struct Cas {
        const char* stock;
        const char* total;
        std::vector<std::pair<std::int32_t, std::int64_t>> branches;  // none: refused
        std::vector<bool> sures;
    };
    const Cas cas[] = {
        // One 180 Ω fits strings of 4, but two strings need two: strings of
        // 3 from the 390 Ω, safe, rather than strings of 4 with 390 Ω.
        {"180 x1 1/2 W\n390 x10 1/2 W\n", "8", {{3, 2}, {2, 1}}, {true, true}},
        // Two 180 Ω: strings of 4.
        {"180 x2 1/2 W\n390 x10 1/2 W\n", "8", {{4, 2}}, {true}},
        // No length is safe: the longest whose strings all get a value, one
        // string of 3 (three strings of 1 would need three parts).
        {"680 x1\n", "3", {{3, 1}}, {false}},
        // Nine strings of one LED on 5 V from one part: refused.
        {"1k x1\n", "9", {}, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.stock) + c.total + " LED");
        const Evaluation e = evaluerMontage(demande(
            {{C::Led, "rouge"}, {C::Tension, c.branches.empty() ? "5" : "12"}, {C::Total, c.total}}, preparer(c.stock),
            1));
        if (c.branches.empty()) {
            ASSERT_EQ(e.erreurs.size(), 1u);
            EXPECT_EQ(e.erreurs[0].code, CodeErreur::StockInsuffisant);
            continue;
        }
        ASSERT_TRUE(e.resultat);
        std::vector<std::pair<std::int32_t, std::int64_t>> vues;
        std::vector<bool> sures;
        for (const Branche& b : e.resultat->branches) {
            vues.emplace_back(b.leds, b.nombre);
            sures.push_back(b.sure);
            EXPECT_FALSE(b.aAcheter);
        }
        EXPECT_EQ(vues, c.branches);
        EXPECT_EQ(sures, c.sures);
    }
}

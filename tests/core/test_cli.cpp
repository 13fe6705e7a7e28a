// SPDX-FileCopyrightText: 2026 Les développeurs d'Ohmira
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real ohmira-calc binary, run through the shell as a user would.

#include "lancer_calc.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

TEST(OhmiraCalc, SeriesAndParallelLines)
{
    // 5 V minus the 1.6 V red threshold leaves 3.4 V, and 3.4 V / 170 Ω is 20 mA. 180 Ω is the
    // normalized value printed for 170 Ω, written here with the "," separator.
    const SortieCalc serie = lancerCalc("--separateur , serie rouge 5");
    EXPECT_EQ(serie.code, 0);
    EXPECT_EQ(serie.out, "Il vous faut une resistance de : 170,00 Ohms\nSoit en normalisé : 180,00 Ohms\n");
    EXPECT_EQ(serie.err, "");

    // The locale's separator by default ("." for C), colour by number.
    const SortieCalc parallele = lancerCalc("parallele 4 12 3");
    EXPECT_EQ(parallele.code, 0);
    // Three branches at 20 mA draw 0.06 A, and 163.33 Ω × 0.06 A is the 9.8 V dropped, so colour 4
    // takes 2.2 V from the 12 V.
    EXPECT_EQ(parallele.out, "Il vous faut une resistance de : 163.33 Ohms\nSoit en normalisé : 180.00 Ohms\n");
}

TEST(OhmiraCalc, ErrorsGoToStandardErrorWithStatusOne)
{
    struct Cas {
        const char* args;
        const char* err;
    };
    // Failures of the calculation itself end with status 1 and print only the message, while usage
    // errors (next test) end with 2. The cases cover a count of zero, a "." value under the ","
    // separator, a voltage below the threshold, and a count given after "--".
    const Cas cas[] = {
        {"parallele BLANC 5 0", "Division par zéro en virgule flottante.\n"},
        {"--separateur , serie rouge 12.5", "'12.5' n'est pas une valeur en virgule flottante correcte.\n"},
        {"serie rouge -5", "La tension du générateur doit dépasser la tension de seuil de la LED : 1.60 V.\n"},
        {"parallele rouge 5 -- -2", "Le nombre de LED en parallèle ne peut pas être négatif : -2.\n"},
    };
    for (const Cas& c : cas) {
        const SortieCalc s = lancerCalc(c.args);
        EXPECT_EQ(s.code, 1) << c.args;
        EXPECT_EQ(s.out, "") << c.args;
        EXPECT_EQ(s.err, c.err) << c.args;
    }
}

namespace {

// The subcommands as --help gives them, one usage line each in the table's
// order, the batch after them: "serie", "parallele"…
std::vector<std::string> sousCommandesDeLAide(const std::string& aide)
{
    std::vector<std::string> mots;
    std::istringstream lignes(aide);
    std::string ligne;
    // premiere is true only for the first line, which starts with "Usage : ". Later lines are
    // indented with eight spaces so the program name lines up under it.
    for (bool premiere = true; std::getline(lignes, ligne); premiere = false) {
        const std::string debut = std::string(premiere ? "Usage : " : "        ") + "ohmira-calc [--separateur C] ";
        // Scanning stops at the first line not in that shape, or at the batch usage line. So only
        // subcommand names are gathered and the batch is left out.
        if (!ligne.starts_with(debut) || ligne == debut + "--batch")
            break;
        // The name runs up to the next space. If there is none, find gives npos and substr takes
        // the rest of the line.
        mots.push_back(ligne.substr(debut.size(), ligne.find(' ', debut.size()) - debut.size()));
    }
    return mots;
}

// "serie, parallele ou montage"
std::string enListe(const std::vector<std::string>& mots)
{
    std::string liste;
    for (std::size_t i = 0; i < mots.size(); ++i)
        liste += (i == 0 ? "" : i + 1 == mots.size() ? " ou " : ", ") + mots[i];
    return liste;
}

}  // namespace

TEST(OhmiraCalc, UsageErrorsAndHelp)
{
    const SortieCalc aide = lancerCalc("--help");
    EXPECT_EQ(aide.code, 0);
    // One usage line per subcommand, aligned under the first, then the batch.
    const std::vector<std::string> mots = sousCommandesDeLAide(aide.out);
    // At least two names, so the list built from them holds an " ou ".
    ASSERT_GE(mots.size(), 2U) << aide.out;
    EXPECT_NE(aide.out.find("        ohmira-calc [--separateur C] --batch\n"
                            "        (--details après serie ou parallele pour en savoir plus)\n"
                            "\nCalcule "),
              std::string::npos)
        << aide.out;
    // Each is one the command line knows.
    for (const std::string& mot : mots)
        EXPECT_EQ(lancerCalc(mot).err.find("commande inconnue"), std::string::npos) << mot;
    // Reused in the messages for a missing and an unknown command, so those expectations follow
    // whatever the help lists.
    const std::string liste = enListe(mots);

    // The text appended to every unusable-separator message. The batch test expects the same
    // wording in its separator errors.
    constexpr const char* SeparateurAttendu =
        " (un signe de ponctuation comme « , », « . » ou « / », sauf « + », « - », « : », « % », « # » et « $ », "
        "ou « · », « ٫ » ; ni chiffre, ni lettre, ni blanc)";
    struct Cas {
        const char* args;
        std::string message;
    };
    // Every case is a usage error. Invisible or control characters are expected back quoted in a
    // visible form, as an escape or as a U+ code.
    const Cas cas[] = {
        {"", "indiquez " + liste},
        {"serie rose 5", "couleur inconnue : « rose »"},
        {"serie rouge", "serie attend COULEUR TENSION"},
        {"triangle 1 2", "commande inconnue : « triangle » (" + liste + ")"},
        {"--separateur 5 serie 0 5", "séparateur décimal inutilisable : « 5 »" + std::string(SeparateurAttendu)},
        {"--separateur", "--separateur attend un caractère"},
        {"--separateur --batch", "--separateur attend un caractère"},
        {"--separateur '\u00A0' serie 0 5", "séparateur décimal inutilisable : « \u00A0 »" + std::string(SeparateurAttendu)},
        {"--separateur , --separateur . serie 0 5", "--separateur est donnée deux fois"},
        {"--batch --batch", "--batch est donnée deux fois"},
        {"-x serie rouge 5", "option inconnue : « -x »"},
        // What was typed is quoted visibly, however it was typed.
        {"--separateur '\t' serie 0 5", "séparateur décimal inutilisable : « \\t »" + std::string(SeparateurAttendu)},
        {"serie \"$(printf 'rouge\\r')\" 5", "couleur inconnue : « rouge\\r »"},
        {"\"$(printf 'tri\\342\\200\\213angle')\" 1 2",
         "commande inconnue : « triU+200Bangle » (" + liste + ")"},
        {"serie rouge 5 --vite", "option inconnue : « --vite »"},
        {"--details --batch", "--details ne va qu'avec serie et parallele : --batch donne déjà les détails"},
    };
    for (const Cas& c : cas) {
        const SortieCalc s = lancerCalc(c.args);
        EXPECT_EQ(s.code, 2) << c.args;
        // Each message gets the "ohmira-calc : " prefix and a second line pointing to --help.
        EXPECT_EQ(s.err, std::string("ohmira-calc : ") + c.message + "\nEssayez « ohmira-calc --help ».\n") << c.args;
    }
    // A negative voltage is a value, not an option: the calculation says
    // what is wrong with it.
    for (const char* args : {"serie rouge -5", "--separateur , serie rouge -,5", "parallele rouge 5 '-$5'"}) {
        // A leading minus reaches the calculation instead of the option parser, so these end with
        // status 1 and a calculation message.
        const SortieCalc s = lancerCalc(args);
        EXPECT_EQ(s.code, 1) << args;
        EXPECT_TRUE(s.err.starts_with("La tension du générateur doit dépasser") ||
                    s.err.starts_with("Le nombre de LED en parallèle ne peut pas être négatif"))
            << args;
    }
    // serie and parallele open the help, in that order, each followed by its operands.
    EXPECT_TRUE(aide.out.starts_with("Usage : ohmira-calc [--separateur C] serie COULEUR TENSION\n"
                                     "        ohmira-calc [--separateur C] parallele COULEUR TENSION NOMBRE\n"))
        << aide.out;
    // The montage usage starts a new block after a blank line, right after a sentence ending in
    // "incorrecte).".
    EXPECT_NE(aide.out.find("incorrecte).\n\nUsage : ohmira-calc [--separateur C] montage OPTION...\n"),
              std::string::npos);

    const SortieCalc version = lancerCalc("--version");
    EXPECT_EQ(version.code, 0);
    // OHMIRA_VERSION must expand to a string literal for this concatenation to compile.
    EXPECT_EQ(version.out, "ohmira-calc " OHMIRA_VERSION "\n");
}

TEST(OhmiraCalc, BatchAnswersEveryLineInOrder)
{
    // Sixteen request lines, most of them faulty. The answers are checked one per line, in the
    // same order, and the run still exits with 0.
    const std::string entree =
        std::string(R"j({"circuit": "series", "colour": 0, "voltage": "5", "separator": ","})j" "\n")+
        R"j({"circuit": "parallel", "colour": 0, "voltage": "5", "count": "1000"})j" "\n"
        R"j({"circuit": "parallel", "colour": 2, "voltage": "2", "count": "0"})j" "\n"
        R"j({"circuit": "series", "colour": 0, "voltage": "En Volt"})j" "\n"
        "pas du json\n"
        R"j({"circuit": "series", "colour": 9, "voltage": "5"})j" "\n"
        R"j({"circuit": "parallel", "colour": 0, "voltage": "5"})j" "\n"
        R"j({"circuit": "series", "colour": 0, "voltage": "5", "separator": "ab"})j" "\n"
        R"j({"circuit": "series", "colour": 8, "voltage": "3.5"})j" "\n"
        // A NUL inside a text is part of it; a raw NUL after the object is
        // trailing text like any other.
        R"j({"circuit": "series", "colour": 0, "voltage": "5\u0000 V"})j" "\n" +
        R"j({"circuit": "series", "colour": 0, "voltage": "5"})j" + '\0' + "ignoré\n" +
        R"j({"circuit": "series", "colour": 0, "voltage": "5"} ignoré)j" "\n"
        R"j({"circuit": "series", "colour": 0, "voltage": "5", "separator": "\u00a0"})j" "\n"
        R"j({"circuit": "series", "colour": 0, "voltage": "5", "separator": "\u202f"})j" "\n"
        R"j({"circuit": "series", "colour": 0, "voltage": "5\r\u202e", "separator": "M"})j" "\n"
        R"j({"circuit": "series", "colour": 0, "voltage": "5\r\u202e", "separator": ";"})j" "\n";
    // The second argument is fed to the program's standard input.
    const SortieCalc s = lancerCalc("--batch", entree);
    EXPECT_EQ(s.code, 0);

    using nlohmann::json;
    const auto lignes = [](const char* l1, const char* l2) { return json{{"line1", l1}, {"line2", l2}}; };
    // Every error about one field names it.
    const auto erreur = [](const char* classe, const std::string& message, const char* champ = nullptr) {
        json j{{"error", classe}, {"message", message}};
        if (champ)
            j["field"] = champ;
        return j;
    };
    const std::string separateurIncorrect =
        "Requête incorrecte : le champ « separator » doit être un seul caractère : un signe de ponctuation comme "
        "« , », « . » ou « / », sauf « + », « - », « : », « % », « # » et « $ », ou « · », « ٫ » ; ni chiffre, ni "
        "lettre, ni blanc";
    const json attendu[] = {
        lignes("Il vous faut une resistance de : 170,00 Ohms", "Soit en normalisé : 180,00 Ohms"),
        lignes("Il vous faut une resistance de : 0.17 Ohms", "Soit en normalisé : 0.18 Ohms"),
        erreur("EInvalidOp", "Opération en virgule flottante incorrecte.", "count"),
        erreur("EConvertError", "'En Volt' n'est pas une valeur en virgule flottante correcte.", "voltage"),
        erreur("BadRequest", "Requête incorrecte : JSON illisible"),
        erreur("BadRequest", "Requête incorrecte : le champ « colour » doit être un entier de 0 à 8", "colour"),
        erreur("BadRequest", "Requête incorrecte : le champ « count » manque", "count"),
        erreur("BadRequest", separateurIncorrect, "separator"),
        erreur("ETensionInsuffisante",
               "La tension du générateur doit dépasser la tension de seuil de la LED : 3.50 V.", "voltage"),
        erreur("EConvertError", "'5\\0 V' n'est pas une valeur en virgule flottante correcte.", "voltage"),
        erreur("BadRequest", "Requête incorrecte : JSON illisible"),
        erreur("BadRequest", "Requête incorrecte : JSON illisible"),
        erreur("BadRequest", separateurIncorrect, "separator"),
        erreur("BadRequest", separateurIncorrect, "separator"),
        erreur("BadRequest", separateurIncorrect, "separator"),
        erreur("EConvertError", "'5\\rU+202E' n'est pas une valeur en virgule flottante correcte.", "voltage"),
    };
    std::istringstream sortie(s.out);
    std::string ligne;
    std::vector<json> recu;
    // json::parse throws on any line that is not valid JSON, which fails the test.
    while (std::getline(sortie, ligne))
        recu.push_back(json::parse(ligne));
    ASSERT_EQ(recu.size(), std::size(attendu));
    for (std::size_t i = 0; i < recu.size(); ++i) {
        json sansDetails = recu[i];
        // "details" is checked apart from the rest. It must appear exactly on the answers that
        // carry "line1", that is the computed ones.
        sansDetails.erase("details");
        EXPECT_EQ(sansDetails, attendu[i]) << i;
        EXPECT_EQ(recu[i].contains("details"), recu[i].contains("line1")) << i;
    }
    // On the raw output, the NUL inside the voltage comes back as a visible backslash and zero.
    // The answer is written compactly, with no space after the colon.
    EXPECT_NE(s.out.find(R"("message":"'5\\0 V' n'est)"), std::string::npos);
    // Numbers in amperes and watts, the rating (none above 10 W), the bands.
    const json& d = recu[0]["details"];
    // The current uses the normalized 180 Ω, not 170 Ω: 3.4 / 180 ≈ 18.9 mA. The power 3.4² / 180
    // ≈ 0.064 W gets a 0.25 W rating.
    EXPECT_NEAR(d["current_per_led"].get<double>(), 3.4 / 180, 1e-12);
    EXPECT_NEAR(d["power"].get<double>(), 3.4 * 3.4 / 180, 1e-12);
    EXPECT_EQ(d["rating"], 0.25);
    // The bands of 180 Ω: 1, 8, a multiplier of ten, then the gold band.
    EXPECT_EQ(d["bands"], json({"marron", "gris", "marron", "or"}));
    // 3.4 V over the normalized 0.18 Ω is about 18.9 A in total.
    EXPECT_NEAR(recu[1]["details"]["current_total"].get<double>(), 3.4 / 0.18, 1e-9);
    // 3.4² / 0.18 ≈ 64 W is above 10 W, so no rating is given and the field is null.
    EXPECT_TRUE(recu[1]["details"]["rating"].is_null());
}

TEST(OhmiraCalc, DetailsFollowTheTwoLines)
{
    const SortieCalc s = lancerCalc("--separateur , --details parallele rouge 12 10");
    EXPECT_EQ(s.code, 0);
    // 12 − 1.6 = 10.4 V over ten branches at 20 mA gives 10.4 / 0.2 = 52 Ω, normalized to 56 Ω.
    // Then 10.4 / 56 ≈ 186 mA in total, or 18.6 mA per LED, and 10.4² / 56 ≈ 1.93 W, which is
    // rated at 5 W.
    EXPECT_EQ(s.out,
              "Il vous faut une resistance de : 52,00 Ohms\n"
              "Soit en normalisé : 56,00 Ohms\n"
              "courant par LED : 18,6 mA, courant total : 186 mA\n"
              "puissance dans la résistance : 1,93 W (prendre 5 W)\n"
              "code couleur : vert, bleu, noir, or\n"
              "Attention : des LED en parallèle sur une seule résistance se partagent mal le courant, celle dont le "
              "seuil est le plus bas en prend le plus ; « Outils › Montage sur mesure » donne à chaque LED ou "
              "branche sa propre résistance.\n");
}

TEST(OhmiraCalc, FailedReadOrWriteEndsWithMessageAndStatusOne)
{
    const std::string requete = R"j({"circuit": "series", "colour": 0, "voltage": "5"})j" "\n";
    // Writes to /dev/full fail for lack of space. Every mode, help included, must report this
    // instead of exiting with 0.
    const std::string pleine = "ohmira-calc : écriture impossible sur la sortie standard : plus de place sur le périphérique\n";
    struct Cas {
        const char* args;
        std::string entree;
        const char* redirections;
        std::string err;
    };
    const Cas cas[] = {
        {"serie rouge 5", "", ">/dev/full", pleine},
        {"--details parallele rouge 12 10", "", ">/dev/full", pleine},
        {"--help", "", ">/dev/full", pleine},
        {"--batch", requete, ">/dev/full", pleine},
        {"--batch", "", "</", "ohmira-calc : lecture impossible sur l'entrée standard : c'est un dossier\n"},
    };
    for (const Cas& c : cas) {
        // Run with LC_ALL=C and the case's redirections added to the command line.
        const SortieCalc s = lancerCalc(c.args, c.entree, "LC_ALL=C", c.redirections);
        EXPECT_EQ(s.code, 1) << c.args << c.redirections;
        EXPECT_EQ(s.out, "") << c.args << c.redirections;
        EXPECT_EQ(s.err, c.err) << c.args << c.redirections;
    }
}

// As under a service manager, a closed pipe is an error to notice, not a
// signal that ends the program: the batch must stop at once.
TEST(OhmiraCalc, BatchStopsWhenItsReaderIsGone)
{
    // The pid keeps the names of the scratch files apart from those of other test runs.
    const std::string base = "/tmp/ohmira-cli-" + std::to_string(getpid());
    // head keeps one answer and exits, closing the pipe under ohmira-calc. The exit status is
    // written to a file from inside the braces. timeout turns a program that never stops into
    // status 124.
    const std::string commande =
        "{ yes '{\"circuit\":\"series\",\"colour\":0,\"voltage\":\"5\"}' 2>/dev/null | "
        "LC_ALL=C timeout 60 '" + cheminCalc() + "' --batch 2>" + base + ".err; echo $? >" + base + ".code; } | "
        "head -n 1 >" + base + ".out";
    // An ignored SIGPIPE stays ignored across the fork and exec done by system. The shell, yes and
    // ohmira-calc then see a write error instead of being killed. yes's own message goes to
    // /dev/null.
    const auto avant = std::signal(SIGPIPE, SIG_IGN);
    std::system(commande.c_str());
    // The test process gets back the disposition it had before.
    std::signal(SIGPIPE, avant);
    EXPECT_EQ(lireFichier(base + ".code"), "1\n") << "124: still running after 60 s";
    EXPECT_EQ(lireFichier(base + ".err"), "ohmira-calc : écriture impossible sur la sortie standard : le lecteur est parti (tube fermé)\n");
    const std::string premiere = lireFichier(base + ".out");
    ASSERT_FALSE(premiere.empty());
    // The answer that got through before the pipe closed is a whole, valid JSON line.
    EXPECT_EQ(nlohmann::json::parse(premiere)["line1"], "Il vous faut une resistance de : 170.00 Ohms");
    for (const char* ext : {".err", ".code", ".out"})
        std::remove((base + ext).c_str());
}

namespace {

// write may take fewer bytes than asked, so the inner loop goes on from fait until the text is
// sent, and the whole text is sent fois times. A failed assertion here returns only from this
// helper.
void ecrireTout(int fd, const std::string& texte, std::size_t fois = 1)
{
    for (std::size_t i = 0; i < fois; ++i)
        for (std::size_t fait = 0; fait < texte.size();) {
            const ssize_t n = write(fd, texte.data() + fait, texte.size() - fait);
            ASSERT_GT(n, 0);
            fait += static_cast<std::size_t>(n);
        }
}

}  // namespace

// Huge and deeply nested lines go through the real program; its peak memory
// (maximum resident set, read with wait4) stays small whatever their size.
TEST(OhmiraCalc, HugeOrDeepLinesAreAnsweredInBoundedMemory)
{
    // 1 MiB, the 1048576 bytes named in the too-long message.
    constexpr std::size_t Limite = std::size_t{1} << 20;
    const std::string base = "/tmp/ohmira-cli-" + std::to_string(getpid());
    const std::string calc = cheminCalc();
    int tube[2];
    ASSERT_EQ(pipe(tube), 0);
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    // In the child, standard input is the pipe's read end and standard output the scratch file.
    // Both pipe ends are then closed, leaving stdin as the only reference to the pipe.
    if (enfant == 0) {
        const int sortie = open((base + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(tube[0], STDIN_FILENO);
        dup2(sortie, STDOUT_FILENO);
        close(tube[0]);
        close(tube[1]);
        setenv("LC_ALL", "C", 1);
        execl(calc.c_str(), calc.c_str(), "--batch", static_cast<char*>(nullptr));
        // Reached only if execl fails.
        _exit(127);
    }
    // The parent keeps only the write end, so closing it later gives the child end of file. Writes
    // block while the pipe is full, so the child must read as the data arrives.
    close(tube[0]);

    const std::string debut = R"j({"circuit":"series","colour":0,"voltage":")j";
    const std::string fin = "5\"}\n";
    const std::string bonne = debut + fin;
    ecrireTout(tube[1], debut);  // a 256 MB voltage
    // 256 blocks of 1 MiB of '5' inside the voltage text.
    ecrireTout(tube[1], std::string(1 << 20, '5'), 256);
    ecrireTout(tube[1], fin);
    ecrireTout(tube[1], bonne);
    ecrireTout(tube[1], "[");  // 128 MB of [[],[],...]
    std::string vides;
    for (int i = 0; i < 1 << 18; ++i)
        vides += "[],";
    // 128 * 4 / 3 is 170 in integer arithmetic. 170 chunks of 786432 bytes make about 134 MB
    // before the closing "[]]".
    ecrireTout(tube[1], vides, 128 * 4 / 3);
    ecrireTout(tube[1], "[]]\n");
    // Sixty-four levels are within the limit, but the top value is an array and not an object. The
    // 65-level line that follows goes over the limit.
    ecrireTout(tube[1], std::string(64, '[') + std::string(64, ']') + "\n");
    ecrireTout(tube[1], std::string(65, '[') + std::string(65, ']') + "\n");
    // The longest line allowed, then one octet more.
    ecrireTout(tube[1], debut + std::string(Limite - bonne.size() + 1, ' ') + fin);
    ecrireTout(tube[1], debut + std::string(Limite - bonne.size() + 2, ' ') + fin);
    // The longest line allowed with a CRLF ending: its CR does not count.
    ecrireTout(tube[1], debut + std::string(Limite - bonne.size() + 1, ' ') + "5\"}\r\n");
    // Other keys and nested values are read through, not kept; the unknown
    // key is named.
    std::string autres = R"j({"circuit":"series","colour":0,"voltage":"5","junk":[)j";
    // About 900 KB of nested objects under a key the request does not know.
    for (int i = 0; i < 90000; ++i)
        autres += R"j({"a":[1]},)j";
    ecrireTout(tube[1], autres + "{}]}\n");
    // Nearly 1 MiB of distinct keys, at the top and in one nested object:
    // each is compared with the others once, in bounded memory.
    std::string cles = R"j({"circuit":"series","colour":0,"voltage":"5")j", imbriquees = R"j({"x":{)j";
    // Keys k0 to k89999. In the nested object, "k1" comes once more at the end, so the repeat is
    // found only after all the others.
    for (int i = 0; i < 90000; ++i) {
        cles += ",\"k" + std::to_string(i) + "\":0";
        imbriquees += "\"k" + std::to_string(i) + "\":0,";
    }
    ecrireTout(tube[1], cles + "}\n");
    ecrireTout(tube[1], imbriquees + "\"k1\":1}}\n");
    // A last line with no newline is still answered once the pipe closes.
    ecrireTout(tube[1], bonne.substr(0, bonne.size() - 1));  // no final newline
    close(tube[1]);

    int statut = 0;
    rusage usage{};
    // wait4 reaps the child and fills in its resource use, including its peak resident set.
    ASSERT_EQ(wait4(enfant, &statut, 0, &usage), enfant);
    ASSERT_TRUE(WIFEXITED(statut));
    EXPECT_EQ(WEXITSTATUS(statut), 0);
    // On Linux, ru_maxrss is in kilobytes, so the limit below is 64 MiB, a quarter of the 256 MB
    // line alone.
    const long picKo = usage.ru_maxrss;
    std::cout << "peak memory of ohmira-calc --batch: " << static_cast<double>(picKo) / 1024 << " MB\n";
    RecordProperty("peak_kB", std::to_string(picKo));
    EXPECT_LT(picKo, 64 * 1024);

    std::istringstream sortie(lireFichier(base + ".out"));
    std::remove((base + ".out").c_str());
    std::vector<std::string> recu;
    for (std::string ligne; std::getline(sortie, ligne);) {
        const auto reponse = nlohmann::json::parse(ligne);
        // Each answer is reduced to its message, or to its first line when it is a result.
        recu.push_back(reponse.contains("message") ? reponse["message"].get<std::string>()
                                                   : reponse["line1"].get<std::string>());
    }
    const std::string tropLongue = "Requête incorrecte : ligne de plus de 1 Mio (1048576 octets)";
    const std::string calcule = "Il vous faut une resistance de : 170.00 Ohms";
    // Twelve answers, one per line written: too long, computed, too long, not an object, too deep,
    // computed, too long, computed, one unknown key, many unknown keys, a repeated key, computed.
    const std::vector<std::string> attendu = {
        tropLongue,
        calcule,
        tropLongue,
        "Requête incorrecte : la requête doit être un objet JSON",
        "Requête incorrecte : plus de 64 niveaux d'imbrication",
        calcule,
        tropLongue,
        calcule,
        "Requête incorrecte : clé inconnue pour une LED en série : « junk »",
        "Requête incorrecte : clés inconnues pour une LED en série : « k0 », « k1 », « k2 », « k3 », « k4 », « k5 », "
        "« k6 », « k7 » et 89992 autres",
        "Requête incorrecte : la clé « k1 » est donnée deux fois dans « x »",
        calcule,
    };
    ASSERT_EQ(recu.size(), attendu.size());
    for (std::size_t i = 0; i < recu.size(); ++i)
        EXPECT_EQ(recu[i].substr(0, 300), attendu[i]) << i;
}

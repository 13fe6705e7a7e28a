// SPDX-FileCopyrightText: 2026 Les développeurs d'Ohmira
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The graph of the array window: the current in one LED against the
// supply's voltage, with the resistor bought. For the LEDs' threshold at
// its low, typical and high ends, the current (on a stiff supply the
// straight line I = max(0, (V − k·Vf) / R), k LEDs in series; behind a
// source's resistance the core's exact curves, bent where a kind of string
// starts to conduct), each with the band the resistor's tolerance spreads
// it over (R·(1 ± t)); the chosen current and the LEDs' maximum as levels;
// the design's window of currents, from the floor to the maximum, as a
// horizontal band; the supply's nominal voltage and range; the voltages
// where the LEDs go dark shaded.
//
// Drawn from plain data (Courbe) with QPainter, like the schematic, rather
// than with Qt Charts: no new library to ship and load at start-up, the
// same strokes to the screen, to SVG (Qt SVG) and to PNG, ticks written
// with the separator the window reads numbers with, and a picture that
// screen readers get as one image with the description its caller writes
// (a chart's scene of items says nothing useful to them). A redraw is a
// few lines and polygons: it follows every keystroke.

#include <QFont>
#include <QList>
#include <QSizeF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>
#include <utility>
#include <vector>

class QPainter;

namespace dessins {

// What the graph shows; voltages in volts, currents in amperes.
struct Courbe {
    QString titre;                                     // above the graph
    double tensionMin = 0, tensionMax = 0;             // the voltage axis
    double tensionNominale = 0;
    std::optional<std::pair<double, double>> plage;    // the supply's range
    std::array<double, 3> seuils{};                    // k·Vf: low, typical, high
    double resistance = 0;                             // ohms, the one bought
    double tolerance = 0;                              // 0.05 for ±5 %
    double courantChoisi = 0;
    std::optional<double> courantMax;                  // the LEDs' maximum
    std::optional<std::pair<double, double>> fenetre;  // the currents aimed at: the floor, the maximum
    // The curves, points (V, A) from the lowest voltage up: traces[k][t]
    // with the threshold's low, typical or high end (k) and the resistor at
    // its lowest, its value or its highest (t). Empty: the straight lines of
    // seuils, resistance and tolerance on a stiff supply.
    using Trace = QList<QPointF>;
    std::array<std::array<Trace, 3>, 3> traces;
    QString separateur = QStringLiteral(",");          // in the ticks' numbers
    QString description;                               // for screen readers and files
};

// The current in one LED at `tension` for a threshold and a resistance.
double courant(double tension, double seuil, double resistance);

// The curves drawn: c.traces, or when empty the straight lines from the
// thresholds, the resistance and its tolerance over the voltage axis.
std::array<std::array<Courbe::Trace, 3>, 3> traces(const Courbe& c);

// The current along a trace at `tension` (linear between its points).
double courantSur(const Courbe::Trace& t, double tension);

// Where the data go in a picture: the plot's area and its axes' ticks.
struct Repere {
    QRectF zone;
    double vMin = 0, vMax = 1, iMax = 1;  // V, V, A; the current axis starts at 0
    double pasV = 1, pasI = 1;            // between ticks, V and A
    std::vector<double> graduationsV, graduationsI;
    QPointF point(double tension, double courant) const;
};
Repere repere(const Courbe& c, const QRectF& cible, const QFont& police);

// A tick's number with the separator, as many decimals as its step needs:
//   graduation(2.5, 0.5, ",") -> "2,5"   graduation(20, 5, ",") -> "20"
QString graduation(double valeur, double pas, const QString& separateur);

// The least room the graph is drawn in with its texts in `police`, its
// legend inside the plot and room for the lines beside it.
QSizeF tailleMinimale(const Courbe& c, const QFont& police);

// Draws the graph in `cible`, its texts in the painter's font.
void dessinerCourbe(QPainter& p, const QRectF& cible, const Courbe& c);

// The same for a file, at TailleFichier, its texts in `police`: SVG through
// Qt SVG, or PNG at twice that size. Empty when it cannot be written.
inline constexpr QSize TailleFichier(720, 450);
QByteArray courbeSvg(const Courbe& c, const QFont& police);
QByteArray courbePng(const Courbe& c, const QFont& police);

// The graph on screen, filling its space, never smaller than
// tailleMinimale: put it in a scroll area.
class VueCourbe : public QWidget {
    Q_OBJECT
public:
    explicit VueCourbe(QWidget* parent = nullptr);
    void setCourbe(Courbe courbe);
    const Courbe& courbe() const { return courbe_; }
    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Courbe courbe_;
};

}  // namespace dessins

// SPDX-FileCopyrightText: 2026 Les développeurs d'Ohmira
//
// SPDX-License-Identifier: GPL-3.0-or-later

// "Montage sur mesure", opened from the main window's menu and driven as a
// person would: typing into its fields, choosing from its lists, reading
// what it shows and says to a screen reader, exporting and copying. The
// figures it shows are checked against the calculation's own result and
// its one French formatter, whose texts are pinned where the wording
// matters.

#include "helpers.h"
#include "screen_size.h"
#include "montage.h"
#include "montage_courbe.h"
#include "montage_dessins.h"
#include "core/anneaux.h"
#include "core/champs.h"
#include "core/details.h"
#include "core/montage.h"
#include "core/courbe_montage.h"
#include "core/prereglages.h"
#include "core/stock.h"
#include "core/texte_montage.h"
#include "ui/message_label.h"
#include "ui/plan_painter.h"
#include "ui/windows.h"

#include <QAccessible>
#include <QAction>
#include <QFontInfo>
#include <QPainter>
#include <QSet>
#include <QClipboard>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPaintEngine>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qplatformnativeinterface.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using ohmira::Champ;

QString enQt(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
QString enQt(const std::string& s) { return QString::fromStdString(s); }

// A decimal of the presets ("1.75") as a French user types it.
QString avecVirgule(std::string_view decimal) { return enQt(decimal).replace(QLatin1Char('.'), QLatin1Char(',')); }

// The thousands separator of the window's numbers.
const QString Fine = QStringLiteral("\u202F");

// The grid of the design a group's rows are built into.
QString grille(ohmira::Groupe g)
{
    switch (g) {
    case ohmira::Groupe::Led: return QStringLiteral("ChampsLed");
    case ohmira::Groupe::Alimentation: return QStringLiteral("ChampsAlimentation");
    case ohmira::Groupe::ParBranches: return QStringLiteral("ChampsParBranches");
    case ohmira::Groupe::ParTotal: return QStringLiteral("ChampsParTotal");
    case ohmira::Groupe::Resistances: return QStringLiteral("ChampsResistances");
    }
    return {};
}

// The rows of the whole array's warnings, in the order of their codes.
const QStringList WholeRows{QStringLiteral("Danger"), QStringLiteral("LimiteeParLaSource"), QStringLiteral("SourceSurchargee"),
                            QStringLiteral("MontageTropGros"), QStringLiteral("TroisPiecesNonCherchees")};

// The lines of one kind of string's results, in the order they are shown.
enum class Ligne { Exacte, Normalisee, Montage, Achat, Autre, PiresCas, Bandes };

struct Session : Program {
    TFormMontage& montage;

    Session() : montage(open(Form1)) {}

    static TFormMontage& open(TForm1& main)
    {
        const ErrorBox box = closeErrorBox(
            [&] { main.findChild<QAction*>(QStringLiteral("Montagesurmesure1"))->trigger(); });
        if (box.shown)
            qFatal("Montage sur mesure did not open: %s", qPrintable(box.text));
        TFormMontage* window = main.toolWindow<TFormMontage>("montage");
        if (window == nullptr || !QTest::qWaitForWindowExposed(window))
            qFatal("Montage sur mesure did not open");
        return *window;
    }

    template <class T = QLineEdit>
    T& get(const QString& name)
    {
        T* found = montage.findChild<T*>(name);
        if (found == nullptr)
            qFatal("no control %s", qPrintable(name));
        return *found;
    }
    template <class T = QLineEdit>
    T& get(const char* name)
    {
        return get<T>(QString::fromLatin1(name));
    }
    QString text(const char* label) { return get<QLabel>(label).text(); }
    bool shown(const QString& name) { return get<QWidget>(name).isVisibleTo(&montage); }
    bool shown(const char* name) { return shown(QString::fromLatin1(name)); }

    // Replaces a field's text by typing, key by key, as the keyboard does;
    // `afterEachKey` looks at the window after each.
    void type(const QString& field, const QString& text, const std::function<void()>& afterEachKey = {})
    {
        QLineEdit& edit = get(field);
        edit.setFocus();
        edit.selectAll();
        if (text.isEmpty())
            QTest::keyClick(&edit, Qt::Key_Delete);
        for (const QChar key : text) {
            QTest::keyClicks(&edit, QString(key));
            if (afterEachKey)
                afterEachKey();
        }
        if (text.isEmpty() && afterEachKey)
            afterEachKey();
        QCOMPARE(edit.text(), text);
    }
    void type(const char* field, const QString& text, const std::function<void()>& afterEachKey = {})
    {
        type(QString::fromLatin1(field), text, afterEachKey);
    }

    // An entry chosen as a person chooses it: the list shows it, and says
    // it was chosen (also when it was already the one shown).
    void pick(QComboBox& combo, int index)
    {
        combo.setCurrentIndex(index);
        emit combo.activated(index);
    }
    void choose(const char* list, const QString& entry)
    {
        auto& combo = get<QComboBox>(list);
        const int index = combo.findText(entry);
        QVERIFY2(index >= 0, qPrintable(entry));
        pick(combo, index);
    }
    // By the calculation's own name of the entry: "rouge", "voiture", "E96".
    void chooseId(const char* list, const QString& id)
    {
        auto& combo = get<QComboBox>(list);
        const int index = combo.findData(id);
        QVERIFY2(index >= 0, qPrintable(id));
        pick(combo, index);
    }

    // A car's 11 red LEDs, at most 30 mA, in the layout it proposes: three
    // strings of 3 and one of 2.
    void elevenRedLedsOnACar()
    {
        chooseId("ListeLed", QStringLiteral("rouge"));
        chooseId("ListeAlimentation", QStringLiteral("voiture"));
        type("EditCourantMax", QStringLiteral("30"));
        layout(true);
        type("EditTotal", QStringLiteral("11"));
    }

    void layout(bool total)
    {
        get<QRadioButton>(total ? "ChoixTotal" : "ChoixBranches").click();
        QCOMPARE(get<QRadioButton>("ChoixTotal").isChecked(), total);
    }

    // One result line of a kind of string (0 the first).
    QString result(Ligne which, int sorte = 0)
    {
        QWidget& group = get<QGroupBox>(QStringLiteral("Branches%1").arg(sorte + 1));
        const auto lines = group.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        return lines.at(int(which))->text();
    }
    // Every result line shown, each kind of string's and the whole array's.
    QStringList results()
    {
        QStringList all;
        for (const QLabel* l : get<QWidget>("Resultats").findChildren<QLabel*>())
            if (l->isVisibleTo(&montage))
                all << l->text();
        return all;
    }
    // The warnings shown in the details, by the row they are in:
    // "Branches1/Avertissement4", or the whole array's "Danger",
    // "LimiteeParLaSource", "SourceSurchargee", "MontageTropGros".
    QMap<QString, QString> warnings()
    {
        QMap<QString, QString> found;
        for (const QLabel* l : montage.findChildren<QLabel*>()) {
            const QString name = l->objectName();
            if (!l->isVisibleTo(&montage) || !(name.startsWith(QLatin1String("Avertissement")) || WholeRows.contains(name)))
                continue;
            QString row = name;
            for (const QWidget* up = l->parentWidget(); up != nullptr; up = up->parentWidget())
                if (up->objectName().startsWith(QLatin1String("Branches"))) {
                    row = up->objectName() + QLatin1Char('/') + name;
                    break;
                }
            found.insert(row, l->text());
        }
        return found;
    }
    // The messages shown under the fields, by the table's name of the field.
    QMap<QString, QString> messages()
    {
        QMap<QString, QString> found;
        for (const ohmira::DescripteurChamp& d : ohmira::champs()) {
            const auto& label = get<ohmira::ui::MessageLabel>(QStringLiteral("Erreur") + enQt(d.nom));
            if (label.isVisibleTo(&montage))
                found.insert(enQt(d.nom), label.text());
        }
        return found;
    }
    const ohmira::SchemaMontage& schema() { return get<dessins::VueSchema>("Schema").schema(); }
    const ohmira::GraphiqueMontage& courbe() { return get<dessins::VueCourbe>("Courbe").courbe(); }
    // Whether the window shows the results of the fields as they are.
    bool fresh()
    {
        return get<QWidget>("Resultats").isEnabled() && !shown("ResultatsAnciens") &&
               get<QPushButton>("BoutonCopier").isEnabled() && get<QPushButton>("BoutonExporter").isEnabled() &&
               get<QPushButton>("BoutonExporterCourbe").isEnabled() && get<QWidget>("Schema").isEnabled() &&
               get<QWidget>("Courbe").isEnabled() && montage.upToDate();
    }
    // Whether it shows the last complete results, greyed and marked so.
    bool stale()
    {
        return !get<QWidget>("Resultats").isEnabled() && shown("ResultatsAnciens") &&
               text("ResultatsAnciens") == QStringLiteral("Résultats de la dernière saisie complète") &&
               !get<QPushButton>("BoutonCopier").isEnabled() && !get<QPushButton>("BoutonExporter").isEnabled() &&
               !get<QPushButton>("BoutonExporterCourbe").isEnabled() && !get<QWidget>("Schema").isEnabled() &&
               !get<QWidget>("Courbe").isEnabled() && !montage.upToDate() && montage.resultsText().isEmpty();
    }
};

// What the window tells screen readers, as Qt would hand it to the
// platform: Qt drops every event while no screen reader is there, so the
// listener turns accessibility on, as a screen reader's arrival does.
class Listener {
public:
    struct Heard {
        QString object;
        QAccessible::Event type;
        QString description;  // the object's, when it was told
    };

    Listener()
    {
        QAccessible::installUpdateHandler(&record);
        if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
            platform->setActive(true);
        if (!QAccessible::isActive())
            qFatal("accessibility cannot be turned on");
    }
    ~Listener()
    {
        if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
            platform->setActive(false);
        QAccessible::installUpdateHandler(nullptr);
        heard().clear();
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    void clear() { heard().clear(); }
    // The objects an alert was sent for, in order.
    QStringList alerts() const
    {
        QStringList found;
        for (const Heard& h : heard())
            if (h.type == QAccessible::Alert)
                found << h.object;
        return found;
    }
    bool told(const QString& object, QAccessible::Event type, const QString& description) const
    {
        return std::any_of(heard().begin(), heard().end(), [&](const Heard& h) {
            return h.object == object && h.type == type && h.description == description;
        });
    }

private:
    static std::vector<Heard>& heard()
    {
        static std::vector<Heard> all;
        return all;
    }
    static void record(QAccessibleEvent* event)
    {
        QAccessibleInterface* told = event->accessibleInterface();
        heard().push_back({event->object() != nullptr ? event->object()->objectName() : QString(), event->type(),
                           told != nullptr ? told->text(QAccessible::Description) : QString()});
    }
};



// What a painting draws, as the paint engine receives it: texts with their
// size on the device, and lines and polylines in device coordinates.
class Recorder : public QPaintDevice {
public:
    struct Text {
        QString text;
        QRectF box;       // on the device
        qreal pixels = 0;  // the font's height on the device
    };
    struct Line {
        QPolygonF points;  // on the device
        QPen pen;
    };

    explicit Recorder(QSize size) : size_(size) {}
    std::vector<Text> texts;
    std::vector<Line> lines;
    std::vector<QRectF> rects;  // on the device

    QPaintEngine* paintEngine() const override { return &engine_; }

    const Text* find(const QString& text) const
    {
        for (const Text& t : texts)
            if (t.text == text)
                return &t;
        return nullptr;
    }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(Recorder& owner) : QPaintEngine(QPaintEngine::AllFeatures), owner_(owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& changed) override
        {
            if (changed.state() & QPaintEngine::DirtyPen)
                pen_ = changed.pen();
        }
        Type type() const override { return QPaintEngine::User; }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawPath(const QPainterPath&) override {}
        void drawRects(const QRectF* rects, int count) override
        {
            const QTransform t = painter()->combinedTransform();
            for (int i = 0; i < count; ++i)
                owner_.rects.push_back(t.mapRect(rects[i]));
        }
        void drawRects(const QRect* rects, int count) override
        {
            for (int i = 0; i < count; ++i) {
                const QRectF r(rects[i]);
                drawRects(&r, 1);
            }
        }
        void drawEllipse(const QRectF&) override {}
        void drawTextItem(const QPointF& at, const QTextItem& item) override
        {
            const QTransform t = painter()->combinedTransform();
            const QFontMetricsF fm(item.font());
            const QRectF box(at.x(), at.y() - fm.ascent(), fm.horizontalAdvance(item.text()), fm.height());
            owner_.texts.push_back({item.text(), t.mapRect(box), fm.height() * std::sqrt(std::abs(t.determinant()))});
        }
        void drawLines(const QLineF* lines, int count) override
        {
            const QTransform t = painter()->combinedTransform();
            for (int i = 0; i < count; ++i)
                owner_.lines.push_back({QPolygonF{t.map(lines[i].p1()), t.map(lines[i].p2())}, pen_});
        }
        void drawLines(const QLine* lines, int count) override
        {
            for (int i = 0; i < count; ++i) {
                const QLineF l(lines[i]);
                drawLines(&l, 1);
            }
        }
        void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
        {
            if (mode != PolylineMode)
                return;
            const QTransform t = painter()->combinedTransform();
            QPolygonF polyline;
            for (int i = 0; i < count; ++i)
                polyline << t.map(points[i]);
            owner_.lines.push_back({polyline, pen_});
        }
        void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
        {
            QPolygonF f;
            for (int i = 0; i < count; ++i)
                f << QPointF(points[i]);
            drawPolygon(f.constData(), count, mode);
        }

    private:
        Recorder& owner_;
        QPen pen_;
    };

    QSize size_;
    mutable Engine engine_{*this};
};

using Fields = std::vector<std::pair<Champ, const char*>>;

ohmira::DemandeMontage request(const Fields& fields)
{
    ohmira::DemandeMontage d;
    d.separateur = ",";
    for (const auto& [champ, texte] : fields)
        d[champ] = texte;
    return d;
}

ohmira::ResultatMontage evaluate(const Fields& fields)
{
    ohmira::Evaluation e = ohmira::evaluerMontage(request(fields));
    if (!e.resultat)
        qFatal("no result");
    return std::move(*e.resultat);
}

// The schematic's own size for `font`.
QSizeF schemaSize(const ohmira::SchemaMontage& schema, const QFont& font)
{
    const ohmira::Plan plan = dessins::planSchema(schema, font);
    return {plan.largeur, plan.hauteur};
}

// The schematic painted in `box` as the window does: enlarged to fill it
// up to its largest scale, never smaller than its own size, its texts in
// the painter's font; faded when `grise`.
void drawSchema(QPainter& p, const QRectF& box, const ohmira::SchemaMontage& schema, bool grise)
{
    const ohmira::Plan plan = dessins::planSchema(schema, p.font(), grise);
    ohmira::Cadrage where = ohmira::cadrer(plan, box.width(), box.height(), 1, ohmira::EchelleMaxSchema);
    where.x += box.x();
    where.y += box.y();
    ohmira::ui::paintPlan(p, plan, where);
}

// The graph's least size for `font`.
QSizeF graphLeast(const ohmira::GraphiqueMontage& c, const QFont& font)
{
    const ohmira::Taille t = ohmira::tailleMinimale(c, ohmira::ui::metricsOf(font));
    return {t.largeur, t.hauteur};
}

// The graph painted in `box` as the window does, its texts in the
// painter's font.
void drawGraph(QPainter& p, const QRectF& box, const ohmira::GraphiqueMontage& c)
{
    ohmira::ui::paintPlan(p, dessins::planCourbe(c, box.width(), box.height(), p.font()),
                          ohmira::Cadrage{1, box.x(), box.y()});
}

// Where the graph's data go in `box`, in Qt's terms.
struct Frame {
    QRectF zone;
    double vMin = 0, vMax = 1, iMax = 1, pasV = 1, pasI = 1;
    std::vector<double> graduationsV, graduationsI;
    QPointF point(double tension, double courant) const
    {
        return {zone.left() + (tension - vMin) / (vMax - vMin) * zone.width(),
                zone.bottom() - courant / iMax * zone.height()};
    }
};
Frame frameOf(const ohmira::GraphiqueMontage& c, const QRectF& box, const QFont& font)
{
    const ohmira::Repere r =
        ohmira::repere(c, ohmira::Rect{box.x(), box.y(), box.width(), box.height()}, ohmira::ui::metricsOf(font));
    return {QRectF(r.zone.x, r.zone.y, r.zone.largeur, r.zone.hauteur), r.vMin, r.vMax, r.iMax, r.pasV, r.pasI,
            r.graduationsV, r.graduationsI};
}

// The schematic drawn at its own size in `font`, recorded.
std::unique_ptr<Recorder> drawnAtItsSize(const ohmira::SchemaMontage& schema, const QFont& font)
{
    const QSizeF size = schemaSize(schema, font);
    auto drawn = std::make_unique<Recorder>(size.toSize());
    QPainter p(drawn.get());
    p.setFont(font);
    drawSchema(p, QRectF(QPointF(), size), schema, false);
    return drawn;
}

// Every text, stroke and body of the schematic of `fields` inside its own
// size, its texts at the font's size, none over another; drawn at its size
// and in a box too small for it.
void checkWithinItsSize(const Fields& fields, int columns)
{
    const ohmira::ResultatMontage r = evaluate(fields);
    const ohmira::SchemaMontage schema = ohmira::schemaMontage(r, ohmira::texte::lignes(r, ","), ",");
    QCOMPARE(int(schema.colonnes.size()), columns);
    const QFont font = QApplication::font();
    const QSizeF size = schemaSize(schema, font);
    const qreal line = QFontMetricsF(font).height();
    // Drawn at its size, and in a box a third of it: never smaller.
    for (const QSizeF box : {size, size / 3}) {
        Recorder drawn(size.toSize() + QSize(1, 1));
        QPainter p(&drawn);
        p.setFont(font);
        drawSchema(p, QRectF(QPointF(), box), schema, false);
        p.end();
        QVERIFY(drawn.texts.size() > 4);
        const QRectF inside = QRectF(QPointF(), size).adjusted(-0.5, -0.5, 0.5, 0.5);
        for (const Recorder::Text& t : drawn.texts) {
            QVERIFY2(inside.contains(t.box), qPrintable(QStringLiteral("« %1 » at %2,%3 %4 × %5, the drawing %6 × %7")
                                                            .arg(t.text).arg(t.box.x()).arg(t.box.y())
                                                            .arg(t.box.width()).arg(t.box.height())
                                                            .arg(size.width()).arg(size.height())));
            QVERIFY2(t.pixels > line - 0.5 && (t.pixels < line + 0.5 || t.text == QStringLiteral("…")),
                     qPrintable(t.text));
        }
        for (const Recorder::Line& l : drawn.lines)
            for (const QPointF& at : l.points)
                QVERIFY(inside.contains(at));
        for (const QRectF& body : drawn.rects)
            QVERIFY(inside.contains(body));
        // No text over another.
        for (std::size_t i = 0; i < drawn.texts.size(); ++i)
            for (std::size_t j = i + 1; j < drawn.texts.size(); ++j)
                if (drawn.texts[i].text != QStringLiteral("…") && drawn.texts[j].text != QStringLiteral("…"))
                    QVERIFY2(!drawn.texts[i].box.adjusted(1, 1, -1, -1).intersects(drawn.texts[j].box.adjusted(1, 1, -1, -1)),
                             qPrintable(drawn.texts[i].text + QStringLiteral(" over ") + drawn.texts[j].text));
    }
}


// How much of some rectangles a place on the screen covers, by counting
// their pixels: a table of sums over the screen, so that every place of
// the screen is looked at, one pixel apart.
class Coverage {
public:
    Coverage(const QRect& screen, const std::vector<QRect>& rects)
        : screen_(screen), width_(screen.width() + 1), sums_(std::size_t(width_) * std::size_t(screen.height() + 1), 0)
    {
        std::vector<qint64> count(std::size_t(screen.width()) * std::size_t(screen.height()), 0);
        for (const QRect& r : rects) {
            const QRect on = (r & screen).translated(-screen.topLeft());
            for (int y = on.top(); y <= on.bottom(); ++y)
                for (int x = on.left(); x <= on.right(); ++x)
                    ++count[std::size_t(y) * std::size_t(screen.width()) + std::size_t(x)];
        }
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                at(x + 1, y + 1) = count[std::size_t(y) * std::size_t(screen.width()) + std::size_t(x)] + at(x, y + 1) +
                                   at(x + 1, y) - at(x, y);
    }
    // Pixels covered under `place`, each rectangle counted apart.
    qint64 under(const QRect& place) const
    {
        const QRect p = place.translated(-screen_.topLeft());
        return at(p.right() + 1, p.bottom() + 1) - at(p.left(), p.bottom() + 1) - at(p.right() + 1, p.top()) +
               at(p.left(), p.top());
    }
    // Every place of that size wholly on the screen.
    template <class F>
    void each(QSize size, F f) const
    {
        for (int y = screen_.top(); y + size.height() - 1 <= screen_.bottom(); ++y)
            for (int x = screen_.left(); x + size.width() - 1 <= screen_.right(); ++x)
                f(QRect(QPoint(x, y), size));
    }

private:
    qint64& at(int x, int y) { return sums_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }
    qint64 at(int x, int y) const { return sums_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }
    QRect screen_;
    int width_;
    std::vector<qint64> sums_;
};

// Checks a window's place among others against every place of the screen:
// beside them where a window of its least size can be; else hiding none of
// what they keep in view where one can, no bigger window could, and none
// of its size hides less of them; else at its least size, hiding the least
// of what they keep, then of them.
void checkPlace(const QRect& screen, std::span<const ohmira::ui::Around> around, QSize wanted, QSize minimum,
                const QRect& place)
{
    wanted = wanted.boundedTo(screen.size());
    minimum = minimum.boundedTo(wanted);
    QVERIFY(screen.contains(place));
    QVERIFY(place.width() >= minimum.width() && place.height() >= minimum.height());
    QVERIFY(place.width() <= wanted.width() && place.height() <= wanted.height());
    std::vector<QRect> frames, keep;
    for (const ohmira::ui::Around& a : around) {
        frames.push_back(a.frame);
        keep.insert(keep.end(), a.keep.begin(), a.keep.end());
    }
    const Coverage windows(screen, frames), kept(screen, keep);
    const auto somewhere = [](const Coverage& c, QSize size) {
        bool found = false;
        c.each(size, [&](const QRect& r) { found = found || c.under(r) == 0; });
        return found;
    };
    if (somewhere(windows, minimum)) {
        QCOMPARE(windows.under(place), qint64(0));
        return;
    }
    if (somewhere(kept, minimum)) {
        QCOMPARE(kept.under(place), qint64(0));
        for (const QSize bigger : {place.size() + QSize(1, 0), place.size() + QSize(0, 1)})
            if (bigger.boundedTo(wanted) == bigger)
                QVERIFY2(!somewhere(kept, bigger), qPrintable(QStringLiteral("%1 x %2 fits").arg(bigger.width()).arg(bigger.height())));
        qint64 least = windows.under(place);
        kept.each(place.size(), [&](const QRect& r) {
            if (kept.under(r) == 0)
                least = std::min(least, windows.under(r));
        });
        QCOMPARE(windows.under(place), least);
        return;
    }
    QCOMPARE(place.size(), minimum);
    std::pair<qint64, qint64> least(kept.under(place), windows.under(place));
    kept.each(minimum, [&](const QRect& r) { least = std::min(least, std::pair(kept.under(r), windows.under(r))); });
    QVERIFY(std::pair(kept.under(place), windows.under(place)) == least);
}

// Drives the modal windows a step opens, one action each, in order: each
// action gets the window that is modal when its turn comes and says what
// went wrong, if anything.
class Script {
public:
    using Step = std::function<QString(QWidget&)>;
    explicit Script(std::vector<Step> steps) : steps_(std::move(steps)) { schedule(); }
    bool done() const { return next_ == steps_.size(); }
    const QStringList& errors() const { return errors_; }

private:
    // A timer does not fire again while its own handler runs, and a step's
    // action may wait in a loop of its own: each look is a new timer.
    void schedule()
    {
        QTimer::singleShot(5, &context_, [this] { next(); });
    }

    void next()
    {
        if (done())
            return;
        schedule();
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        if (!errors_.isEmpty()) {
            // Whatever else opens is closed, so that the test goes on.
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            return;
        }
        // Moved on first: the action may open the next window in a loop of
        // its own, where the next step runs.
        const Step& step = steps_[next_++];
        const QString error = step(*modal);
        if (!error.isEmpty())
            errors_ << error;
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    QStringList errors_;
    QObject context_;  // its timers go with it
};

// A step on the file dialog: its name typed, the format chosen, accepted.
Script::Step inDialog(const QString& name, const QString& filter = QStringLiteral("Image SVG (*.svg)"))
{
    return [name, filter](QWidget& modal) -> QString {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        if (dialog == nullptr)
            return QStringLiteral("a file dialog was expected, not ") + QLatin1String(modal.metaObject()->className());
        dialog->selectNameFilter(filter);
        dialog->selectFile(name);
        static_cast<QDialog*>(dialog)->accept();
        return {};
    };
}

// A step on a box: its text read, a button pressed.
Script::Step inBox(QString* text, QMessageBox::StandardButton button)
{
    return [text, button](QWidget& modal) -> QString {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        if (box == nullptr)
            return QStringLiteral("a box was expected, not ") + QLatin1String(modal.metaObject()->className());
        *text = box->text();
        box->button(button)->click();
        return {};
    };
}

// A step on a box of the program's own buttons: its text read, the button
// of that text pressed.
Script::Step inBoxPressing(QString* text, const QString& button)
{
    return [text, button](QWidget& modal) -> QString {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        if (box == nullptr)
            return QStringLiteral("a box was expected, not ") + QLatin1String(modal.metaObject()->className());
        *text = box->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == button) {
                b->click();
                return {};
            }
        return QStringLiteral("no button ") + button;
    };
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

class MontageTest : public QObject {
    Q_OBJECT

private slots:
    // Nothing of it exists before the menu asks; then it is a modeless,
    // resizable window that keeps what was typed when closed and reopened.
    void opensFromTheMenuAndKeepsItsInputs()
    {
        Program program;
        QVERIFY(program.Form1.toolWindow("montage") == nullptr);
        QCOMPARE(program.Form1.findChild<QAction*>(QStringLiteral("Outils1")), nullptr);  // a menu, not an action
        TFormMontage& window = Session::open(program.Form1);
        QCOMPARE(window.windowTitle(), QStringLiteral("Montage sur mesure"));
        QVERIFY(!window.isModal());
        QCOMPARE(window.windowModality(), Qt::NonModal);
        QVERIFY(window.minimumSize().width() < window.maximumSize().width());
        QVERIFY(window.minimumSize().height() < window.maximumSize().height());
        // The main window still works while it is open.
        QVERIFY(program.Form1.isEnabled());

        auto* tension = window.findChild<QLineEdit*>(QStringLiteral("EditTension"));
        tension->setFocus();
        tension->selectAll();
        QTest::keyClicks(tension, QStringLiteral("9"));
        window.close();
        QVERIFY(!window.isVisible());
        program.Form1.findChild<QAction*>(QStringLiteral("Montagesurmesure1"))->trigger();
        QCOMPARE(program.Form1.toolWindow<TFormMontage>("montage"), &window);
        QVERIFY(window.isVisible());
        QCOMPARE(tension->text(), QStringLiteral("9"));
    }

    // Every row of the calculation's table of fields is in the window, in
    // the group the row names: its label (the table's, with its mnemonic),
    // its field or list, and under it its message line; the field named
    // for screen readers by the table's label and its unit, and reached by
    // the label's mnemonic.
    void fieldsFromTheTable_data()
    {
        QTest::addColumn<int>("row");
        for (const ohmira::DescripteurChamp& d : ohmira::champs())
            QTest::newRow(d.nom.data()) << int(d.champ);
    }

    void fieldsFromTheTable()
    {
        QFETCH(int, row);
        const ohmira::DescripteurChamp& d = ohmira::descripteur(Champ(row));
        Session s;
        const QString nom = enQt(d.nom);
        auto& label = s.get<QLabel>(QStringLiteral("Legende") + nom);
        QCOMPARE(label.text(), enQt(d.etiquette));
        const bool liste = d.nature == ohmira::NatureChamp::Choix;
        QWidget& field = liste ? static_cast<QWidget&>(s.get<QComboBox>(QStringLiteral("Liste") + nom))
                               : static_cast<QWidget&>(s.get<QLineEdit>(QStringLiteral("Edit") + nom));
        QCOMPARE(s.montage.findChild<QLineEdit*>(QStringLiteral("Edit") + nom) == nullptr, liste);
        QCOMPARE(label.buddy(), &field);
        auto& message = s.get<ohmira::ui::MessageLabel>(QStringLiteral("Erreur") + nom);

        // The label, the field beside it, the message under the field.
        auto* grid = s.montage.findChild<QGridLayout*>(grille(d.groupe));
        QVERIFY2(grid != nullptr, qPrintable(grille(d.groupe)));
        const auto place = [&](QWidget& w) {
            const int index = grid->indexOf(&w);
            int r = -1, c = -1, rs = 0, cs = 0;
            if (index >= 0)
                grid->getItemPosition(index, &r, &c, &rs, &cs);
            return QPoint(c, r);
        };
        const QPoint at = place(label);
        QVERIFY2(at.y() >= 0, "the label is not in its group's grid");
        QCOMPARE(at.x(), 0);
        QCOMPARE(place(field), QPoint(1, at.y()));
        QCOMPARE(place(message), QPoint(1, at.y() + 1));
        QVERIFY(!message.isVisibleTo(&s.montage));

        // Named by the table's label, with its unit as it is said: a unit
        // with a symbol says it in words.
        const QString unite = enQt(d.unite->dite);
        QCOMPARE(unite.isEmpty(), d.unite->symbole.empty());
        QVERIFY(unite.isEmpty() || unite.startsWith(QStringLiteral(", en ")));
        QCOMPARE(field.accessibleName(), enQt(d.libelle) + unite);
        QAccessibleInterface* said = QAccessible::queryAccessibleInterface(&field);
        if (liste) {
            // Qt names a list by its entry on Linux, where its label, which
            // a screen reader says with it, is its relation.
            const auto relations = said->relations(QAccessible::Label);
            QVERIFY(std::any_of(relations.begin(), relations.end(), [&](const auto& r) {
                return r.first->object() == &label;
            }));
        } else {
            QCOMPARE(said->text(QAccessible::Name), enQt(d.libelle) + unite);
        }

        // Its mnemonic, once its layout is the one chosen.
        if (d.groupe == ohmira::Groupe::ParTotal)
            s.layout(true);
        QVERIFY(field.isEnabled());
        QWidget& elsewhere = s.get<QPushButton>("BoutonCopier");
        elsewhere.setFocus();
        QTest::keySequence(&elsewhere, QKeySequence::mnemonic(label.text()));
        QCOMPARE(QApplication::focusWidget(), &field);
    }

    // Tab goes down the column as it reads: the fields in the table's order,
    // each layout's choice before its fields, then the buttons.
    void tabFollowsTheColumn()
    {
        Session s;
        s.get<QWidget>("ListeLed").setFocus();
        QList<QWidget*> chain;
        for (QWidget* w = &s.get<QWidget>("ListeLed"); chain.size() < 60; w = w->nextInFocusChain()) {
            if (chain.contains(w))
                break;
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&s.montage) && s.montage.isAncestorOf(w))
                chain << w;
        }
        QStringList names;
        for (const QWidget* w : chain)
            names << w->objectName();
        QStringList expected;
        for (const ohmira::DescripteurChamp& d : ohmira::champs()) {
            if (d.champ == Champ::LedsParBranche)
                expected << QStringLiteral("ChoixBranches");
            if (d.champ == Champ::Total)
                expected << QStringLiteral("ChoixTotal");
            expected << (d.nature == ohmira::NatureChamp::Choix ? QStringLiteral("Liste") : QStringLiteral("Edit")) +
                            enQt(d.nom);
        }
        expected << QStringLiteral("BoutonExporter") << QStringLiteral("BoutonExporterCourbe")
                 << QStringLiteral("BoutonCopier");
        QCOMPARE(names.mid(0, expected.size()), expected);
        // Then the results, the schematic's and the graph's tabs, the graph's
        // a key away.
        auto& drawings = s.get<QTabWidget>("Dessins");
        s.get<QPushButton>("BoutonCopier").setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &s.get<QWidget>("DefilementResultats"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), drawings.tabBar());
        QTest::keyClick(drawings.tabBar(), Qt::Key_Right);
        QCOMPARE(drawings.currentWidget()->objectName(), QStringLiteral("PageCourbe"));
        QVERIFY(s.get<QWidget>("Courbe").isVisible());
        // Each field below the one before it in their column.
        QWidget& column = s.get<QWidget>("Entrees");
        for (qsizetype i = 1; i < expected.size() - 3; ++i)
            QVERIFY2(chain[i]->mapTo(&column, QPoint()).y() > chain[i - 1]->mapTo(&column, QPoint()).y(),
                     qPrintable(names[i]));
    }

    // The lists hold the calculation's own presets, each entry with the
    // calculation's name for it.
    void listsFromTheCalculation()
    {
        Session s;
        auto& leds = s.get<QComboBox>("ListeLed");
        const auto sortes = ohmira::sortesLed();
        QCOMPARE(leds.count(), qsizetype(sortes.size()));
        for (std::size_t i = 0; i < sortes.size(); ++i) {
            QCOMPARE(leds.itemText(int(i)), enQt(sortes[i].nom));
            QCOMPARE(leds.itemData(int(i)).toString(), enQt(sortes[i].id));
        }
        QCOMPARE(leds.itemText(leds.count() - 1), QStringLiteral("Personnalisée"));

        auto& supplies = s.get<QComboBox>("ListeAlimentation");
        const auto alimentations = ohmira::alimentations();
        QCOMPARE(supplies.count(), qsizetype(alimentations.size()) + 1);
        QCOMPARE(supplies.itemText(0), QStringLiteral("Personnalisée"));
        QCOMPARE(supplies.currentIndex(), 0);
        for (std::size_t i = 0; i < alimentations.size(); ++i) {
            QCOMPARE(supplies.itemText(int(i) + 1), enQt(ohmira::texte::nomAlimentation(alimentations[i], ",")));
            QCOMPARE(supplies.itemData(int(i) + 1).toString(), enQt(alimentations[i].id));
        }
        for (const char* entry : {"USB 5 V ±5 % (4,75 à 5,25 V)", "Voiture 12 V (11,5 à 14,4 V)",
                                  "Adaptateur secteur 12 V ±5 % (11,4 à 12,6 V)"})
            QVERIFY2(supplies.findText(QString::fromUtf8(entry)) > 0, entry);

        auto& series = s.get<QComboBox>("ListeSerieE");
        QStringList names;
        for (int i = 0; i < series.count(); ++i)
            names << series.itemText(i);
        QCOMPARE(names, (QStringList{QStringLiteral("E6 (20 %)"), QStringLiteral("E12 (10 %)"),
                                     QStringLiteral("E24 (5 %)"), QStringLiteral("E48 (2 %)"),
                                     QStringLiteral("E96 (1 %)"), QStringLiteral("E192 (0,5 %)"),
                                     QStringLiteral("Mes résistances ×1"), QStringLiteral("Mes résistances ×2"),
                                     QStringLiteral("Mes résistances ×3")}));
        QCOMPARE(series.currentData().toString(), QStringLiteral("E24"));

        // Each kind of LED and each series shows whole; a supply's long
        // name is cut with "…", whole in its tooltip and in the open list,
        // rather than widen the fields' column.
        const int column = s.get<QWidget>("DefilementEntrees").width();
        for (QComboBox* list : {&leds, &series})
            for (int i = 0; i < list->count(); ++i) {
                list->setCurrentIndex(i);
                list->grab();
                QVERIFY2(list->toolTip().isEmpty(), qPrintable(list->currentText()));
            }
        s.chooseId("ListeAlimentation", QStringLiteral("secteur-24v"));
        supplies.grab();
        QCOMPARE(supplies.toolTip(), QStringLiteral("Adaptateur secteur 24 V ±5 % (22,8 à 25,2 V)"));
        QCOMPARE(s.get<QWidget>("DefilementEntrees").width(), column);
        supplies.showPopup();
        QVERIFY(supplies.view()->isVisible());
        for (int i = 0; i < supplies.count(); ++i)
            QVERIFY2(supplies.view()->viewport()->width() >
                         supplies.view()->fontMetrics().horizontalAdvance(supplies.itemText(i)),
                     qPrintable(supplies.itemText(i)));
        supplies.hidePopup();
    }

    // Typed in, read out at once: the calculation's own example, then a
    // text that cannot be read, its message under its field and the
    // results greyed, then mended.
    // The resistors kept by "Mes résistances" in the series' place: stock
    // 150, 680 and 1k of 1 W, and one LED of 2 V at 20 mA on 18,4 V (820 Ω
    // exactly).
    void fromMyResistors()
    {
        QTemporaryDir config;
        const QByteArray before = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        QVERIFY(QDir(config.path()).mkpath(QStringLiteral("ohmira")));
        Session s;
        s.type("EditSeuil", QStringLiteral("2"));
        s.type("EditTension", QStringLiteral("18,4"));
        s.type("EditSerie", QStringLiteral("1"));
        s.type("EditBranches", QStringLiteral("1"));
        // No list kept yet: said under the series.
        s.chooseId("ListeSerieE", QStringLiteral("stock-2"));
        QCOMPARE(s.messages().value(QStringLiteral("SerieE")),
                 QStringLiteral("Vos résistances n'en comptent aucune à utiliser (une liste vide, ou toutes comptées 0)."));
        QVERIFY(writeFile(config.path() + QStringLiteral("/ohmira/resistances.txt"), "150\n680 1 W\n1k 1 W\n"));
        s.type("EditTension", QStringLiteral("18,4"));
        QCOMPARE(s.result(Ligne::Normalisee),
                 QStringLiteral("Soit avec vos résistances : 680 Ω 1 W + 150 Ω en série (830 Ω)"));
        // « En bref » says what to take from the drawer, and what to buy.
        QCOMPARE(s.text("Courses"),
                 QStringLiteral("À prendre dans vos résistances : 1 de 680 Ω 1 W, 1 de 150 Ω ; à acheter : 1 LED rouge."));
        // Each part's bands, as it is wired.
        QCOMPARE(s.result(Ligne::Bandes), QStringLiteral("Code couleur de 680 Ω 1 W : bleu, gris, marron, or"));
        QVERIFY(s.shown("CodePiece2") && !s.shown("CodePiece3"));
        QCOMPARE(s.text("CodePiece2"), QStringLiteral("Code couleur de 150 Ω : marron, vert, marron, or"));
        for (const dessins::VueBandes* bands : s.get<QGroupBox>("Branches1").findChildren<dessins::VueBandes*>())
            if (bands->isVisibleTo(&s.montage))
                QVERIFY(!bands->accessibleDescription().contains(QStringLiteral("pas de code couleur")));
        // An 820 Ω added in "Mes résistances" counts at once, nothing typed here.
        {
            const QList<QAction*> actions = s.Form1.findChildren<QAction*>();
            const auto item = std::find_if(actions.begin(), actions.end(), [](const QAction* a) {
                return a->text() == QStringLiteral("Mes &résistances…");
            });
            QVERIFY(item != actions.end());
            (*item)->trigger();
            auto* mine = s.Form1.toolWindow<QWidget>("resistances");
            QVERIFY(mine != nullptr);
            auto* add = mine->findChild<QLineEdit*>(QStringLiteral("EditAjout"));
            QVERIFY(add != nullptr);
            add->setFocus();
            QTest::keyClicks(add, QStringLiteral("820 1 W"));
            QTest::keyClick(add, Qt::Key_Return);
            QCOMPARE(s.result(Ligne::Normalisee), QStringLiteral("Soit avec vos résistances : 820 Ω 1 W"));
            mine->close();
        }
        s.chooseId("ListeSerieE", QStringLiteral("stock-1"));
        QCOMPARE(s.result(Ligne::Normalisee), QStringLiteral("Soit avec vos résistances : 820 Ω 1 W"));
        s.chooseId("ListeSerieE", QStringLiteral("E24"));
        QCOMPARE(s.result(Ligne::Normalisee), QStringLiteral("Soit en normalisé : 820 Ω"));
        if (before.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", before);
    }

    void recomputesAsTheUserTypes()
    {
        Session s;
        s.chooseId("ListeLed", QStringLiteral("rouge"));
        s.type("EditTension", QStringLiteral("12"));
        s.type("EditSerie", QStringLiteral("2"));
        s.type("EditBranches", QStringLiteral("3"));
        QCOMPARE(s.result(Ligne::Exacte), QStringLiteral("Il vous faut une résistance de : 400 Ω"));
        QCOMPARE(s.result(Ligne::Normalisee), QStringLiteral("Soit en normalisé : 430 Ω"));
        QCOMPARE(s.get<QGroupBox>("Branches1").title(), QStringLiteral("3 branches de 2 LED"));
        QVERIFY(!s.shown("Branches2"));
        s.type("EditSerie", QStringLiteral("3"));
        s.type("EditBranches", QStringLiteral("2"));
        // 6 V across 300 Ω exactly: bought as itself.
        QCOMPARE(s.result(Ligne::Exacte), QStringLiteral("Il vous faut une résistance de : 300 Ω"));
        QCOMPARE(s.result(Ligne::Normalisee), QStringLiteral("Soit en normalisé : 300 Ω"));
        QCOMPARE(s.result(Ligne::Montage),
                 QStringLiteral("Montage : 2 branches de 3 LED en série, chacune avec sa résistance"));
        QVERIFY(s.result(Ligne::Achat).startsWith(
            QStringLiteral("À acheter : 300 Ω, exactement la résistance calculée — courant par LED 20 mA, ")));
        QCOMPARE(s.get<QGroupBox>("Branches1").title(), QStringLiteral("2 branches de 3 LED"));
        QVERIFY(s.text("Ensemble").startsWith(QStringLiteral("Ensemble : 6 LED en 2 branches, courant total 40 mA, ")));
        QVERIFY(s.messages().isEmpty());
        QVERIFY(s.fresh());

        bool boxOpened = false;
        const ErrorBox box = closeErrorBox([&] {
            s.type("EditTension", QStringLiteral("12.5"));
            boxOpened = QApplication::activeModalWidget() != nullptr;
        });
        QVERIFY(!box.shown);
        QVERIFY(!boxOpened);
        QCOMPARE(s.messages(), (QMap<QString, QString>{{QStringLiteral("Tension"),
                                                        QStringLiteral("« 12.5 » n'est pas un nombre : le séparateur "
                                                                       "décimal est la virgule (12,5).")}}));
        QVERIFY(s.stale());
        QCOMPARE(s.result(Ligne::Exacte), QStringLiteral("Il vous faut une résistance de : 300 Ω"));

        s.type("EditTension", QStringLiteral("12,5"));
        QVERIFY(s.messages().isEmpty());
        QVERIFY(s.fresh());
        QCOMPARE(s.result(Ligne::Exacte), QStringLiteral("Il vous faut une résistance de : 325 Ω"));
        QCOMPARE(s.montage.result()->donnees.tension, ohmira::Rationnel(25, 2));
    }

    // Each message under the field it is about, from bad texts typed in
    // each field; an error between fields under the one being typed when
    // it is about it (a supply too low for the strings while their length,
    // or the total, is typed), else under its own; several at once, each
    // under its field. The last results stay, greyed; no box opens.
    void messagesUnderTheirFields_data()
    {
        QTest::addColumn<bool>("total");
        QTest::addColumn<QStringList>("typed");     // "Field=text", in order
        QTest::addColumn<QStringList>("expected");  // "Field=message", every message shown
        const auto row = [](const char* name, bool total, QStringList typed, QStringList expected) {
            QTest::newRow(name) << total << typed << expected;
        };
        // The window opens on red LEDs (2 V, from 1,8 to 2,5 V, 20 mA, at
        // most 30 mA), 12 V, 3 strings of 2, or 6 in all.
        row("seuil illisible", false, {"Seuil=2,1x"}, {"Seuil=« 2,1x » n'est pas un nombre."});
        row("seuil nul", false, {"Seuil=0"}, {"Seuil=La valeur doit être positive."});
        row("seuil trop petit", false, {"Seuil=0,05"}, {"Seuil=« 0,05 » est trop petit : au moins 0,1 V."});
        row("seuil trop grand", false, {"Seuil=150"}, {"Seuil=« 150 » est trop grand : au plus 100 V."});
        row("seuil minimal au-dessus du typique", false, {"SeuilMin=2,2"},
            {"SeuilMin=Le seuil minimal (2,2 V) dépasse le seuil typique (2 V)."});
        row("seuil maximal sous le typique", false, {"SeuilMax=1,9"},
            {"SeuilMax=Le seuil maximal (1,9 V) est sous le seuil typique (2 V)."});
        row("seuil typique sous le minimal tapé", false, {"SeuilMin=1,8", "Seuil=1,7"},
            {"Seuil=Le seuil minimal (1,8 V) dépasse le seuil typique (1,7 V)."});
        row("courant négatif", false, {"Courant=-5"}, {"Courant=La valeur doit être positive."});
        row("courant trop petit", false, {"Courant=0,0001"}, {"Courant=« 0,0001 » est trop petit : au moins 1 µA."});
        row("courant trop grand", false, {"Courant=200000"},
            {"Courant=« 200000 » est trop grand : au plus 100 A."});
        row("courant maximal illisible", false, {"CourantMax=x"}, {"CourantMax=« x » n'est pas un nombre."});
        row("tension vide", false, {"Tension="}, {"Tension=À remplir."});
        row("tension avec son unité", false, {"Tension=12 V"}, {"Tension=« 12 V » n'est pas un nombre."});
        row("tension au point", false, {"Tension=12.5"},
            {"Tension=« 12.5 » n'est pas un nombre : le séparateur décimal est la virgule (12,5)."});
        row("tension de 41 chiffres", false, {"Tension=1,0000000000000000000000000000000000000001"},
            {"Tension=« 1,0000000000000000000000… » a plus de 40 chiffres significatifs."});
        row("tension trop grande", false, {"Tension=1500"},
            {"Tension=« 1500 » est trop grand : au plus 1\u202F000 V."});
        row("alimentation trop basse", false, {"Tension=3"},
            {"Tension=La tension du générateur doit dépasser la tension de seuil des 2 LED en série : 4 V."});
        row("trop de LED par branche, ce nombre tapé", false, {"Serie=7"},
            {"Serie=La tension du générateur doit dépasser la tension de seuil des 7 LED en série : 14 V."});
        row("trop de LED par branche, puis la tension tapée", false, {"Serie=7", "Tension=13"},
            {"Tension=La tension du générateur doit dépasser la tension de seuil des 7 LED en série : 14 V."});
        row("trop de LED par branche, puis le seuil tapé", false, {"Serie=5", "Seuil=2,5"},
            {"Seuil=La tension du générateur doit dépasser la tension de seuil des 5 LED en série : 12,5 V."});
        row("trop de LED, le nombre de branches tapé", false, {"Serie=7", "Branches=2"},
            {"Tension=La tension du générateur doit dépasser la tension de seuil des 7 LED en série : 14 V."});
        row("alimentation trop basse, le total tapé", true, {"Tension=1,5", "Total=5"},
            {"Total=La tension du générateur doit dépasser la tension de seuil de la LED : 2 V."});
        row("alimentation trop basse, puis la tension tapée", true, {"Total=5", "Tension=1,5"},
            {"Tension=La tension du générateur doit dépasser la tension de seuil de la LED : 2 V."});
        row("série vide", false, {"Serie="}, {"Serie=À remplir."});
        row("aucune branche", false, {"Branches=0"}, {"Branches=Il en faut au moins 1."});
        row("branches en décimal", false, {"Branches=2,5"}, {"Branches=« 2,5 » n'est pas un nombre entier."});
        row("total nul", true, {"Total=0"}, {"Total=Il en faut au moins 1."});
        row("total vide", true, {"Total="}, {"Total=À remplir."});
        row("total vide, puis la tension tapée", true, {"Total=", "Tension=9"}, {"Total=À remplir."});
        row("minimum seul", false, {"TensionMin=10"}, {"TensionMin=La plage demande un minimum et un maximum."});
        row("maximum seul, illisible", false, {"TensionMax=a"},
            {"TensionMax=« a » n'est pas un nombre.", "TensionMin=La plage demande un minimum et un maximum."});
        row("maximum effacé", false, {"TensionMin=10", "TensionMax=14", "TensionMax="},
            {"TensionMax=La plage demande un minimum et un maximum."});
        row("plage inversée, le maximum tapé", false, {"TensionMin=14", "TensionMax=11"},
            {"TensionMax=Le minimum (14 V) dépasse le maximum (11 V)."});
        row("plage inversée, le minimum tapé", false, {"TensionMax=11", "TensionMin=14"},
            {"TensionMin=Le minimum (14 V) dépasse le maximum (11 V)."});
        row("minimum au-dessus de la tension nominale", false, {"TensionMin=12,5", "TensionMax=14"},
            {"TensionMin=Le minimum (12,5 V) dépasse la tension nominale (12 V)."});
        row("maximum sous la tension nominale", false, {"TensionMin=10", "TensionMax=11"},
            {"TensionMax=Le maximum (11 V) est sous la tension nominale (12 V)."});
        row("plusieurs à la fois", false, {"Seuil=x", "Courant=0", "TensionMax=a", "Branches=0"},
            {"Seuil=« x » n'est pas un nombre.", "Courant=La valeur doit être positive.",
             "TensionMin=La plage demande un minimum et un maximum.", "TensionMax=« a » n'est pas un nombre.",
             "Branches=Il en faut au moins 1."});
        row("plusieurs à la fois, la plage incomplète", false, {"Tension=abc", "TensionMin=10"},
            {"Tension=« abc » n'est pas un nombre.", "TensionMin=La plage demande un minimum et un maximum."});
        row("plusieurs à la fois, en mode total", true, {"Courant=2 mA", "Total=beaucoup"},
            {"Courant=« 2 mA » n'est pas un nombre.", "Total=« beaucoup » n'est pas un nombre entier."});
    }

    void messagesUnderTheirFields()
    {
        QFETCH(bool, total);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, expected);
        Session s;
        if (total)
            s.layout(true);
        // What the last complete input showed: a key may complete one.
        QStringList before;
        QString schemaBefore, courbeBefore;
        bool boxOpened = false;
        const auto look = [&] {
            boxOpened = boxOpened || QApplication::activeModalWidget() != nullptr;
            if (!s.fresh())
                return;
            before = s.results();
            schemaBefore = enQt(s.schema().description);
            courbeBefore = enQt(s.courbe().description);
        };
        look();
        QMap<QString, QString> wanted;
        for (const QString& e : expected)
            wanted.insert(e.section(QLatin1Char('='), 0, 0), e.section(QLatin1Char('='), 1));
        const ErrorBox box = closeErrorBox([&] {
            for (const QString& t : typed)
                s.type(QStringLiteral("Edit") + t.section(QLatin1Char('='), 0, 0), t.section(QLatin1Char('='), 1), look);
        });
        QVERIFY(!box.shown && !boxOpened);
        QCOMPARE(s.messages(), wanted);
        // A screen reader hears the message with its field.
        for (auto m = wanted.cbegin(); m != wanted.cend(); ++m) {
            auto& message = s.get<ohmira::ui::MessageLabel>(QStringLiteral("Erreur") + m.key());
            QCOMPARE(message.accessibleDescription(), m.value());
            QCOMPARE(s.get(QStringLiteral("Edit") + m.key()).accessibleDescription(), m.value());
        }
        // The last complete input's results, greyed.
        QVERIFY(s.stale());
        QCOMPARE(s.results().mid(1), before);
        QCOMPARE(enQt(s.schema().description), schemaBefore);
        QCOMPARE(enQt(s.courbe().description), courbeBefore);
    }

    // After a good computation, a range typed half-way (14 as its minimum,
    // then 11 as its maximum) says what is wrong under the field being
    // typed and keeps the results of the last complete input, greyed and
    // marked, never results of the half-typed range; nothing is copied nor
    // exported. A good range brings fresh results back.
    void staleResultsWhileARangeIsTyped()
    {
        Session s;
        QVERIFY(s.fresh());
        const QStringList before = s.results();
        const ohmira::ResultatMontage good = *s.montage.result();
        QVERIFY(!good.donnees.plage);
        const ohmira::GraphiqueMontage graph = s.courbe();
        const QString schema = enQt(s.schema().description);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());

        const auto unchanged = [&] {
            QVERIFY(s.stale());
            QCOMPARE(s.results().mid(1), before);
            QCOMPARE(s.results().value(0), QStringLiteral("Résultats de la dernière saisie complète"));
            QVERIFY(!s.montage.result()->donnees.plage);
            QCOMPARE(s.montage.result()->branches[0].exacte, good.branches[0].exacte);
            QCOMPARE(s.courbe().plage, graph.plage);
            QCOMPARE(s.courbe().tensionMin, graph.tensionMin);
            QCOMPARE(s.courbe().description, graph.description);
            QCOMPARE(enQt(s.schema().description), schema);
            // Neither copied nor exported, even asked directly.
            QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
            s.montage.BoutonCopierClick();
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("avant"));
            QVERIFY(!s.montage.exportSchematic(dir.filePath(QStringLiteral("schema.svg"))));
            QVERIFY(!s.montage.exportGraph(dir.filePath(QStringLiteral("courbe.png"))));
            QVERIFY(QDir(dir.path()).isEmpty());
        };

        s.type("EditTensionMin", QStringLiteral("14"));
        QCOMPARE(s.messages(), (QMap<QString, QString>{{QStringLiteral("TensionMin"),
                                                        QStringLiteral("La plage demande un minimum et un maximum.")}}));
        unchanged();
        s.type("EditTensionMax", QStringLiteral("11"));
        QCOMPARE(s.messages(), (QMap<QString, QString>{{QStringLiteral("TensionMax"),
                                                        QStringLiteral("Le minimum (14 V) dépasse le maximum (11 V).")}}));
        unchanged();
        s.type("EditTensionMax", QStringLiteral("14,4"));
        QCOMPARE(s.messages(),
                 (QMap<QString, QString>{{QStringLiteral("TensionMin"),
                                          QStringLiteral("Le minimum (14 V) dépasse la tension nominale (12 V).")}}));
        unchanged();
        if (QTest::currentTestFailed())
            return;

        s.type("EditTensionMin", QStringLiteral("11,5"));
        QVERIFY(s.messages().isEmpty());
        QVERIFY(s.fresh());
        QVERIFY(!s.shown("ResultatsAnciens"));
        QVERIFY(s.montage.result()->donnees.plage);
        QVERIFY2(s.result(Ligne::PiresCas).startsWith(QStringLiteral("Au pire (plage de 11,5 à 14,4 V, seuil de 1,8 à 2,5 V")),
                 qPrintable(s.result(Ligne::PiresCas)));
        QCOMPARE(s.courbe().plage, (std::optional<std::pair<double, double>>(std::pair(11.5, 14.4))));
        QVERIFY(enQt(s.schema().alimentation).contains(QStringLiteral("11,5 à 14,4 V")));
        QVERIFY(!s.montage.resultsText().isEmpty());
        QVERIFY(s.montage.exportSchematic(dir.filePath(QStringLiteral("schema.svg"))));
    }

    // A kind of LED fills its typical threshold, its test current and its
    // maximum current, and clears the minimum and maximum thresholds, whose
    // hints then show the kind's spread; chosen again, it fills them again.
    void kindOfLedFillsItsFields_data()
    {
        QTest::addColumn<int>("kind");
        const auto sortes = ohmira::sortesLed();
        for (std::size_t i = 0; i < sortes.size(); ++i)
            if (!sortes[i].personnalisee())
                QTest::newRow(sortes[i].id.data()) << int(i);
    }

    void kindOfLedFillsItsFields()
    {
        QFETCH(int, kind);
        const ohmira::SorteLed& sorte = ohmira::sortesLed()[std::size_t(kind)];
        Session s;
        s.type("EditSerie", QStringLiteral("1"));
        s.type("EditSeuil", QStringLiteral("1,3"));
        s.type("EditSeuilMin", QStringLiteral("1,1"));
        s.type("EditSeuilMax", QStringLiteral("1,6"));
        s.type("EditCourantMax", QStringLiteral("40"));
        s.chooseId("ListeLed", enQt(sorte.id));
        QCOMPARE(s.get<QComboBox>("ListeLed").currentText(), enQt(sorte.nom));
        QCOMPARE(s.get("EditSeuil").text(), avecVirgule(sorte.seuil));
        QCOMPARE(s.get("EditCourant").text(), avecVirgule(sorte.courant));
        QCOMPARE(s.get("EditCourantMax").text(), avecVirgule(sorte.courantMax));
        QCOMPARE(s.get("EditSeuilMin").text(), QString());
        QCOMPARE(s.get("EditSeuilMax").text(), QString());
        QCOMPARE(s.get("EditSeuilMin").placeholderText(), avecVirgule(sorte.seuilMin));
        QCOMPARE(s.get("EditSeuilMax").placeholderText(), avecVirgule(sorte.seuilMax));
        QVERIFY(s.messages().isEmpty());
        QVERIFY(s.fresh());
        const ohmira::DonneesMontage& d = s.montage.result()->donnees;
        QCOMPARE(d.sorte, &sorte);
        QCOMPARE(d.seuilMin, ohmira::valeurExacte(*ohmira::lireDecimal(sorte.seuilMin, ".")));
        QCOMPARE(d.seuilMax, ohmira::valeurExacte(*ohmira::lireDecimal(sorte.seuilMax, ".")));
        QVERIFY(d.courantMax.has_value());
    }

    // A current typed after a kind is the user's: it stays while other
    // fields are typed. A kind chosen again fills its datasheet's current
    // and says, under the current, which one it replaced, until the user
    // types in a field again.
    void currentTypedAfterAKind()
    {
        Session s;
        s.chooseId("ListeLed", QStringLiteral("bleu"));
        s.type("EditCourant", QStringLiteral("10"));
        s.type("EditTension", QStringLiteral("9"));
        s.type("EditSerie", QStringLiteral("1"));
        s.type("EditBranches", QStringLiteral("2"));
        QCOMPARE(s.get("EditCourant").text(), QStringLiteral("10"));
        QVERIFY(s.messages().isEmpty());
        QCOMPARE(s.result(Ligne::Exacte), QStringLiteral("Il vous faut une résistance de : 580 Ω"));

        const QString note = QStringLiteral("Courant de la fiche de cette LED : 20 mA (au lieu de 10 mA).");
        s.chooseId("ListeLed", QStringLiteral("blanc"));
        QCOMPARE(s.get("EditCourant").text(), QStringLiteral("20"));
        QCOMPARE(s.messages(), (QMap<QString, QString>{{QStringLiteral("Courant"), note}}));
        QCOMPARE(s.get("EditCourant").accessibleDescription(), note);
        // A note, not an error: the results are the fields'.
        QVERIFY(s.fresh());
        QCOMPARE(s.result(Ligne::Exacte), QStringLiteral("Il vous faut une résistance de : 290 Ω"));
        s.type("EditTension", QStringLiteral("12"));
        QVERIFY(s.messages().isEmpty());
        s.type("EditCourant", QStringLiteral("15"));
        QVERIFY(s.messages().isEmpty());
        QCOMPARE(s.get("EditCourant").accessibleDescription(), QString());

        // The same kind chosen again.
        s.chooseId("ListeLed", QStringLiteral("blanc"));
        QCOMPARE(s.get("EditCourant").text(), QStringLiteral("20"));
        QCOMPARE(s.messages(), (QMap<QString, QString>{{QStringLiteral("Courant"),
                                                        QStringLiteral("Courant de la fiche de cette LED : 20 mA "
                                                                       "(au lieu de 15 mA).")}}));
        // A current the same as the datasheet's is replaced by nothing new.
        s.type("EditCourant", QStringLiteral("20"));
        s.chooseId("ListeLed", QStringLiteral("rouge"));
        QVERIFY(s.messages().isEmpty());
    }

    // Tab goes through the fields in the table's order (each layout's
    // choice before its fields, the fields of the other one skipped), the
    // three buttons, the results, the drawings' tabs, the drawing shown and
    // the design's two buttons above the fields, then back to the first
    // field: every stop shows it has the focus (a scroll area by a ring).
    void tabGoesRoundTheWindow()
    {
        Session s;
        QStringList expected;
        for (const ohmira::DescripteurChamp& d : ohmira::champs()) {
            if (d.champ == Champ::LedsParBranche)
                expected << QStringLiteral("ChoixBranches");
            if (d.champ == Champ::Total)
                continue;  // the layout by strings is chosen
            expected << (d.nature == ohmira::NatureChamp::Choix ? QStringLiteral("Liste") : QStringLiteral("Edit")) +
                            enQt(d.nom);
        }
        expected << QStringLiteral("BoutonExporter") << QStringLiteral("BoutonExporterCourbe")
                 << QStringLiteral("BoutonCopier") << QStringLiteral("DefilementResultats")
                 << QStringLiteral("qt_tabwidget_tabbar") << QStringLiteral("DefilementSchema")
                 << QStringLiteral("BoutonEnregistrer") << QStringLiteral("BoutonOuvrir") << expected.first();
        const auto round = [&](const QString& from) {
            QWidget* first = s.montage.findChild<QWidget*>(from);
            first->setFocus();
            QStringList seen{from};
            for (int i = 0; i < expected.size() + 5 && (seen.size() == 1 || seen.last() != from); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget* now = QApplication::focusWidget();
                seen << (now != nullptr ? now->objectName() : QStringLiteral("(none)"));
            }
            return seen;
        };
        const QStringList seen = round(expected.first());
        QVERIFY2(seen == expected, qPrintable(seen.join(QLatin1Char(' '))));
    }

    // New results show from their top, whole: scrolled down to the worst
    // cases, a keystroke that changes them brings their first line back;
    // so does a field going wrong, with the mark of stale results in view;
    // a keystroke that changes nothing leaves them where they were.
    void newResultsFromTheirTop()
    {
        Session s;
        s.montage.resize(s.montage.minimumSize());
        QCoreApplication::processEvents();
        auto& area = s.get<QScrollArea>("DefilementResultats");
        QScrollBar& bar = *area.verticalScrollBar();
        const auto fromTop = [&](const char* what) {
            QCoreApplication::processEvents();
            QVERIFY2(bar.value() == 0, what);
            // The first line shown is whole, at the top of the view.
            const QWidget* first = s.stale() ? &s.get<QWidget>("ResultatsAnciens") : &s.get<QWidget>("Branches1");
            QVERIFY2(first->mapTo(area.viewport(), QPoint()).y() >= 0, what);
            QVERIFY2(area.viewport()->rect().contains(QRect(first->mapTo(area.viewport(), QPoint()),
                                                             QSize(first->width(), std::min(first->height(), 20)))),
                     what);
        };
        QTRY_VERIFY(bar.maximum() > 0);
        bar.setValue(bar.maximum() / 2 + 3);
        s.type("EditTension", QStringLiteral("13"));
        fromTop("new results");
        bar.setValue(bar.maximum() / 2 + 3);
        s.type("EditTension", QStringLiteral("13x"));
        QVERIFY(s.stale());
        fromTop("stale results");
        bar.setValue(bar.maximum() / 2 + 3);
        s.type("EditTension", QStringLiteral("13"));
        QVERIFY(s.fresh());
        fromTop("the same results, fresh again");
        // The same results again: left where they are.
        const int where = bar.maximum() / 2 + 3;
        bar.setValue(where);
        s.get("EditTension").setText(QStringLiteral("13,0"));
        QCoreApplication::processEvents();
        QCOMPARE(bar.value(), where);
    }

    // The results, the schematic and the graph are reached with Tab, show
    // it by a ring in the highlight colour, scroll with the arrow, page,
    // Home and End keys, and are told to screen readers by their names.
    void resultsAndDrawingsByKeyboard()
    {
        Session s;
        Listener listener;
        // Tall results and a wide and tall schematic, in a small window.
        s.chooseId("ListeLed", QStringLiteral("rouge"));
        s.type("EditTension", QStringLiteral("120"));
        s.type("EditSerie", QStringLiteral("40"));
        s.type("EditBranches", QStringLiteral("4"));
        s.montage.resize(s.montage.minimumSize());
        QCoreApplication::processEvents();
        auto& drawings = s.get<QTabWidget>("Dessins");
        const QColor highlight = s.montage.palette().color(QPalette::Highlight);
        const QWidget* ring = nullptr;
        const auto reached = [&](const char* name, const QString& said) {
            auto& area = s.get<QScrollArea>(name);
            QCOMPARE(QApplication::focusWidget(), &area);
            QCOMPARE(area.accessibleName(), said);
            QVERIFY2(listener.told(QString::fromLatin1(name), QAccessible::Focus, area.accessibleDescription()), name);
            // The ring, over the area's edge, on top of what it shows.
            ring = area.findChild<QWidget*>(QStringLiteral("AnneauFocus"));
            QVERIFY(ring != nullptr && ring->isVisible());
            QCOMPARE(ring->geometry(), area.rect());
            const QImage seen = s.montage.grab().toImage();
            const QPoint corner = area.mapTo(&s.montage, QPoint(0, area.height() / 2));
            QCOMPARE(seen.pixelColor(corner), highlight);
            QCOMPARE(seen.pixelColor(corner + QPoint(1, 0)), highlight);
            // Over the scroll bars too.
            QTRY_VERIFY(area.verticalScrollBar()->isVisible());
            const QPoint right = area.mapTo(&s.montage, QPoint(area.width() - 1, area.height() / 2));
            QCOMPARE(s.montage.grab().toImage().pixelColor(right), highlight);
            // Each key scrolls as it says.
            QScrollBar& bar = *area.verticalScrollBar();
            QVERIFY2(bar.maximum() > bar.pageStep(), name);
            bar.setValue(0);
            QTest::keyClick(&area, Qt::Key_Down);
            QCOMPARE(bar.value(), bar.singleStep());
            QTest::keyClick(&area, Qt::Key_PageDown);
            QCOMPARE(bar.value(), bar.singleStep() + bar.pageStep());
            QTest::keyClick(&area, Qt::Key_PageUp);
            QCOMPARE(bar.value(), bar.singleStep());
            QTest::keyClick(&area, Qt::Key_End);
            QCOMPARE(bar.value(), bar.maximum());
            QTest::keyClick(&area, Qt::Key_Home, Qt::ControlModifier);
            QCOMPARE(bar.value(), 0);
            if (area.horizontalScrollBar()->maximum() > 0) {
                QTest::keyClick(&area, Qt::Key_Right);
                QCOMPARE(area.horizontalScrollBar()->value(),
                         std::min(area.horizontalScrollBar()->singleStep(), area.horizontalScrollBar()->maximum()));
            }
        };
        s.get<QPushButton>("BoutonCopier").setFocus();
        listener.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached("DefilementResultats", QStringLiteral("Résultats"));
        if (QTest::currentTestFailed())
            return;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), drawings.tabBar());
        QVERIFY(!ring->isVisible());  // gone with the focus
        listener.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached("DefilementSchema", QStringLiteral("Schéma"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(s.get<QScrollArea>("DefilementSchema").horizontalScrollBar()->maximum() > 0);
        // The graph's tab, then its drawing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QTest::keyClick(drawings.tabBar(), Qt::Key_Right);
        QCOMPARE(drawings.currentWidget()->objectName(), QStringLiteral("PageCourbe"));
        listener.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached("DefilementCourbe", QStringLiteral("Graphique du courant"));
        if (QTest::currentTestFailed())
            return;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("BoutonEnregistrer"));
    }

    // The keypad's decimal key types the comma, whatever the layout puts
    // on it; a point or grouped digits typed otherwise are refused with
    // what is expected.
    void keypadDecimalKeyAndReadingHints()
    {
        Session s;
        QLineEdit& tension = s.get("EditTension");
        tension.setFocus();
        tension.selectAll();
        QTest::keyClick(&tension, Qt::Key_1, Qt::KeypadModifier);
        QTest::keyClick(&tension, Qt::Key_2, Qt::KeypadModifier);
        QTest::keyClick(&tension, Qt::Key_Period, Qt::KeypadModifier);
        QTest::keyClick(&tension, Qt::Key_5, Qt::KeypadModifier);
        QCOMPARE(tension.text(), QStringLiteral("12,5"));
        QVERIFY(s.messages().isEmpty());
        QVERIFY(s.fresh());
        // A keypad whose key gives the comma already types it once.
        QTest::keyClick(&tension, Qt::Key_Backspace);
        QTest::keyClick(&tension, Qt::Key_Backspace);
        QTest::keyClick(&tension, Qt::Key_Comma, Qt::KeypadModifier);
        QTest::keyClick(&tension, Qt::Key_5);
        QCOMPARE(tension.text(), QStringLiteral("12,5"));

        s.layout(true);
        s.type("EditTotal", QStringLiteral("1 000"));
        QCOMPARE(s.messages(), (QMap<QString, QString>{
                                   {QStringLiteral("Total"), QStringLiteral("« 1 000 » n'est pas un nombre entier : sans "
                                                                            "espace entre les chiffres (1000).")}}));
        QVERIFY(s.stale());
    }

    // What a kind of LED replaced is a note, in the text's own colour, not
    // an error's: it goes at the next choice or the next key in any field.
    // A current above the LED's maximum, typed or the kind's, is said under
    // the current as it is typed, as a warning that stops nothing.
    void notesAndWarningsUnderTheCurrent()
    {
        Session s;
        auto& under = s.get<ohmira::ui::MessageLabel>("ErreurCourant");
        const auto colour = [&] {
            under.ensurePolished();
            return under.palette().color(QPalette::WindowText);
        };
        const QColor text = s.montage.palette().color(QPalette::WindowText);
        const QString note = QStringLiteral("Courant de la fiche de cette LED : 20 mA (au lieu de 15 mA).");
        const QMap<QString, QString> noted{{QStringLiteral("Courant"), note}};
        const std::vector<std::function<void()>> ends{
            [&] { s.chooseId("ListeLed", QStringLiteral("rouge")); },
            [&] { s.type("EditTension", QStringLiteral("9")); },
            [&] { s.type("EditSerie", QStringLiteral("2")); },
            [&] { s.choose("ListeAlimentation", QStringLiteral("Voiture 12 V (11,5 à 14,4 V)")); },
        };
        for (const auto& end : ends) {
            s.type("EditCourant", QStringLiteral("15"));
            s.chooseId("ListeLed", QStringLiteral("bleu"));
            QCOMPARE(s.messages(), noted);
            QCOMPARE(colour(), text);
            QVERIFY(s.fresh());
            // Chosen again, the same kind keeps it.
            s.chooseId("ListeLed", QStringLiteral("bleu"));
            QCOMPARE(s.messages(), noted);
            end();
            QVERIFY(s.messages().isEmpty());
            QCOMPARE(s.get("EditCourant").accessibleDescription(), QString());
        }
        s.chooseId("ListeLed", QStringLiteral("rouge"));
        QCOMPARE(s.get("EditCourantMax").text(), QStringLiteral("30"));
        const QString above = QStringLiteral("Au-delà du courant maximal de cette LED (30 mA).");
        s.type("EditCourant", QStringLiteral("40"), [&] {
            const QString typed = s.get("EditCourant").text();
            QCOMPARE(s.messages().value(QStringLiteral("Courant")), typed == QStringLiteral("40") ? above : QString());
        });
        QCOMPARE(colour(), QColor(0x9a, 0x38, 0x00));
        QCOMPARE(s.get("EditCourant").accessibleDescription(), above);
        QVERIFY(s.fresh());
        s.type("EditCourant", QStringLiteral("30"));
        QVERIFY(s.messages().isEmpty());
        // The maximum typed lower than the current.
        s.type("EditCourantMax", QStringLiteral("25,5"));
        QCOMPARE(s.messages(), (QMap<QString, QString>{
                                   {QStringLiteral("Courant"),
                                    QStringLiteral("Au-delà du courant maximal de cette LED (25,5 mA).")}}));
        // An error comes first, in red.
        s.type("EditCourant", QStringLiteral("3a"));
        QVERIFY(s.messages().value(QStringLiteral("Courant")).contains(QStringLiteral("n'est pas un nombre")));
        QCOMPARE(colour(), QColor(0xb0, 0x00, 0x00));
        QVERIFY(s.stale());
    }

    // A supply fills its nominal voltage and its range. A nominal voltage
    // typed by hand makes the supply one's own ("Personnalisée") and keeps
    // the range only while it holds the voltage typed: 5 V after a car
    // leaves no range and no message, 12,5 V keeps 11,5 to 14,4 V (its
    // first key, 1, is outside it for a moment). A bound typed by hand
    // makes it one's own too.
    void supplyPresets()
    {
        Session s;
        auto& list = s.get<QComboBox>("ListeAlimentation");
        const QString car = QStringLiteral("Voiture 12 V (11,5 à 14,4 V)");
        const auto range = [&] {
            return QStringList{s.get("EditTension").text(), s.get("EditTensionMin").text(),
                               s.get("EditTensionMax").text()};
        };
        s.choose("ListeAlimentation", car);
        QCOMPARE(range(), (QStringList{QStringLiteral("12"), QStringLiteral("11,5"), QStringLiteral("14,4")}));
        QVERIFY(s.fresh());
        QCOMPARE(s.montage.result()->donnees.alimentation->id, std::string_view("voiture"));

        s.type("EditTension", QStringLiteral("5"));
        QCOMPARE(list.currentText(), QStringLiteral("Personnalisée"));
        QCOMPARE(range(), (QStringList{QStringLiteral("5"), QString(), QString()}));
        QVERIFY(s.messages().isEmpty());
        QVERIFY(s.fresh());
        QVERIFY(!s.montage.result()->donnees.plage);
        QCOMPARE(s.montage.result()->donnees.alimentation, nullptr);

        s.choose("ListeAlimentation", car);
        s.type("EditTension", QStringLiteral("12,5"));
        QCOMPARE(list.currentText(), QStringLiteral("Personnalisée"));
        QCOMPARE(range(), (QStringList{QStringLiteral("12,5"), QStringLiteral("11,5"), QStringLiteral("14,4")}));
        QVERIFY(s.messages().isEmpty());
        QVERIFY(s.fresh());
        QVERIFY(s.montage.result()->donnees.plage);
        QCOMPARE(s.montage.result()->donnees.tension, ohmira::Rationnel(25, 2));

        // A range typed by hand is not lost either.
        s.type("EditTensionMin", QStringLiteral("10"));
        s.type("EditTensionMax", QStringLiteral("14"));
        s.type("EditTension", QStringLiteral("13"));
        QCOMPARE(range(), (QStringList{QStringLiteral("13"), QStringLiteral("10"), QStringLiteral("14")}));
        QVERIFY(s.fresh());

        for (const char* bound : {"EditTensionMin", "EditTensionMax"}) {
            s.choose("ListeAlimentation", car);
            QCOMPARE(list.currentText(), car);
            s.type(bound, QStringLiteral("12"));
            QCOMPARE(list.currentText(), QStringLiteral("Personnalisée"));
        }

        // The series of resistors: E96 buys 301 Ω for 300.
        s.choose("ListeAlimentation", QStringLiteral("Personnalisée"));
        s.type("EditTension", QStringLiteral("12"));
        s.type("EditTensionMin", QString());
        s.type("EditTensionMax", QString());
        s.type("EditSerie", QStringLiteral("3"));
        s.type("EditBranches", QStringLiteral("2"));
        QCOMPARE(s.result(Ligne::Normalisee), QStringLiteral("Soit en normalisé : 300 Ω"));
        s.chooseId("ListeSerieE", QStringLiteral("E96"));
        QCOMPARE(s.result(Ligne::Normalisee), QStringLiteral("Soit en normalisé : 301 Ω"));
    }

    // The command line and the batch give a supply and a voltage as the
    // window reads them once the voltage is typed over the supply chosen:
    // outside its range, the supply's own, without its range, the pin's
    // resistance and current kept; inside, the range kept.
    void aTypedVoltageReadsAsInTheWindow()
    {
        const struct {
            const char *supply, *voltage;
        } cases[] = {{"atmega328p", "12"}, {"atmega328p", "5,2"}, {"voiture", "9"}, {"voiture", "12,5"},
                     {"voiture", "14,41"}, {"cr2032", "3,3"}, {"rp2040-8ma", "3"}};
        for (const auto& c : cases) {
            Session s;
            s.chooseId("ListeLed", QStringLiteral("rouge"));
            s.chooseId("ListeAlimentation", QString::fromUtf8(c.supply));
            s.type("EditTension", QString::fromUtf8(c.voltage));
            s.type("EditSerie", QStringLiteral("1"));
            s.type("EditBranches", QStringLiteral("1"));
            QVERIFY2(s.fresh(), c.supply);
            const ohmira::ResultatMontage& window = *s.montage.result();

            ohmira::DemandeMontage d;
            d.separateur = ",";
            d[Champ::Led] = "rouge";
            d[Champ::Alimentation] = c.supply;
            d[Champ::Tension] = c.voltage;
            d[Champ::LedsParBranche] = "1";
            d[Champ::Branches] = "1";
            const ohmira::Evaluation e = ohmira::evaluerMontage(d);
            QVERIFY2(e.resultat, c.supply);
            const ohmira::DonneesMontage &a = window.donnees, &b = e.resultat->donnees;
            QVERIFY2(a.tension == b.tension && a.tensionMin == b.tensionMin && a.tensionMax == b.tensionMax &&
                         a.plage == b.plage && a.resistanceSource == b.resistanceSource &&
                         a.courantSourceMax == b.courantSourceMax,
                     c.voltage);
            // Outside the range, no name either: the same lines.
            if (!b.plage) {
                QCOMPARE(b.alimentation, nullptr);
                QCOMPARE(ohmira::texte::lignesMontage(window, ","), ohmira::texte::lignesMontage(*e.resultat, ","));
            }
        }
    }

    // The total number of LEDs gives the layout, shown with its strings.
    void totalProposesTheLayout()
    {
        Session s;
        s.chooseId("ListeLed", QStringLiteral("rouge"));
        s.type("EditTension", QStringLiteral("12"));
        s.layout(true);
        QVERIFY(!s.get("EditSerie").isEnabled());
        QVERIFY(s.get("EditTotal").isEnabled());
        s.type("EditTotal", QStringLiteral("7"));
        QCOMPARE(s.text("DispositionProposee"),
                 QStringLiteral("Disposition proposée : 1 branche de 4 LED et 1 branche de 3 LED"));
        s.choose("ListeAlimentation", QStringLiteral("Voiture 12 V (11,5 à 14,4 V)"));
        s.type("EditTotal", QStringLiteral("11"));
        QCOMPARE(s.text("DispositionProposee"),
                 QStringLiteral("Disposition proposée : 3 branches de 3 LED et 1 branche de 2 LED"));
        QVERIFY(s.shown("Branches2"));
        QCOMPARE(s.get<QGroupBox>("Branches1").title(), QStringLiteral("3 branches de 3 LED"));
        QCOMPARE(s.get<QGroupBox>("Branches2").title(), QStringLiteral("1 branche de 2 LED"));
        QCOMPARE(s.result(Ligne::Exacte, 1), QStringLiteral("Il vous faut une résistance de : 400 Ω"));
        QCOMPARE(s.schema().colonnes.size(), std::size_t{4});

        // A large array: the first strings, an ellipsis and the count.
        s.type("EditTotal", QStringLiteral("9999"));
        QCOMPARE(s.text("DispositionProposee"), QStringLiteral("Disposition proposée : 3") + Fine +
                                                    QStringLiteral("333 branches de 3 LED"));
        QCOMPARE(s.schema().colonnes.size(), std::size_t{2});
        QCOMPARE(s.schema().coupures.size(), std::size_t{1});
        QCOMPARE(s.schema().coupures[0].premiere, 0);
        QCOMPARE(s.schema().coupures[0].apres, 1);
        QCOMPARE(enQt(s.schema().coupures[0].marque), QStringLiteral("3") + Fine + QStringLiteral("333 branches de 3 LED"));
        QVERIFY2(enQt(s.schema().description).startsWith(QStringLiteral("3") + Fine +
                                                   QStringLiteral("333 branches de 3 LED, chacune avec sa résistance (330 Ω")),
                 qPrintable(enQt(s.schema().description)));

        s.layout(false);
        QVERIFY(!s.shown("DispositionProposee"));
        QCOMPARE(s.get<QGroupBox>("Branches1").title(), QStringLiteral("3 branches de 2 LED"));
    }

    // Each warning of the calculation in its row: a kind of string's in its
    // group by kind of warning (too much current, the rating, the headroom,
    // the LEDs that may not light), the dangerous voltage in the array's;
    // each with its icon and said first to a screen reader; gone when the
    // cause is.
    void warningsInTheirRows_data()
    {
        QTest::addColumn<QString>("supply");
        QTest::addColumn<bool>("total");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("expected");  // "Row=sentence", every warning shown
        QTest::newRow("deux piles AA, une LED")
            << QStringLiteral("2aa") << false << QStringList{"Serie=1", "Branches=1"}
            << QStringList{"Branches1/Avertissement4=À 2 V, bas de la plage, la LED peut rester éteinte : il lui "
                           "faut plus de 2,5 V si son seuil atteint son maximum.",
                           "Branches1/Avertissement5=Aucune valeur sûre : au pire, la LED demande 2,5 V ; la source "
                           "n'en donne que 2 V au bas de sa plage. Ce qui aide : une alimentation d'au moins 3,5 V."};
        // The value bought never passes the maximum: no "too much current".
        QTest::newRow("deux piles AA, un maximum de 21 mA")
            << QStringLiteral("2aa") << false << QStringList{"Serie=1", "Branches=1", "CourantMax=21"}
            << QStringList{"Branches1/Avertissement4=À 2 V, bas de la plage, la LED peut rester éteinte : il lui "
                           "faut plus de 2,5 V si son seuil atteint son maximum.",
                           "Branches1/Avertissement5=Aucune valeur sûre : au pire, la LED demande 2,5 V ; la source "
                           "n'en donne que 2 V au bas de sa plage. Ce qui aide : une alimentation d'au moins 3,5 V."};
        QTest::newRow("peu de marge") << QString() << false << QStringList{"Serie=1", "Branches=1", "Tension=2,8"}
                                      << QStringList{"Branches1/Avertissement3=À 2,8 V, il ne reste que 0,8 V pour la "
                                                     "résistance, moins de 1 V : le courant dépend trop de la tension "
                                                     "de seuil réelle des LED.",
                                                     "Branches1/Avertissement5=Aucune valeur sûre : au pire le courant descend à 7,94 mA, 2,06 mA "
                                                     "sous le minimum de 10 mA. Ce qui aide : un régulateur de courant (un régulateur ajustable à "
                                                     "trois bornes monté en source de courant : R = 1,25 V / 20 mA = 62,5 Ω, et environ 3 V de plus "
                                                     "que les LED, soit au moins 5,5 V, plus que les 2,8 V de cette alimentation).",
                                                     "Branches1/Avertissement6=Au pire, le courant dans les LED descend à 7,94 mA, sous le minimum "
                                                     "de 10 mA (la moitié des 20 mA choisis) : elles peuvent paraître éteintes."};
        // Strings of 3 and 2, each bought from its window: nothing to warn of.
        QTest::newRow("voiture, 11 LED") << QStringLiteral("voiture") << true << QStringList{"Total=11"}
                                         << QStringList{};
        QTest::newRow("72 V")
            << QString() << false << QStringList{"Tension=72", "Serie=2", "Branches=1"}
            << QStringList{"Danger=Danger : au-delà de 60 V en continu (hors de la très basse tension de sécurité), "
                           "ce montage est dangereux à toucher. Et jamais sur le secteur (230 V alternatif) : ce "
                           "calcul ne vaut que pour une tension continue."};
        QTest::newRow("pile bouton") << QStringLiteral("cr2032") << false << QStringList{"Serie=1", "Branches=1"}
                                     << QStringList{"Branches1/Avertissement4=À 2 V, bas de la plage, la LED peut rester "
                                                    "éteinte : il lui faut plus de 2,5 V si son seuil atteint son maximum.",
                                                    "Branches1/Avertissement5=Aucune valeur sûre : au pire, la LED demande "
                                                    "2,5 V ; la pile n'en donne que 2 V au bas de sa plage. Ce qui aide : une "
                                                    "alimentation d'au moins 3,5 V.",
                                                    // The design the cell carries, said in its own row.
                                                    "LimiteeParLaSource=Pour rester sous les 3 mA de la pile : au plus 2,87 mA "
                                                    "par LED, avec 430 Ω. À 20 mA par LED, avec 33 Ω, le montage tirerait au "
                                                    "pire 29 mA."};
        QTest::newRow("sans avertissement") << QStringLiteral("pile-9v") << false
                                            << QStringList{"Serie=1", "Branches=1"} << QStringList{};
    }

    void warningsInTheirRows()
    {
        QFETCH(QString, supply);
        QFETCH(bool, total);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, expected);
        Session s;
        s.chooseId("ListeLed", QStringLiteral("rouge"));
        if (!supply.isEmpty())
            s.chooseId("ListeAlimentation", supply);
        s.layout(total);
        for (const QString& t : typed)
            s.type(QStringLiteral("Edit") + t.section(QLatin1Char('='), 0, 0), t.section(QLatin1Char('='), 1));
        QVERIFY(s.messages().isEmpty());
        QMap<QString, QString> wanted;
        for (const QString& e : expected)
            wanted.insert(e.section(QLatin1Char('='), 0, 0), e.section(QLatin1Char('='), 1));
        QCOMPARE(s.warnings(), wanted);
        // As many as the calculation's, each from its formatter.
        const ohmira::ResultatMontage& r = *s.montage.result();
        QCOMPARE(qsizetype(r.avertissements.size()), wanted.size());
        for (const ohmira::Avertissement& a : r.avertissements) {
            const QString row = a.branche < 0 ? WholeRows.at(int(a.code) - int(ohmira::CodeAvertissement::TensionDangereuse))
                                              : QStringLiteral("Branches%1/Avertissement%2").arg(a.branche + 1).arg(int(a.code) + 1);
            QCOMPARE(wanted.value(row), enQt(ohmira::texte::phrase(r, a, ",", a.branche < 0)));
        }
        // The summary's own repeat of the first is checked with the summary.
        for (const QLabel* l : s.get<QWidget>("Resultats").findChildren<QLabel*>()) {
            if (!l->isVisibleTo(&s.montage) || !wanted.values().contains(l->text()))
                continue;
            QCOMPARE(l->accessibleName(), QStringLiteral("Avertissement : ") + l->text());
            const auto* icon = l->parentWidget()->findChildren<QLabel*>().at(0);
            QVERIFY(!icon->pixmap().isNull());
            QCOMPARE(icon->accessibleName(), QStringLiteral("Attention"));
        }

        // Gone with their cause: 9 V and a LED in each string of two.
        s.layout(false);
        s.choose("ListeAlimentation", QStringLiteral("Personnalisée"));
        s.type("EditTension", QStringLiteral("9"));
        s.type("EditTensionMin", QString());
        s.type("EditTensionMax", QString());
        s.type("EditCourantMax", QString());
        s.type("EditResistanceSource", QStringLiteral("0"));
        s.type("EditCourantSourceMax", QString());
        s.type("EditSerie", QStringLiteral("1"));
        s.type("EditBranches", QStringLiteral("2"));
        QCOMPARE(s.warnings(), (QMap<QString, QString>{}));
    }

    // A message or a warning that appears is an alert, said at once with its
    // text: it starts to show (what AT-SPI hears) and an alert event is sent
    // (what other platforms hear). One that stays while typing goes on is
    // not said again.
    void alertsForScreenReaders()
    {
        Session s;
        Listener listener;
        s.type("EditTension", QStringLiteral("12.5"));
        const QString illisible =
            QStringLiteral("« 12.5 » n'est pas un nombre : le séparateur décimal est la virgule (12,5).");
        QCOMPARE(listener.alerts().value(listener.alerts().size() - 1), QStringLiteral("ErreurTension"));
        QVERIFY(listener.told(QStringLiteral("ErreurTension"), QAccessible::ObjectShow, illisible));
        QVERIFY(listener.told(QStringLiteral("ErreurTension"), QAccessible::Alert, illisible));
        QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(&s.get<QLabel>("ErreurTension"));
        QCOMPARE(alert->role(), QAccessible::AlertMessage);
        QCOMPARE(alert->text(QAccessible::Name), QStringLiteral("Message sur : tension nominale"));
        QCOMPARE(alert->text(QAccessible::Description), illisible);

        s.type("EditTension", QStringLiteral("12"));
        s.type("EditSerie", QStringLiteral("7"));
        QCOMPARE(listener.alerts().value(listener.alerts().size() - 1), QStringLiteral("ErreurSerie"));
        listener.clear();
        s.type("EditSerie", QStringLiteral("8"));  // still too many: another message, said
        QCOMPARE(listener.alerts(), QStringList{QStringLiteral("ErreurSerie")});
        listener.clear();
        s.type("EditTension", QStringLiteral("13"));  // the same message, now under the supply
        QVERIFY(s.shown("ErreurTension"));
        QCOMPARE(listener.alerts(), QStringList{QStringLiteral("ErreurTension")});
        listener.clear();
        s.type("EditTension", QStringLiteral("14"));  // the same message, the same place: not said again
        QCOMPARE(listener.alerts(), QStringList());
        QVERIFY(!listener.told(QStringLiteral("ErreurTension"), QAccessible::ObjectShow, s.text("ErreurTension")));

        s.type("EditSerie", QStringLiteral("1"));
        s.type("EditBranches", QStringLiteral("1"));
        listener.clear();
        s.chooseId("ListeAlimentation", QStringLiteral("2aa"));
        // The LED may not light, and so no value is safe: two warnings, each said.
        QCOMPARE(s.warnings().size(), 2);
        const QStringList alerts = listener.alerts();
        QCOMPARE(alerts.size(), 2);
        for (const QString& alerte : alerts) {
            auto& phrase = s.get<QLabel>(alerte.toLatin1().constData());
            QCOMPARE(QAccessible::queryAccessibleInterface(&phrase)->role(), QAccessible::AlertMessage);
            QVERIFY(std::any_of(s.warnings().begin(), s.warnings().end(),
                                [&](const QString& w) { return listener.told(alerte, QAccessible::Alert, w); }));
        }
        listener.clear();
        s.type("EditCourant", QStringLiteral("10"));  // other figures, the same warnings
        QCOMPARE(s.warnings().size(), 2);
        QCOMPARE(listener.alerts(), QStringList());
    }

    // What a screen reader is told: every field and list named, every
    // result named and read, the drawings described in words.
    void accessibleNames()
    {
        Session s;
        s.chooseId("ListeLed", QStringLiteral("rouge"));
        s.type("EditTension", QStringLiteral("9,2"));
        s.type("EditSerie", QStringLiteral("4"));
        s.type("EditBranches", QStringLiteral("3"));
        for (const QWidget* w : s.montage.findChildren<QWidget*>()) {
            if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
                qobject_cast<const QPushButton*>(w) || qobject_cast<const QRadioButton*>(w))
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
            if (auto* l = qobject_cast<const QLabel*>(w); l && l->isVisibleTo(&s.montage) && l->buddy() == nullptr)
                QVERIFY2(!l->accessibleName().isEmpty() || !l->text().isEmpty(), qPrintable(l->objectName()));
        }
        QCOMPARE(s.get<QLabel>("Ensemble").accessibleName(), QStringLiteral("Ensemble du montage"));
        QCOMPARE(s.get<QLabel>("Ensemble").accessibleDescription(), s.text("Ensemble"));
        const auto lines = s.get<QGroupBox>("Branches1").findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(lines.at(int(Ligne::Exacte))->accessibleName(), QStringLiteral("Résistance exacte (3 branches de 4 LED)"));
        QCOMPARE(lines.at(int(Ligne::Exacte))->accessibleDescription(),
                 QStringLiteral("Il vous faut une résistance de : 60 Ω"));

        auto& schema = s.get<dessins::VueSchema>("Schema");
        QCOMPARE(schema.accessibleName(), QStringLiteral("Schéma du montage"));
        QCOMPARE(schema.accessibleDescription(),
                 QStringLiteral("3 branches de 4 LED, chacune avec sa résistance (75 Ω, 1/8 W, aucune valeur sûre), "
                                "sur 9,2 V"));
        QAccessibleInterface* drawn = QAccessible::queryAccessibleInterface(&schema);
        QCOMPARE(drawn->role(), QAccessible::Graphic);
        QCOMPARE(drawn->text(QAccessible::Description), schema.accessibleDescription());

        auto* bands = s.montage.findChildren<dessins::VueBandes*>().at(0);
        QCOMPARE(bands->accessibleDescription(), QStringLiteral("Code couleur de 75 Ω : violet, vert, noir, or"));
        QCOMPARE(QAccessible::queryAccessibleInterface(bands)->role(), QAccessible::Graphic);
    }
    // The schematic read back from both files, and a write that fails.
    void exportReadBack()
    {
        Session s;
        s.chooseId("ListeLed", QStringLiteral("rouge"));
        s.type("EditTension", QStringLiteral("9,2"));
        s.type("EditSerie", QStringLiteral("4"));
        s.type("EditBranches", QStringLiteral("3"));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());

        const QString svgPath = dir.filePath(QStringLiteral("schéma.svg"));
        QVERIFY(s.montage.exportSchematic(svgPath));
        QFile svg(svgPath);
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&svg);
        QStringList texts;
        QString description;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("desc"))
                description = xml.readElementText();
            else if (xml.isCharacters() && !xml.isWhitespace())
                texts << xml.text().toString().trimmed();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY2(texts.contains(QStringLiteral("75 Ω")), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY(texts.contains(QStringLiteral("Alimentation : 9,2 V")));
        QCOMPARE(description, enQt(s.schema().description));
        QCOMPARE(description, QStringLiteral("3 branches de 4 LED, chacune avec sa résistance (75 Ω, 1/8 W, aucune "
                                             "valeur sûre), sur 9,2 V"));

        const QString pngPath = dir.filePath(QStringLiteral("schéma.png"));
        QVERIFY(s.montage.exportSchematic(pngPath));
        const QImage png(pngPath, "PNG");
        QVERIFY(!png.isNull());
        QCOMPARE(png.size(), (schemaSize(s.schema(), s.get<dessins::VueSchema>("Schema").font()) * ohmira::EchelleImageSchema).toSize());
        QCOMPARE(png.pixelColor(1, 1), QColor(Qt::white));

        // Under a plain file, no directory can be made: the box says so.
        const QString impossible = dir.filePath(QStringLiteral("schéma.png/dessous.svg"));
        bool written = true;
        const ErrorBox box = closeErrorBox([&] { written = s.montage.exportSchematic(impossible); });
        QVERIFY(!written);
        QVERIFY(box.shown);
        QCOMPARE(box.icon, QMessageBox::Warning);
        QVERIFY2(box.text.startsWith(QStringLiteral("Le schéma n'a pas été enregistré dans « ") + impossible),
                 qPrintable(box.text));
        QCOMPARE(QImage(pngPath, "PNG").size(), png.size());
    }

    // The button asks where, and a name without extension takes the one of
    // the format chosen.
    void exportButton()
    {
        Session s;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QTimer poll;
        poll.setInterval(5);
        bool asked = false;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible())
                return;
            poll.stop();
            asked = dialog->windowTitle() == QStringLiteral("Exporter le schéma");
            dialog->selectNameFilter(QStringLiteral("Image PNG (*.png)"));
            dialog->selectFile(dir.filePath(QStringLiteral("montage")));
            static_cast<QDialog*>(dialog)->accept();
        });
        // Qt's dialog would keep its history in the user's settings.
        const QFileInfo settings(
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
            QStringLiteral("/QtProject.conf"));
        const QDateTime settingsBefore = settings.exists() ? settings.lastModified() : QDateTime();
        poll.start();
        QTest::mouseClick(&s.get<QPushButton>("BoutonExporter"), Qt::LeftButton);
        QVERIFY(asked);
        QFileInfo after = settings;
        after.refresh();
        QCOMPARE(after.exists() ? after.lastModified() : QDateTime(), settingsBefore);
        const QImage png(dir.filePath(QStringLiteral("montage.png")), "PNG");
        QCOMPARE(png.size(), (schemaSize(s.schema(), s.get<dessins::VueSchema>("Schema").font()) * ohmira::EchelleImageSchema).toSize());
    }

    // Beside the main window, which cannot move, where the screen has room;
    // else as large as the screen allows hiding none of its results, where
    // it hides the least of it; always wholly on the screen. The main
    // window's frame as openbox draws it at its place.
    void placement_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QRect>("expected");
        QTest::addColumn<QList<QRect>>("keep");
        const QRect main(127, 180, 842, 412);
        QTest::newRow("1920 x 1080: right of it, as wide as there is room")
            << QRect(0, 0, 1920, 1080) << main << QRect(969, 180, 951, 744) << QList<QRect>();
        QTest::newRow("2560 x 1440: right of it, its own size")
            << QRect(0, 0, 2560, 1440) << main << QRect(969, 180, 1044, 744) << QList<QRect>();
        QTest::newRow("1280 x 1024: under it") << QRect(0, 0, 1280, 1024) << main << QRect(127, 592, 1044, 432) << QList<QRect>();
        QTest::newRow("1366 x 768, nothing to keep in view: its own size, over the least of it")
            << QRect(0, 0, 1366, 768) << main << QRect(322, 0, 1044, 744) << QList<QRect>();
        QTest::newRow("1366 x 768 under a panel, nothing to keep in view")
            << QRect(0, 32, 1366, 736) << main << QRect(322, 32, 1044, 736) << QList<QRect>();
        QTest::newRow("room on the left only")
            << QRect(0, 0, 1920, 1080) << QRect(1000, 100, 842, 412) << QRect(0, 100, 1000, 744) << QList<QRect>();
        QTest::newRow("a screen smaller than the window: the whole screen")
            << QRect(0, 0, 640, 480) << main << QRect(0, 0, 640, 480) << QList<QRect>();
        // The results to leave in view come first.
        const QList<QRect> results{QRect(688, 480, 184, 20), QRect(688, 512, 86, 13)};
        QTest::newRow("1366 x 768 under a panel, the main window's results low: left of them")
            << QRect(0, 32, 1366, 736) << main << QRect(0, 32, 688, 736) << results;
        QTest::newRow("1366 x 768, the main window's results high: under them")
            << QRect(0, 0, 1366, 768) << main << QRect(322, 270, 1044, 498) << QList<QRect>{QRect(688, 250, 184, 20)};
        // Its four result lines, each to the main window's right edge: above
        // them, as wide as it wants, over the least of the main window.
        QTest::newRow("1366 x 768, the main window's four results: above them")
            << QRect(0, 0, 1366, 768) << main << QRect(322, 0, 1044, 482)
            << QList<QRect>{QRect(176, 482, 793, 20), QRect(176, 514, 793, 13), QRect(688, 506, 281, 20),
                            QRect(688, 538, 281, 13)};
    }

    void placement()
    {
        QFETCH(QRect, screen);
        QFETCH(QRect, main);
        QFETCH(QRect, expected);
        QFETCH(QList<QRect>, keep);
        const QSize wanted(1044, 744), minimum(682, 344);
        const QRect place = ohmira::ui::placeBeside(screen, main, wanted, minimum, keep);
        QCOMPARE(place, expected);
        const ohmira::ui::Around around[] = {{main, std::vector<QRect>(keep.begin(), keep.end())}};
        checkPlace(screen, around, wanted, minimum, place);
    }

    // Among several windows: "Mes résistances" opened while "Montage sur
    // mesure" is open beside the main window, or above its results; the
    // results of both left in view.
    void placementAmong_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QList<QRect>>("frames");
        QTest::addColumn<QList<QList<QRect>>>("keep");
        QTest::addColumn<QRect>("expected");
        const QRect main(127, 180, 842, 412);
        const QList<QRect> results{QRect(176, 482, 793, 20), QRect(176, 514, 793, 13), QRect(688, 506, 281, 20),
                                   QRect(688, 538, 281, 13)};
        QTest::newRow("1920 x 1080, Montage sur mesure right of the main window: under the main window")
            << QRect(0, 0, 1920, 1080) << QList<QRect>{main, QRect(969, 180, 951, 860)}
            << QList<QList<QRect>>{results, {QRect(1440, 207, 480, 830)}} << QRect(107, 592, 862, 488);
        QTest::newRow("1366 x 768, Montage sur mesure above the main window's results: left of its results")
            << QRect(0, 0, 1366, 768) << QList<QRect>{main, QRect(322, 0, 1044, 482)}
            << QList<QList<QRect>>{results, {QRect(800, 27, 566, 455)}} << QRect(0, 0, 800, 482);
        QTest::newRow("1366 x 768, Montage sur mesure's results wide: at its least size, hiding the least")
            << QRect(0, 0, 1366, 768) << QList<QRect>{main, QRect(322, 0, 1044, 482)}
            << QList<QList<QRect>>{results, {QRect(400, 27, 966, 455)}} << QRect(0, 308, 754, 460);
    }

    void placementAmong()
    {
        QFETCH(QRect, screen);
        QFETCH(QList<QRect>, frames);
        QFETCH(QList<QList<QRect>>, keep);
        QFETCH(QRect, expected);
        const QSize wanted(862, 567), minimum(754, 460);
        std::vector<ohmira::ui::Around> around;
        for (qsizetype i = 0; i < frames.size(); ++i)
            around.push_back({frames[i], std::vector<QRect>(keep[i].begin(), keep[i].end())});
        const QRect place = ohmira::ui::placeAmong(screen, around, wanted, minimum);
        QCOMPARE(place, expected);
        checkPlace(screen, around, wanted, minimum, place);
    }

    // Opened from the menu on a screen of each size: beside the main window
    // when there is room, wholly on the screen, and every field, list,
    // button and result within reach, scrolled to where needed.
    void opensOnTheScreen_data()
    {
        twoScreens("beside", true, false);
    }

    void opensOnTheScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, beside);
        const ScreenSize size(screen.width(), screen.height());
        Session s;
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect frame = s.montage.frameGeometry();
        QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1,%2 %3 x %4")
                                                      .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
        QCOMPARE(!frame.intersects(s.Form1.frameGeometry()), beside);
        // Where it must hide some of the main window, none of its results.
        for (const char* name : {"StaticText1", "Label8", "StaticText2", "Label9"}) {
            const auto* result = s.Form1.findChild<QWidget*>(QLatin1String(name));
            QVERIFY(result != nullptr);
            QVERIFY2(!frame.intersects(QRect(result->mapToGlobal(QPoint()), result->size())), name);
        }
        if (!beside) {
            // As large as the screen allows above the main window's
            // results: down to the first of them, wider than its least.
            int top = INT_MAX;
            for (const char* name : {"StaticText1", "Label8", "StaticText2", "Label9"})
                top = std::min(top, s.Form1.findChild<QWidget*>(QLatin1String(name))->mapToGlobal(QPoint()).y());
            QCOMPARE(frame.bottom() + 1, top);
            QVERIFY(s.montage.height() > s.montage.minimumHeight());
            QVERIFY(s.montage.width() > s.montage.minimumWidth());
        }

        s.choose("ListeAlimentation", QStringLiteral("Voiture 12 V (11,5 à 14,4 V)"));
        s.type("EditCourantMax", QStringLiteral("30"));
        s.get<QRadioButton>("ChoixTotal").click();
        s.type("EditTotal", QStringLiteral("10"));
        const QRect window = s.montage.rect();
        QList<QWidget*> controls;
        for (QWidget* w : s.montage.findChildren<QWidget*>())
            if (w->isVisibleTo(&s.montage) && (w->focusPolicy() & Qt::TabFocus) != 0 && !w->isWindow())
                controls << w;
        for (QLabel* l : s.get<QWidget>("Resultats").findChildren<QLabel*>())
            if (l->isVisibleTo(&s.montage) && !l->text().isEmpty())
                controls << l;
        QVERIFY(controls.size() > 20);
        for (QWidget* control : controls) {
            for (QWidget* up = control->parentWidget(); up != nullptr; up = up->parentWidget())
                if (auto* scroll = qobject_cast<QScrollArea*>(up->parentWidget() ? up->parentWidget()->parentWidget()
                                                                                 : nullptr);
                    scroll != nullptr && scroll->widget() == up)
                    scroll->ensureWidgetVisible(control, 0, 0);
            const QRect where(control->mapTo(&s.montage, QPoint()), control->size());
            QVERIFY2(window.contains(where.topLeft()) && window.contains(where.center()),
                     qPrintable(control->objectName() + QStringLiteral(" out of reach")));
        }
    }

    // At its smallest, a field reached by its mnemonic is scrolled into view.
    void mnemonicScrollsToTheField()
    {
        Session s;
        s.montage.resize(s.montage.minimumSize());
        QCoreApplication::processEvents();
        auto& scroll = s.get<QScrollArea>("DefilementEntrees");
        QLineEdit& branches = s.get("EditBranches");
        const auto seen = [&](const QWidget& w) {
            const QRect where(w.mapTo(scroll.viewport(), QPoint()), w.size());
            return scroll.viewport()->rect().contains(where);
        };
        QVERIFY(!seen(branches));
        QTest::keyClick(&s.get("EditSeuil"), Qt::Key_B, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), &branches);
        QVERIFY(seen(branches));
    }

    // At its smallest nothing is cut, with results, or with a long message
    // under several fields at once.
    void smallestClipsNothing()
    {
        Session s;
        s.choose("ListeAlimentation", QStringLiteral("Voiture 12 V (11,5 à 14,4 V)"));
        s.type("EditCourantMax", QStringLiteral("30"));
        s.get<QRadioButton>("ChoixTotal").click();
        s.type("EditTotal", QStringLiteral("10"));
        s.montage.resize(s.montage.minimumSize());
        QVERIFY2(s.montage.minimumSize().width() < 800 && s.montage.minimumSize().height() < 480,
                 qPrintable(QStringLiteral("%1 x %2").arg(s.montage.minimumSize().width()).arg(s.montage.minimumSize().height())));
        QCoreApplication::processEvents();
        checkNothingCut(s.montage);
        if (QTest::currentTestFailed())
            return;

        const QString long_ = QStringLiteral("tension ").repeated(12);
        for (const char* field : {"EditSeuil", "EditCourant", "EditCourantMax", "EditTensionMin"})
            s.get(field).setText(long_);
        s.get<QRadioButton>("ChoixBranches").click();
        s.type("EditBranches", QStringLiteral("beaucoup de branches, bien plus que ne peut en dire une ligne"));
        for (const char* message : {"ErreurSeuil", "ErreurCourant", "ErreurCourantMax", "ErreurTensionMin",
                                    "ErreurBranches"})
            QVERIFY(s.shown(message));
        QCoreApplication::processEvents();
        checkNothingCut(s.montage);
    }

    // The answer first: what to buy and the most serious warning, above
    // the details and the drawings, wholly in view without scrolling at the
    // size the window opens at, on either screen. With OHMIRA_CAPTURES set to
    // a folder, the window is also saved there as a picture (the README's).
    void answerFirst_data()
    {
        twoScreens();
    }

    void answerFirst()
    {
        QFETCH(QSize, screen);
        const ScreenSize size(screen.width(), screen.height());
        Session s;
        const auto inView = [&](const char* name) {
            const QLabel& l = s.get<QLabel>(name);
            const QRect where(l.mapTo(&s.montage, QPoint()), l.size());
            return l.isVisibleTo(&s.montage) && s.montage.rect().contains(where) &&
                   l.height() >= l.heightForWidth(l.width());
        };
        // Wide enough for the whole schematic.
        const auto capture = [&](const QString& name) {
            const QString folder = qEnvironmentVariable("OHMIRA_CAPTURES");
            if (folder.isEmpty())
                return;
            const QSize before = s.montage.size();
            s.montage.resize(std::max(before.width(), 1180), before.height());
            QCoreApplication::processEvents();
            s.montage.grab().save(QDir(folder).filePath(name));
            s.montage.resize(before);
            QCoreApplication::processEvents();
        };

        // A car's 11 red LEDs: nothing to warn of; the currents it keeps.
        s.elevenRedLedsOnACar();
        QCoreApplication::processEvents();
        const ohmira::ResultatMontage& r = *s.montage.result();
        QCOMPARE(s.text("Courses"), enQt(ohmira::texte::lignes(r, ",").courses) + QLatin1Char('.'));
        QVERIFY(s.text("Courses").startsWith(QStringLiteral("À acheter : ")));
        QVERIFY(inView("Courses"));
        QVERIFY(!s.shown("ResumeAlerte"));
        QCOMPARE(s.text("ResumeCalme"), QStringLiteral("Aucun avertissement : au pire, le courant reste entre 10 et "
                                                       "30 mA de 11,5 à 14,4 V."));
        QVERIFY(inView("ResumeCalme"));
        QVERIFY(!s.shown("ResumeAutres"));
        if (screen.width() == 1920) {
            s.get<QTabWidget>("Dessins").setCurrentIndex(0);
            capture(QStringLiteral("montage.png"));
            s.get<QTabWidget>("Dessins").setCurrentIndex(1);
            capture(QStringLiteral("montage-graphique.png"));
            s.get<QTabWidget>("Dessins").setCurrentIndex(0);
        }

        // 230 V: the danger first, in view, whatever else the details say.
        s.type("EditTension", QStringLiteral("230"));
        s.type("EditTotal", QStringLiteral("20"));
        QCoreApplication::processEvents();
        const ohmira::ResultatMontage& danger = *s.montage.result();
        QCOMPARE(danger.avertissements.front().code, ohmira::CodeAvertissement::TensionDangereuse);
        QVERIFY(s.text("ResumeAlerte").startsWith(QStringLiteral("Danger : au-delà de 60 V")));
        QCOMPARE(s.text("ResumeAlerte"), s.text("Danger"));
        QVERIFY(inView("ResumeAlerte"));
        QVERIFY(inView("Courses"));
        QVERIFY(!s.shown("ResumeCalme"));
        const qsizetype others = qsizetype(danger.avertissements.size()) - 1;
        QCOMPARE(s.shown("ResumeAutres"), others > 0);
        if (others > 0)
            QVERIFY(inView("ResumeAutres"));
        QCOMPARE(s.get<QLabel>("ResumeAlerte").accessibleName(),
                 QStringLiteral("Avertissement le plus grave : ") + s.text("ResumeAlerte"));

        // Greyed with the rest while a field is wrong.
        s.type("EditTension", QStringLiteral("abc"));
        QVERIFY(!s.get<QWidget>("Resume").isEnabled());
        s.type("EditTension", QStringLiteral("12"));
        QVERIFY(s.get<QWidget>("Resume").isEnabled());
    }

    // At the size it opens at, the whole array of the drawings shows where
    // the screen allows it at the window's font: the columns give the
    // drawings the width they need before the fields widen their lists, and
    // the splitter gives the drawings the height they need while the
    // results keep a third of it; past that, they scroll.
    void drawingsShowTheWholeArray_data()
    {
        twoScreens("whole", true, false);
    }

    void drawingsShowTheWholeArray()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, whole);
        const ScreenSize size(screen.width(), screen.height());
        Session s;
        s.elevenRedLedsOnACar();
        QCoreApplication::processEvents();
        QCOMPARE(s.schema().colonnes.size(), std::size_t{4});
        auto& scroll = s.get<QScrollArea>("DefilementSchema");
        auto& view = s.get<dessins::VueSchema>("Schema");
        const QString sizes = QStringLiteral("window %1 x %2, schematic's area %3 x %4, its drawing %5 x %6")
                                  .arg(s.montage.width()).arg(s.montage.height())
                                  .arg(scroll.viewport()->width()).arg(scroll.viewport()->height())
                                  .arg(view.minimumSizeHint().width()).arg(view.minimumSizeHint().height());
        // With OHMIRA_CAPTURES set to a folder, the window at the size it
        // opens at is saved there, each drawing shown, to be looked at.
        if (const QString folder = qEnvironmentVariable("OHMIRA_CAPTURES"); !folder.isEmpty())
            for (const int tab : {1, 0}) {
                s.get<QTabWidget>("Dessins").setCurrentIndex(tab);
                QCoreApplication::processEvents();
                s.montage.grab().save(QDir(folder).filePath(
                    QStringLiteral("montage-%1-%2x%3.png").arg(tab).arg(screen.width()).arg(screen.height())));
            }
        QVERIFY2(!scroll.horizontalScrollBar()->isVisible(), qPrintable(sizes));
        if (whole)
            QVERIFY2(!scroll.verticalScrollBar()->isVisible(), qPrintable(sizes));
        // Whatever does not show scrolls, at the window's font.
        QVERIFY(view.width() >= view.minimumSizeHint().width() && view.height() >= view.minimumSizeHint().height());
        // The results keep a third of the height at least.
        const int results = s.get<QWidget>("DefilementResultats").height();
        QVERIFY2(results * 3 >= s.get<QWidget>("Sorties").height() - s.get<QSplitter>("Sorties").handleWidth() - 2,
                 qPrintable(QStringLiteral("results %1 px").arg(results)));
    }

    // With two kinds of string, the most serious warning says which kind
    // it is about, and the others are counted.
    void answerFirstNamesTheKind()
    {
        Session s;
        s.chooseId("ListeLed", QStringLiteral("rouge"));
        s.chooseId("ListeAlimentation", QStringLiteral("pile-9v"));
        s.layout(true);
        s.type("EditCourantMax", QStringLiteral("21"));
        s.type("EditTotal", QStringLiteral("5"));
        const ohmira::ResultatMontage& r = *s.montage.result();
        QVERIFY(r.branches.size() == 2 && !r.avertissements.empty());
        const ohmira::texte::LignesMontage l = ohmira::texte::lignes(r, ",");
        QCOMPARE(s.text("ResumeAlerte"), enQt(l.avertissements.front().avecBranche));
        QVERIFY(s.text("ResumeAlerte").startsWith(QStringLiteral("Branches de ")));
        const qsizetype others = qsizetype(r.avertissements.size()) - 1;
        QCOMPARE(s.shown("ResumeAutres"), others > 0);
        if (others == 1)
            QCOMPARE(s.text("ResumeAutres"), QStringLiteral("Et 1 autre avertissement plus bas."));
        else if (others > 1)
            QCOMPARE(s.text("ResumeAutres"), QStringLiteral("Et %1 autres avertissements plus bas.").arg(others));
    }

    // The fields line up from one group to the next; on a large screen
    // they all show without scrolling; with room to spare (maximised) a
    // list shows its longest entry whole.
    void fieldsLineUpAndShowWhole()
    {
        const ScreenSize size(1920, 1080);
        Session s;
        QCoreApplication::processEvents();
        std::optional<int> column;
        for (const ohmira::DescripteurChamp& d : ohmira::champs()) {
            const QWidget& input = d.nature == ohmira::NatureChamp::Choix
                                       ? static_cast<QWidget&>(s.get<QComboBox>(QStringLiteral("Liste") + enQt(d.nom)))
                                       : s.get(QStringLiteral("Edit") + enQt(d.nom));
            const int x = input.mapTo(&s.montage, QPoint()).x();
            if (!column)
                column = x;
            QVERIFY2(x == *column, qPrintable(enQt(d.nom)));
        }
        QCOMPARE(s.get<QScrollArea>("DefilementEntrees").verticalScrollBar()->maximum(), 0);

        auto& supplies = s.get<QComboBox>("ListeAlimentation");
        s.chooseId("ListeAlimentation", QStringLiteral("secteur-24v"));
        const QString whole = supplies.currentText();
        s.montage.resize(1900, 1000);
        QCoreApplication::processEvents();
        supplies.grab();  // painted, so that its tooltip says whether it was cut
        QVERIFY2(supplies.toolTip().isEmpty(), qPrintable(supplies.toolTip()));
        // Back at its least size, cut again rather than widen the window.
        s.montage.resize(s.montage.minimumSize());
        QCoreApplication::processEvents();
        supplies.grab();
        QCOMPARE(supplies.toolTip(), whole);
    }

    // A pasted page never changes the window's size: the message quotes
    // its start only, in a few lines at most; the message is what a screen
    // reader is told.
    void longTextKeepsTheWindow_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");
        const QString start = QStringLiteral("« ") + QStringLiteral("9").repeated(24) + QStringLiteral("… »");
        QTest::newRow("200, not a number") << QStringLiteral("9").repeated(199) + QLatin1Char('x')
                                           << start + QStringLiteral(" n'est pas un nombre.");
        QTest::newRow("32767, not a number") << QStringLiteral("9").repeated(32766) + QLatin1Char('x')
                                             << start + QStringLiteral(" n'est pas un nombre.");
        QTest::newRow("32767 digits") << QStringLiteral("9").repeated(32767)
                                      << start + QStringLiteral(" a plus de 40 chiffres significatifs.");
    }

    void longTextKeepsTheWindow()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, expected);
        Session s;
        const QSize size = s.montage.size(), minimum = s.montage.minimumSize();
        s.get("EditTension").setText(pasted);
        QCoreApplication::processEvents();
        const auto& message = s.get<ohmira::ui::MessageLabel>("ErreurTension");
        QCOMPARE(message.text(), expected);
        QCOMPARE(message.accessibleDescription(), expected);
        QCOMPARE(s.get("EditTension").accessibleDescription(), expected);
        QCOMPARE(s.montage.size(), size);
        QCOMPARE(s.montage.minimumSize(), minimum);
        const QStringList lines = message.shownLines(message.contentsRect().width());
        QVERIFY(!lines.isEmpty() && lines.size() <= ohmira::ui::MessageLabel::MaxLines);
        QCOMPARE(lines.join(QLatin1Char(' ')).simplified(), expected.simplified());
        for (const QString& line : lines)  // a space where it breaks is not drawn
            QVERIFY(message.fontMetrics().horizontalAdvance(line.trimmed()) <= message.contentsRect().width());
        QCOMPARE(message.height(), message.heightForWidth(message.width()));

        // Mended, it gives its room back.
        s.type("EditTension", QStringLiteral("12"));
        QVERIFY(!s.shown("ErreurTension"));
        QCOMPARE(s.montage.size(), size);
    }

    // Escape closes it, keeping what was typed; Ctrl+Q quits the program
    // from it as from the main window.
    void escapeAndCtrlQ()
    {
        Session s;
        s.type("EditTension", QStringLiteral("9"));
        QTest::keyClick(&s.get("EditTension"), Qt::Key_Escape);
        QVERIFY(!s.montage.isVisible());
        s.Form1.findChild<QAction*>(QStringLiteral("Montagesurmesure1"))->trigger();
        QVERIFY(QTest::qWaitForWindowActive(&s.montage));
        QCOMPARE(s.get("EditTension").text(), QStringLiteral("9"));

        QLineEdit& field = s.get("EditSerie");
        field.setFocus();
        const int status = statusAfter([&] { QTest::keyClick(&field, Qt::Key_Q, Qt::ControlModifier); });
        QCOMPARE(status, 0);
        QCOMPARE(field.text(), QStringLiteral("2"));  // the key never reached the field
    }

    // Escape in an open list closes the list only, as the keyboard gives it
    // to the list's window, opened by F4 or by a click; the next Escape
    // closes the window.
    void escapeInAnOpenListClosesTheListOnly()
    {
        Session s;
        escapeClosesTheListOnly(s.montage, {"ListeLed", "ListeAlimentation"});
    }

    // The name checked is the name written: "sansextf" is sansextf.svg,
    // replaced only once the user agrees; "photo.jpg" is refused with the
    // formats named, the dialog staying open to mend it; nothing else is
    // written.
    void exportChecksTheNameWritten()
    {
        Session s;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString existing = dir.filePath(QStringLiteral("sansextf.svg"));
        QVERIFY(writeFile(existing, "ancien"));
        QString question, refusal, again;
        Script script({
            inDialog(dir.filePath(QStringLiteral("sansextf"))),
            inBox(&question, QMessageBox::No),
            inDialog(dir.filePath(QStringLiteral("photo.jpg"))),
            inBox(&refusal, QMessageBox::Ok),
            inDialog(dir.filePath(QStringLiteral("sansextf"))),
            inBox(&again, QMessageBox::Yes),
        });
        QTest::mouseClick(&s.get<QPushButton>("BoutonExporter"), Qt::LeftButton);
        QVERIFY2(script.errors().isEmpty(), qPrintable(script.errors().join(QLatin1Char('\n'))));
        QVERIFY(script.done());
        QCOMPARE(question, QStringLiteral("Le fichier « sansextf.svg » existe déjà.\nVoulez-vous le remplacer ?"));
        QCOMPARE(again, question);
        QCOMPARE(refusal, QStringLiteral("« photo.jpg » : le schéma s'enregistre en SVG ou en PNG. Terminez le nom "
                                         "par .svg ou .png ; sans extension, il prend celle du type choisi."));
        QVERIFY(contents(existing).startsWith("<?xml"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QStringLiteral("sansextf.svg")});

        // The graph the same way: "courbe" with PNG chosen is courbe.png.
        Script graph({inDialog(dir.filePath(QStringLiteral("courbe")), QStringLiteral("Image PNG (*.png)"))});
        QTest::mouseClick(&s.get<QPushButton>("BoutonExporterCourbe"), Qt::LeftButton);
        QVERIFY(graph.done());
        QCOMPARE(QImage(dir.filePath(QStringLiteral("courbe.png")), "PNG").size(), QSize(720, 450) * 2);
    }

    // The dialog opens where the last picture was written: a failed write
    // leaves it there.
    void exportRemembersOnlyWhatWorked()
    {
        Session s;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString first = dir.filePath(QStringLiteral("premier.svg"));
        Script ok({inDialog(first)});
        QTest::mouseClick(&s.get<QPushButton>("BoutonExporter"), Qt::LeftButton);
        QVERIFY(ok.done());
        QVERIFY(QFileInfo::exists(first));

        // Under a plain file no folder can be made: the write fails.
        QString failure;
        const QString impossible = first + QStringLiteral("/dessous.svg");
        Script fails({inDialog(impossible), inBox(&failure, QMessageBox::Ok)});
        QTest::mouseClick(&s.get<QPushButton>("BoutonExporter"), Qt::LeftButton);
        QVERIFY2(fails.done() && fails.errors().isEmpty(), qPrintable(fails.errors().join(QLatin1Char('\n'))));
        QVERIFY2(failure.startsWith(QStringLiteral("Le schéma n'a pas été enregistré dans « ") + impossible),
                 qPrintable(failure));

        // The folder a button's dialog opens in, the dialog cancelled.
        const auto openedBy = [&](const char* button) {
            QString where;
            Script look({[&](QWidget& modal) {
                auto* dialog = qobject_cast<QFileDialog*>(&modal);
                if (dialog == nullptr)
                    return QStringLiteral("no file dialog");
                where = dialog->directory().absolutePath();
                dialog->reject();
                return QString();
            }});
            QTest::mouseClick(&s.get<QPushButton>(button), Qt::LeftButton);
            return look.done() ? where : QString();
        };
        QCOMPARE(openedBy("BoutonExporter"), QDir(dir.path()).absolutePath());

        // The graph's dialog opens there too, and the schematic's where
        // the graph went last.
        QCOMPARE(openedBy("BoutonExporterCourbe"), QDir(dir.path()).absolutePath());
        QTemporaryDir other;
        QVERIFY(other.isValid());
        QVERIFY(s.montage.exportGraph(other.filePath(QStringLiteral("courbe.svg"))));
        QCOMPARE(openedBy("BoutonExporter"), QDir(other.path()).absolutePath());
    }

    // The dialog lists a folder without opening anything in it: a pipe, a
    // link to it and a file whose name says nothing of its type (a reader
    // of contents would open it, and block on a pipe or on /proc/kmsg).
    void exportDialogOpensNoFile()
    {
        Session s;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(s.montage.exportSchematic(dir.filePath(QStringLiteral("schema.svg"))));  // opens there
        const QByteArray tube = QFile::encodeName(dir.filePath(QStringLiteral("tube")));
        QCOMPARE(mkfifo(tube.constData(), 0600), 0);
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("tube")), dir.filePath(QStringLiteral("lien"))));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("sans-extension")), "\x89PNG\r\n\x1a\n"));
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watch >= 0);
        QVERIFY(inotify_add_watch(watch, QFile::encodeName(dir.path()).constData(), IN_OPEN | IN_ACCESS) >= 0);

        QStringList typed;
        Script look({[&](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            if (dialog == nullptr)
                return QStringLiteral("no file dialog");
            auto* model = dialog->findChild<QFileSystemModel*>();
            if (model == nullptr)
                return QStringLiteral("no file list");
            // Everything shown, as typing "*" with hidden and system files on.
            dialog->setFilter(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
            dialog->setNameFilter(QStringLiteral("*"));
            // Listed, each with its type: what Qt's provider reads files for.
            const bool listed = QTest::qWaitFor([&] {
                typed.clear();
                for (const char* name : {"tube", "lien", "sans-extension", "schema.svg"}) {
                    const QModelIndex index = model->index(dir.filePath(QString::fromLatin1(name)));
                    if (!index.isValid() || model->type(index).isEmpty())
                        return false;
                    typed << model->type(index);
                }
                return true;
            });
            QTest::qWait(100);
            dialog->reject();
            return listed ? QString() : QStringLiteral("the folder was not listed");
        }});
        QTest::mouseClick(&s.get<QPushButton>("BoutonExporter"), Qt::LeftButton);
        QVERIFY2(look.done() && look.errors().isEmpty(), qPrintable(look.errors().join(QLatin1Char('\n'))));

        // Nobody waits on the pipe: a writer that does not wait finds no reader.
        const int writer = ::open(tube.constData(), O_WRONLY | O_NONBLOCK);
        const int error = errno;
        if (writer >= 0)
            ::close(writer);
        QVERIFY2(writer < 0 && error == ENXIO, "the pipe was opened");
        QStringList opened;
        alignas(inotify_event) char events[4096];
        for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;)
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                if (event->len > 0 && (event->mask & IN_ISDIR) == 0)
                    opened << QString::fromLocal8Bit(event->name);
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        ::close(watch);
        QVERIFY2(opened.isEmpty(), qPrintable(opened.join(QStringLiteral(", "))));
        QVERIFY(!typed.contains(QStringLiteral("PNG image")));
    }

    // The bands as a resistor is read: from the left, the tolerance band
    // apart at the right end; with three (E6, 20 %) the right end stays bare.
    void coloursReadFromOneEnd_data()
    {
        QTest::addColumn<double>("ohms");
        QTest::addColumn<int>("serie");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("E6, 4,7 Ohms") << 4.7 << int(ohmira::SerieE::E6)
                                      << QStringList{QStringLiteral("jaune"), QStringLiteral("violet"), QStringLiteral("or")};
        QTest::newRow("E24, 150 Ohms") << 150.0 << int(ohmira::SerieE::E24)
                                       << QStringList{QStringLiteral("marron"), QStringLiteral("vert"),
                                                      QStringLiteral("marron"), QStringLiteral("or")};
        QTest::newRow("E96, 10,2 kOhms") << 10200.0 << int(ohmira::SerieE::E96)
                                         << QStringList{QStringLiteral("marron"), QStringLiteral("noir"),
                                                        QStringLiteral("rouge"), QStringLiteral("rouge"),
                                                        QStringLiteral("marron")};
    }

    void coloursReadFromOneEnd()
    {
        QFETCH(double, ohms);
        QFETCH(int, serie);
        QFETCH(QStringList, names);
        const auto bandes = ohmira::bandesSerie(ohms, static_cast<ohmira::SerieE>(serie));
        QVERIFY(bandes.has_value());
        QStringList got;
        for (const std::string_view n : *bandes)
            got << QString::fromUtf8(n.data(), qsizetype(n.size()));
        QCOMPARE(got, names);
        // The bands themselves, as the window paints them, are the names'.
        for (int i = 0; i < bandes->nombre; ++i)
            QCOMPARE(enQt(ohmira::proprietes(bandes->anneaux[std::size_t(i)]).nom), names[i]);

        dessins::VueBandes view;
        view.resize(view.sizeHint());
        view.setBandes(bandes);
        const QImage image = view.grab().toImage();
        const QRectF body = view.corps();
        const int y = int(body.center().y()) - 4;
        // The runs of each band's colour along the body, left to right.
        struct Run {
            int colour = -1;
            int from = 0, to = 0;
        };
        std::vector<Run> runs;
        for (int x = int(body.left()) + 2; x < int(body.right()) - 2; ++x) {
            const QColor c = image.pixelColor(x, y);
            int found = -1;
            for (qsizetype k = 0; k < names.size(); ++k) {
                const QColor want(QRgb(ohmira::proprietes(*ohmira::anneauNomme(names[k].toStdString())).rgb));
                if (std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) +
                        std::abs(c.blue() - want.blue()) < 30)
                    found = int(k);
            }
            if (found < 0)
                continue;
            if (!runs.empty() && runs.back().to == x - 1 && names[runs.back().colour] == names[found])
                runs.back().to = x;
            else
                runs.push_back({found, x, x});
        }
        QCOMPARE(qsizetype(runs.size()), names.size());
        for (std::size_t i = 0; i < runs.size(); ++i)
            QCOMPARE(names[runs[i].colour], names[qsizetype(i)]);
        // The value's bands evenly from the left end; the tolerance's in the
        // last third, further from them than they are from each other; with
        // no tolerance band, that third bare.
        const bool tolerance = names.size() > 3;
        const std::size_t value = tolerance ? runs.size() - 1 : runs.size();
        const int pitch = runs[1].from - runs[0].from;
        const int gap = runs[1].from - runs[0].to;
        QVERIFY(runs[0].from - body.left() < pitch);
        for (std::size_t i = 1; i < value; ++i)
            QCOMPARE(runs[i].from - runs[i - 1].from, pitch);
        const qreal lastThird = body.left() + body.width() * 2 / 3;
        QCOMPARE(runs[value - 1].to < lastThird, true);
        if (tolerance) {
            QVERIFY(runs.back().from > lastThird);
            QVERIFY(runs.back().from - runs[value - 1].to > 2 * gap);
        }
    }

    // Every band is painted in the core table's colour, through the one
    // palette of the plans; each colour differs from the body's and from
    // the others, so that no band vanishes or passes for another.
    void bandColoursFromTheCoreTable()
    {
        QSet<QRgb> seen;
        for (const ohmira::ProprietesAnneau& p : ohmira::TableAnneaux) {
            const QColor c = ohmira::ui::colourOf(ohmira::Couleur{ohmira::teinteAnneau(p.anneau)});
            QCOMPARE(c, QColor(QRgb(p.rgb)));
            QVERIFY(c.alpha() == 255);
            QVERIFY(!seen.contains(c.rgb()));
            seen.insert(c.rgb());
        }
        QVERIFY(!seen.contains(QColor(0xe8, 0xd0, 0xa0).rgb()));
        QVERIFY(!seen.contains(ohmira::ui::colourOf(ohmira::Couleur{ohmira::Teinte::Corps}).rgb()));
        QVERIFY(!ohmira::anneauNomme("mauve"));
        QCOMPARE(ohmira::ui::colourOf(ohmira::Couleur{ohmira::teinteAnneau(*ohmira::anneauNomme("Marron"))}),
                 QColor(QRgb(0x7b3f00)));
    }

    // The schematic at the size the window opens at: no text smaller than
    // the window's, the supply's two terminals, each resistor's value and
    // rating, the current in its LEDs and their threshold.
    void schematicReadable()
    {
        const ScreenSize screen(1920, 1080);
        Session s;
        s.choose("ListeAlimentation", QStringLiteral("Voiture 12 V (11,5 à 14,4 V)"));
        s.get<QRadioButton>("ChoixTotal").click();
        s.type("EditTotal", QStringLiteral("7"));
        QCoreApplication::processEvents();
        auto& view = s.get<dessins::VueSchema>("Schema");
        Recorder drawn(view.size());
        view.render(&drawn);
        const qreal font = QFontInfo(s.montage.font()).pixelSize();
        QVERIFY(!drawn.texts.empty());
        for (const Recorder::Text& t : drawn.texts)
            QVERIFY2(t.pixels >= QFontMetricsF(s.montage.font()).height() - 0.5,
                     qPrintable(QStringLiteral("« %1 » %2 px high").arg(t.text).arg(t.pixels)));
        QVERIFY(font > 0);
        // One string of 3 LEDs and two of 2 on a car's 12 V, each from its window.
        for (const char* text : {"+", "−", "330 Ω", "430 Ω", "1 W", "18,2 mA",
                                 "Alimentation : 12 V (de 11,5 à 14,4 V)", "Seuil d'une LED : 2 V"})
            QVERIFY2(drawn.find(QString::fromUtf8(text)) != nullptr, text);
        // The array of the window's first look fits without scrolling.
        s.get<QRadioButton>("ChoixBranches").click();
        QCoreApplication::processEvents();
        auto& scroll = s.get<QScrollArea>("DefilementSchema");
        QVERIFY(!scroll.verticalScrollBar()->isVisible());
        QVERIFY(!scroll.horizontalScrollBar()->isVisible());
    }

    // 100 000 strings: the first two, the ellipsis, the count, and the rails
    // drawn on to it.
    void railsReachTheCount()
    {
        Session s;
        s.type("EditSerie", QStringLiteral("1"));
        s.type("EditBranches", QStringLiteral("100000"));
        QCOMPARE(s.schema().coupures.size(), std::size_t{1});
        QCOMPARE(enQt(s.schema().coupures[0].marque), QStringLiteral("100") + Fine + QStringLiteral("000 branches de 1 LED"));
        auto& view = s.get<dessins::VueSchema>("Schema");
        Recorder drawn(view.size());
        view.render(&drawn);
        const Recorder::Text* mark = drawn.find(enQt(s.schema().coupures[0].marque));
        QVERIFY(mark != nullptr);
        // The rails: the horizontal strokes at the top and at the bottom.
        qreal top = 1e9, bottom = -1e9;
        for (const Recorder::Line& l : drawn.lines)
            if (l.points.size() == 2 && std::abs(l.points[0].y() - l.points[1].y()) < 0.01) {
                top = std::min(top, l.points[0].y());
                bottom = std::max(bottom, l.points[0].y());
            }
        for (const qreal rail : {top, bottom}) {
            qreal end = -1;
            for (const Recorder::Line& l : drawn.lines)
                if (l.points.size() == 2 && std::abs(l.points[0].y() - rail) < 0.01 &&
                    std::abs(l.points[1].y() - rail) < 0.01)
                    end = std::max({end, l.points[0].x(), l.points[1].x()});
            QVERIFY2(end >= mark->box.right(), qPrintable(QStringLiteral("rail ends at %1, the count at %2")
                                                              .arg(end).arg(mark->box.right())));
        }
    }

    // Each row cut short says what it counts, under a bracket that holds
    // its own strings and ellipsis only: with two kinds of string both cut
    // short, each count under its own kind.
    void theCountSaysWhatItCounts()
    {
        // 137 strings of 7 and 6 of 6 on 24 V.
        const Fields two{{Champ::Led, "rouge"}, {Champ::Alimentation, "secteur-24v"}, {Champ::Total, "995"}};
        const ohmira::ResultatMontage r = evaluate(two);
        QCOMPARE(r.branches.size(), std::size_t{2});
        QVERIFY(r.branches[0].nombre > 4 && r.branches[1].nombre > 4);
        const ohmira::SchemaMontage schema = ohmira::schemaMontage(r, ohmira::texte::lignes(r, ","), ",");
        QCOMPARE(schema.colonnes.size(), std::size_t{4});
        QCOMPARE(schema.coupures.size(), std::size_t{2});
        const auto count = [&](std::size_t kind) {
            return QString::fromStdString(ohmira::entierGroupe(r.branches[kind].nombre)) +
                   QStringLiteral(" branches de %1 LED").arg(r.branches[kind].leds);
        };
        const auto recorded = drawnAtItsSize(schema, QApplication::font());
        const Recorder& drawn = *recorded;
        // Each string's wire, from its LEDs' cathode bars.
        QList<qreal> wires;
        qreal railBottom = -1e9;
        for (const Recorder::Line& l : drawn.lines)
            if (l.points.size() == 2 && std::abs(l.points[0].y() - l.points[1].y()) < 0.01) {
                if (std::abs(std::abs(l.points[0].x() - l.points[1].x()) - 24) < 0.01) {
                    const qreal x = (l.points[0].x() + l.points[1].x()) / 2;
                    if (!std::any_of(wires.begin(), wires.end(), [&](qreal w) { return std::abs(w - x) < 1; }))
                        wires << x;
                } else {
                    railBottom = std::max(railBottom, l.points[0].y());
                }
            }
        std::sort(wires.begin(), wires.end());
        QCOMPARE(wires.size(), 4);
        for (std::size_t kind = 0; kind < 2; ++kind) {
            QCOMPARE(enQt(schema.coupures[kind].marque), count(kind));
            const Recorder::Text* mark = drawn.find(count(kind));
            QVERIFY(mark != nullptr);
            QVERIFY(mark->box.top() > railBottom);
            // Under its own strings: right of the other kind's, left of the next.
            const qreal first = wires[qsizetype(2 * kind)], next = kind == 0 ? wires[2] : 1e9;
            QVERIFY2(mark->box.left() >= first - 12 && mark->box.right() <= next - 12,
                     qPrintable(QStringLiteral("%1 from %2 to %3, its strings from %4, the next at %5")
                                    .arg(mark->text).arg(mark->box.left()).arg(mark->box.right()).arg(first).arg(next)));
        }
    }

    // Every text and stroke of the schematic inside its own size, at the
    // window's font and not scaled, from one string to a row cut short, for
    // whole strings, strings cut short and a stock's three parts side by side.
    void schematicWithinItsSize()
    {
        const auto rouge = [](const char* tension, const char* serie, const char* branches) {
            return Fields{{Champ::Led, "rouge"}, {Champ::Tension, tension}, {Champ::LedsParBranche, serie},
                          {Champ::Branches, branches}};
        };
        const struct {
            const char* name;
            Fields fields;
            int columns;
        } cases[] = {
            {"1 string", rouge("5", "1", "1"), 1},
            {"2 strings", rouge("12", "4", "2"), 2},
            {"3 strings of 5", rouge("15", "5", "3"), 3},
            {"4 strings, car", {{Champ::Led, "rouge"}, {Champ::Alimentation, "voiture"}, {Champ::Total, "11"}}, 4},
            {"4 strings of 40", rouge("120", "40", "4"), 4},
            {"1000 strings of 12", rouge("36", "12", "1000"), 2},
            {"137 strings of 7 and 6 of 6",
             {{Champ::Led, "rouge"}, {Champ::Alimentation, "secteur-24v"}, {Champ::Total, "995"}},
             4},
            {"danger and no safe value",
             {{Champ::Led, "rouge"}, {Champ::Tension, "230"}, {Champ::CourantMax, "21"}, {Champ::CourantMin, "19"},
              {Champ::LedsParBranche, "1"},
              {Champ::Branches, "3"}},
             3},
            {"no resistor",
             {{Champ::Led, "rouge"}, {Champ::Tension, "5"}, {Champ::ResistanceSource, "180"},
              {Champ::LedsParBranche, "1"}, {Champ::Branches, "2"}},
             2},
        };
        for (const auto& [name, fields, columns] : cases) {
            qInfo("%s", name);
            // With OHMIRA_CAPTURES set to a folder, each is saved there, to be looked at.
            if (const QString folder = qEnvironmentVariable("OHMIRA_CAPTURES"); !folder.isEmpty()) {
                const ohmira::ResultatMontage r = evaluate(fields);
                QFile png(QDir(folder).filePath(QStringLiteral("schema-%1.png").arg(QString::fromUtf8(name).replace(QLatin1Char(' '), QLatin1Char('-')))));
                QVERIFY(png.open(QIODevice::WriteOnly));
                png.write(dessins::schemaPng(ohmira::schemaMontage(r, ohmira::texte::lignes(r, ","), ","), QApplication::font()));
            }
            checkWithinItsSize(fields, columns);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // A longer string is never drawn shorter: strings of 5 and 4 both whole,
    // a string cut short longer than any drawn whole, and the window's
    // schematic of 4 strings at its font, each text within the view.
    void stringsAsLongAsTheirCount()
    {
        const QFont font = QApplication::font();
        // The last LED's cathode bar in each column, from the top.
        const auto lastLed = [&](const Fields& fields) {
            const ohmira::ResultatMontage r = evaluate(fields);
            const ohmira::SchemaMontage schema = ohmira::schemaMontage(r, ohmira::texte::lignes(r, ","), ",");
            const auto recorded = drawnAtItsSize(schema, font);
            const Recorder& drawn = *recorded;
            QMap<int, qreal> bars;  // by the column's wire
            for (const Recorder::Line& l : drawn.lines)
                if (l.points.size() == 2 && std::abs(l.points[0].y() - l.points[1].y()) < 0.01 &&
                    std::abs(std::abs(l.points[0].x() - l.points[1].x()) - 24) < 0.01) {
                    const int x = qRound((l.points[0].x() + l.points[1].x()) / 2);
                    bars[x] = std::max(bars.value(x, 0), l.points[0].y());
                }
            std::vector<std::pair<int, qreal>> columns;
            for (std::size_t i = 0; i < schema.colonnes.size(); ++i)
                columns.emplace_back(schema.colonnes[i].leds, bars.values().at(qsizetype(i)));
            return columns;
        };
        // From one array to the next too: a string of 6 alone is drawn
        // longer than a string of 5 alone, and one of 40 longer still.
        std::vector<qreal> alone;
        for (const char* leds : {"5", "6", "40"}) {
            const auto columns = lastLed({{Champ::Led, "rouge"}, {Champ::Tension, "120"},
                                          {Champ::LedsParBranche, leds}, {Champ::Branches, "1"}});
            QCOMPARE(columns.size(), std::size_t{1});
            alone.push_back(columns[0].second);
        }
        QVERIFY2(alone[1] > alone[0], qPrintable(QStringLiteral("6 LED end at %1, 5 LED at %2").arg(alone[1]).arg(alone[0])));
        QVERIFY(alone[2] >= alone[1]);
        const Fields fiveAndFour{{Champ::Led, "rouge"}, {Champ::Tension, "15"}, {Champ::Total, "9"}};
        const Fields sixAndFive{{Champ::Led, "rouge"}, {Champ::Tension, "18"}, {Champ::Total, "11"}};
        for (const Fields& f : {fiveAndFour, sixAndFive}) {
            const auto columns = lastLed(f);
            QCOMPARE(columns.size(), std::size_t{2});
            QVERIFY2(columns[0].first > columns[1].first, "the longer strings first");
            QVERIFY2(columns[0].second > columns[1].second,
                     qPrintable(QStringLiteral("%1 LED end at %2, %3 LED at %4")
                                    .arg(columns[0].first).arg(columns[0].second)
                                    .arg(columns[1].first).arg(columns[1].second)));
        }

        const ScreenSize screen(1920, 1080);
        Session s;
        s.chooseId("ListeLed", QStringLiteral("rouge"));
        s.choose("ListeAlimentation", QStringLiteral("Voiture 12 V (11,5 à 14,4 V)"));
        s.get<QRadioButton>("ChoixTotal").click();
        s.type("EditTotal", QStringLiteral("11"));
        QCoreApplication::processEvents();
        QCOMPARE(s.schema().colonnes.size(), std::size_t{4});
        auto& view = s.get<dessins::VueSchema>("Schema");
        // Never narrower than its own size: the area scrolls.
        QTRY_VERIFY(view.width() >= view.minimumSizeHint().width());
        Recorder drawn(view.size());
        view.render(&drawn);
        for (const Recorder::Text& t : drawn.texts) {
            QVERIFY2(QRectF(view.rect()).contains(t.box), qPrintable(t.text));
            QVERIFY2(t.pixels > QFontMetricsF(view.font()).height() - 0.5, qPrintable(t.text));
        }
        const QString last = enQt(s.schema().colonnes.back().courant);
        QCOMPARE(std::count_if(drawn.texts.begin(), drawn.texts.end(),
                               [&](const Recorder::Text& t) { return t.text == last; }),
                 std::ptrdiff_t{1});
    }

    // The marks: a supply above 60 V by the supply, a value that is not safe
    // on its resistor, both in red in the picture exported and said in the
    // schematic's words; a string that needs no resistor a plain wire.
    void schematicMarks()
    {
        const QFont font = QApplication::font();
        // The strong red pixels of the PNG exported: the marks', and the red LEDs'.
        const auto reds = [&](const ohmira::SchemaMontage& schema) {
            const QImage png = QImage::fromData(dessins::schemaPng(schema, font), "PNG");
            int n = 0;
            for (int y = 0; y < png.height(); ++y)
                for (int x = 0; x < png.width(); ++x) {
                    const QColor c = png.pixelColor(x, y);
                    n += c.red() > 150 && c.green() < 40 && c.blue() < 40;
                }
            return n;
        };

        // 230 V: dangerous, and between 19 and 21 mA no safe value for one LED.
        const ohmira::ResultatMontage danger = evaluate({{Champ::Led, "rouge"}, {Champ::Tension, "230"},
                                                          {Champ::CourantMax, "21"}, {Champ::CourantMin, "19"},
                                                          {Champ::LedsParBranche, "1"}, {Champ::Branches, "2"}});
        const ohmira::SchemaMontage schema = ohmira::schemaMontage(danger, ohmira::texte::lignes(danger, ","), ",");
        QCOMPARE(enQt(schema.danger), QStringLiteral("Danger : plus de 60 V"));
        QCOMPARE(enQt(schema.colonnes[0].alerte), QStringLiteral("aucune valeur sûre"));
        QVERIFY2(enQt(schema.description).endsWith(QStringLiteral(", aucune valeur sûre), sur 230 V. Danger : plus de 60 V")),
                 qPrintable(enQt(schema.description)));
        const auto drawn = drawnAtItsSize(schema, font);
        const Recorder::Text* said = drawn->find(enQt(schema.danger));
        const Recorder::Text* supply = drawn->find(QStringLiteral("Alimentation : 230 V"));
        QVERIFY(said != nullptr && supply != nullptr);
        QVERIFY(said->box.top() >= supply->box.bottom() - 1 && said->box.top() < supply->box.bottom() + supply->box.height());
        QCOMPARE(std::count_if(drawn->texts.begin(), drawn->texts.end(),
                               [&](const Recorder::Text& t) { return t.text == enQt(schema.colonnes[0].alerte); }),
                 std::ptrdiff_t{2});
        ohmira::SchemaMontage plain = schema;
        plain.danger.clear();
        for (ohmira::ColonneSchema& c : plain.colonnes)
            c.alerte.clear();
        ohmira::SchemaMontage noDanger = schema;
        noDanger.danger.clear();
        ohmira::SchemaMontage noAlert = schema;
        for (ohmira::ColonneSchema& c : noAlert.colonnes)
            c.alerte.clear();
        const int base = reds(plain);
        QVERIFY2(reds(noDanger) > base + 200, "the resistors marked in red");
        QVERIFY2(reds(noAlert) > base + 200, "the danger marked in red");
        const QByteArray svg = dessins::schemaSvg(schema, font);
        QVERIFY(svg.contains(QByteArray::fromStdString(schema.danger)));
        QVERIFY(svg.contains(QByteArray::fromStdString(schema.colonnes[0].alerte)));

        // The source's own 180 Ω limits the current: a plain wire, no rating.
        const ohmira::ResultatMontage none = evaluate({{Champ::Led, "rouge"}, {Champ::Tension, "5"},
                                                        {Champ::ResistanceSource, "180"}, {Champ::LedsParBranche, "1"},
                                                        {Champ::Branches, "1"}});
        const ohmira::SchemaMontage wire = ohmira::schemaMontage(none, ohmira::texte::lignes(none, ","), ",");
        QCOMPARE(enQt(wire.colonnes[0].sansResistance), QStringLiteral("sans résistance"));
        QVERIFY(wire.colonnes[0].corps.empty());
        const auto wired = drawnAtItsSize(wire, font);
        QVERIFY(wired->find(QStringLiteral("sans résistance")) != nullptr);
        QVERIFY(wired->rects.empty());
        for (const Recorder::Text& t : wired->texts)
            QVERIFY2(!t.text.contains(QStringLiteral("W")) && !t.text.contains(QStringLiteral("aucune")), qPrintable(t.text));
        QCOMPARE(enQt(wire.description), QStringLiteral("1 branche de 1 LED, sans résistance (la résistance interne de la "
                                                  "source limite le courant), sur 5 V"));
    }

    // From the stock 150, 680 1 W, 1k, one LED of 2 V at 20 mA: each part its
    // own body with its value and its own rating (the part taken from the
    // drawer), wired as it is, in each string; two parts and three, each
    // arrangement.
    void schematicOfMyResistors_data()
    {
        QTest::addColumn<QString>("tension");
        QTest::addColumn<int>("pieces");
        QTest::addColumn<int>("arrangement");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("ratings");
        const QString k = QStringLiteral("1") + Fine + QStringLiteral("000 Ω");
        QTest::newRow("680 + 150 in series") << QStringLiteral("18,4") << 2 << int(ohmira::Arrangement::Serie)
                                             << QStringList{QStringLiteral("680 Ω"), QStringLiteral("150 Ω")}
                                             << QStringList{QStringLiteral("1 W"), QStringLiteral("1/4 W")};
        QTest::newRow("1k ∥ 1k") << QStringLiteral("11,2") << 2 << int(ohmira::Arrangement::Parallele)
                                 << QStringList{k, k} << QStringList{QStringLiteral("1/4 W"), QStringLiteral("1/4 W")};
        QTest::newRow("150 + (1k ∥ 1k)") << QStringLiteral("15") << 3 << int(ohmira::Arrangement::SerieParallele)
                                         << QStringList{QStringLiteral("150 Ω"), k, k}
                                         << QStringList{QStringLiteral("1/4 W"), QStringLiteral("1/4 W"), QStringLiteral("1/4 W")};
        QTest::newRow("680 ∥ (1k + 150)") << QStringLiteral("10,54") << 3 << int(ohmira::Arrangement::ParalleleSerie)
                                          << QStringList{QStringLiteral("680 Ω"), k, QStringLiteral("150 Ω")}
                                          << QStringList{QStringLiteral("1 W"), QStringLiteral("1/4 W"), QStringLiteral("1/4 W")};
    }

    void schematicOfMyResistors()
    {
        QFETCH(QString, tension);
        QFETCH(int, pieces);
        QFETCH(int, arrangement);
        QFETCH(QStringList, values);
        QFETCH(QStringList, ratings);
        const ohmira::LectureStock stock = ohmira::lireStock("150\n680 1 W\n1k\n", ",");
        ohmira::DemandeMontage d = request({{Champ::Seuil, "2"}, {Champ::LedsParBranche, "1"}, {Champ::Branches, "2"}});
        d[Champ::Tension] = tension.toStdString();
        d.stock = std::make_shared<const ohmira::StockPrepare>(stock.stock);
        d.piecesStock = pieces;
        const ohmira::Evaluation e = ohmira::evaluerMontage(d);
        QVERIFY(e.resultat);
        const ohmira::ResultatMontage& r = *e.resultat;
        const ohmira::SchemaMontage schema = ohmira::schemaMontage(r, ohmira::texte::lignes(r, ","), ",");
        QCOMPARE(schema.colonnes.size(), std::size_t{2});
        QCOMPARE(int(schema.colonnes[0].arrangement), arrangement);
        QStringList gotValues, gotRatings;
        for (const ohmira::CorpsSchema& c : schema.colonnes[0].corps) {
            gotValues << enQt(c.valeur);
            gotRatings << enQt(c.calibre);
        }
        QCOMPARE(gotValues, values);
        QCOMPARE(gotRatings, ratings);

        const auto recorded = drawnAtItsSize(schema, QApplication::font());
        const Recorder& drawn = *recorded;
        // A body for each part of each string, each with its value beside it.
        QCOMPARE(drawn.rects.size(), std::size_t(2 * values.size()));
        for (const QString& v : values)
            QCOMPARE(std::count_if(drawn.texts.begin(), drawn.texts.end(),
                                   [&](const Recorder::Text& t) { return t.text == v; }),
                     std::ptrdiff_t(2 * values.count(v)));
        QVERIFY(drawn.find(enQt(ohmira::texte::lignes(r, ",").branches[0].valeur)) == nullptr);
        // In series one above the other, in parallel side by side.
        const auto above = [](const QRectF& a, const QRectF& b) {
            return std::abs(a.center().x() - b.center().x()) < 0.01 && b.top() > a.bottom();
        };
        const auto beside = [](const QRectF& a, const QRectF& b) {
            return std::abs(a.top() - b.top()) < 0.01 && b.left() > a.right() + 20;
        };
        const std::vector<QRectF>& r3 = drawn.rects;
        switch (ohmira::Arrangement(arrangement)) {
        case ohmira::Arrangement::Serie:
            QVERIFY(above(r3[0], r3[1]));
            break;
        case ohmira::Arrangement::Parallele:
            QVERIFY(beside(r3[0], r3[1]));
            break;
        case ohmira::Arrangement::SerieParallele:  // A, then B beside C under it
            QVERIFY(above(r3[0], r3[1]) && beside(r3[1], r3[2]));
            break;
        case ohmira::Arrangement::ParalleleSerie:  // A beside B, C under B
            QVERIFY(beside(r3[0], r3[1]) && above(r3[1], r3[2]));
            break;
        case ohmira::Arrangement::Seule:
            QFAIL("one part");
        }
        // The second string's parts clear of the first's texts.
        const qsizetype n = values.size();
        for (qsizetype i = 0; i < n; ++i)
            for (const Recorder::Text& t : drawn.texts)
                QVERIFY(!t.box.intersects(r3[std::size_t(n + i)]));
    }

    // The legend whole under the plot at every width, in one column or two:
    // the room kept for it is the room it is drawn in, at the graph's least
    // size as at the size the window opens at on either screen.
    void graphLegendWhole()
    {
        const ScreenSize screen(1920, 1080);
        Session s;
        s.chooseId("ListeLed", QStringLiteral("rouge"));
        s.chooseId("ListeAlimentation", QStringLiteral("voiture"));
        s.type("EditCourantMax", QStringLiteral("30"));
        s.type("EditSerie", QStringLiteral("4"));
        s.type("EditBranches", QStringLiteral("1"));
        auto& view = s.get<dessins::VueCourbe>("Courbe");
        const ohmira::GraphiqueMontage& c = view.courbe();
        const QFont font = view.font();
        const QSizeF least = graphLeast(c, font);
        const QStringList legend{QStringLiteral("seuil typique des LED"), QStringLiteral("courant choisi : 20 mA"),
                                 QStringLiteral("courant maximal : 30 mA"), QStringLiteral("tension nominale : 12 V")};
        const auto whole = [&](QSize size) {
            Recorder drawn(size);
            QPainter p(&drawn);
            p.setFont(font);
            drawGraph(p, QRectF(QPointF(), QSizeF(size)), c);
            p.end();
            for (const QString& text : legend) {
                const Recorder::Text* t = drawn.find(text);
                if (t == nullptr || !QRectF(QPointF(), QSizeF(size)).adjusted(-0.5, -0.5, 0.5, 0.5).contains(t->box))
                    return QStringLiteral("« %1 » cut at %2 x %3").arg(text).arg(size.width()).arg(size.height());
            }
            return QString();
        };
        for (int width = int(std::ceil(least.width())); width < int(least.width()) + 500; ++width) {
            // As tall as the least size is at this width: the legend's
            // columns follow the width.
            const int height = int(std::ceil(graphLeast(c, font).height()));
            const QString why = whole(QSize(width, std::max(height, int(std::ceil(least.height())))));
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
        s.get<QTabWidget>("Dessins").setCurrentIndex(1);
        QCoreApplication::processEvents();
        const QString why = whole(view.size());
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // The graph of the current: fed from the result, its lines where the
    // current is, its ticks with the user's separator and the units,
    // described to screen readers by the window, exported as the schematic is.
    void currentGraph()
    {
        Session s;
        s.chooseId("ListeLed", QStringLiteral("rouge"));
        s.choose("ListeAlimentation", QStringLiteral("Voiture 12 V (11,5 à 14,4 V)"));
        s.type("EditSerie", QStringLiteral("5"));
        s.type("EditBranches", QStringLiteral("1"));
        auto& view = s.get<dessins::VueCourbe>("Courbe");
        const ohmira::GraphiqueMontage& c = view.courbe();
        // 5 LEDs never lit for sure at 11,5 V: no safe value, the smallest
        // that never passes 30 mA is bought.
        QCOMPARE(c.resistance, 200.0);
        QCOMPARE(c.tolerance, 0.05);
        QCOMPARE(c.seuils, (std::array<double, 3>{9.0, 10.0, 12.5}));
        QCOMPARE(c.courantChoisi, 0.02);
        QCOMPARE(c.courantMax, std::optional<double>(0.03));
        QCOMPARE(c.tensionNominale, 12.0);
        QCOMPARE(c.plage, (std::optional<std::pair<double, double>>(std::pair(11.5, 14.4))));
        QCOMPARE(c.tensionMin, 11.5);
        QCOMPARE(c.tensionMax, 14.4);
        QCOMPARE(enQt(c.titre), QStringLiteral("Courant dans une LED de la branche de 5 LED selon la tension"));
        QCOMPARE(view.accessibleName(), QStringLiteral("Graphique du courant dans une LED"));
        QCOMPARE(view.accessibleDescription(), enQt(c.description));
        QVERIFY2(enQt(c.description).startsWith(QStringLiteral("De 14,4 à 11,5 V, le courant dans une LED (branche de 5 LED, "
                                                         "200 Ω) passe de 22 à 7,5 mA au seuil typique")),
                 qPrintable(enQt(c.description)));
        QCOMPARE(QAccessible::queryAccessibleInterface(&view)->role(), QAccessible::Graphic);

        s.get<QTabWidget>("Dessins").setCurrentIndex(1);
        QCoreApplication::processEvents();
        Recorder drawn(view.size());
        view.render(&drawn);
        const Frame r = frameOf(c, QRectF(view.rect()), view.font());
        // Each threshold's line across the plot, low, typical (solid) and
        // high, on I = max(0, (V - k Vf) / R): the high one bends where
        // the LEDs light, at 12,5 V.
        std::size_t checked = 0;
        for (const Recorder::Line& l : drawn.lines) {
            if (l.pen.color() != QColor(0x1f, 0x4e, 0xa8) || std::abs(l.points.first().x() - r.zone.left()) > 0.5 ||
                std::abs(l.points.last().x() - r.zone.right()) > 0.5)
                continue;
            QVERIFY(checked < 3);
            QCOMPARE(l.pen.style() == Qt::SolidLine, checked == 1);
            QCOMPARE(l.points.size(), checked == 2 ? 3 : 2);
            for (const QPointF& at : l.points) {
                const double v = r.vMin + (at.x() - r.zone.left()) / r.zone.width() * (r.vMax - r.vMin);
                const double i = (r.zone.bottom() - at.y()) / r.zone.height() * r.iMax;
                const double pixel = r.iMax / r.zone.height();
                QVERIFY2(std::abs(ohmira::courantDroit(v, c.seuils[checked], c.resistance) - i) < pixel,
                         qPrintable(QStringLiteral("line %1 at %2 V: %3 A").arg(checked).arg(v).arg(i)));
            }
            ++checked;
        }
        QCOMPARE(checked, std::size_t{3});
        for (const char* text : {"Tension de l'alimentation (V)", "Courant dans une LED (mA)", "courant choisi : 20 mA",
                                 "courant maximal : 30 mA", "tension nominale : 12 V", "éteintes selon leur seuil"})
            QVERIFY2(drawn.find(QString::fromUtf8(text)) != nullptr, text);
        // The legend names only what is drawn: the range is the whole span,
        // and no LED is dark for sure above 11,5 V.
        for (const char* text : {"plage : 11,5 à 14,4 V", "LED éteintes"})
            QVERIFY2(drawn.find(QString::fromUtf8(text)) == nullptr, text);

        QTemporaryDir dir;
        const QString svgPath = dir.filePath(QStringLiteral("courbe.svg"));
        QVERIFY(s.montage.exportGraph(svgPath));
        QFile svg(svgPath);
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&svg);
        QString description;
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("desc"))
                description = xml.readElementText();
        QCOMPARE(description, enQt(c.description));
    }

    // The graph's data against the calculation's exact figures, at both
    // ends of its span: for each end of the LEDs' threshold, and with the
    // resistor at each end of its tolerance, the current the graph draws is
    // the model's; its span is the model's; its description the
    // formatter's.
    void graphMatchesTheModel_data()
    {
        QTest::addColumn<QString>("led");
        QTest::addColumn<QString>("supply");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<bool>("total");
        QTest::newRow("Li-ion, une LED blanche")
            << QStringLiteral("blanc") << QStringLiteral("li-ion") << QStringList{"Serie=1", "Branches=1"} << false;
        QTest::newRow("voiture, 11 LED rouges")
            << QStringLiteral("rouge") << QStringLiteral("voiture") << QStringList{"Total=11"} << true;
        QTest::newRow("12 V sans plage, 3 LED vertes")
            << QStringLiteral("vert") << QString() << QStringList{"Tension=12", "Serie=3", "Branches=2"} << false;
        // Behind a source's resistance: a microcontroller's pin (40 Ω), and
        // two kinds of string sharing 10 Ω, whose curves bend in the span.
        QTest::newRow("broche ATmega328P, une LED rouge")
            << QStringLiteral("rouge") << QStringLiteral("atmega328p") << QStringList{"Serie=1", "Branches=1"} << false;
        QTest::newRow("broche ATmega328P, 3 branches d'une LED rouge")
            << QStringLiteral("rouge") << QStringLiteral("atmega328p") << QStringList{"Serie=1", "Branches=3"} << false;
        QTest::newRow("12 V derrière 10 Ω, 7 LED rouges")
            << QStringLiteral("rouge") << QString() << QStringList{"Tension=12", "ResistanceSource=10", "Total=7"} << true;
    }

    void graphMatchesTheModel()
    {
        QFETCH(QString, led);
        QFETCH(QString, supply);
        QFETCH(QStringList, typed);
        QFETCH(bool, total);
        Session s;
        s.chooseId("ListeLed", led);
        if (!supply.isEmpty())
            s.chooseId("ListeAlimentation", supply);
        s.layout(total);
        for (const QString& t : typed)
            s.type(QStringLiteral("Edit") + t.section(QLatin1Char('='), 0, 0), t.section(QLatin1Char('='), 1));
        QVERIFY(s.fresh());
        const ohmira::ResultatMontage& r = *s.montage.result();
        const ohmira::DonneesMontage& d = r.donnees;
        const ohmira::Branche& b = r.branches[0];
        const ohmira::GraphiqueMontage& c = s.courbe();
        const ohmira::Etendue e = ohmira::etendueCourbe(r);
        using ohmira::versDouble;
        QCOMPARE(c.tensionMin, versDouble(e.bas));
        QCOMPARE(c.tensionMax, versDouble(e.haut));
        QCOMPARE(c.plage.has_value(), d.plage);
        QCOMPARE(c.tensionNominale, versDouble(d.tension));
        QCOMPARE(c.resistance, versDouble(b.achetee().ohms));
        QCOMPARE(c.tolerance, versDouble(d.tolerance));
        QCOMPARE(c.courantChoisi, versDouble(d.courant));
        QCOMPARE(c.courantMax, d.courantMax ? std::optional(versDouble(*d.courantMax)) : std::nullopt);
        const std::array<ohmira::Rationnel, 3> seuils{d.seuilMin, d.seuil, d.seuilMax};
        const ohmira::Rationnel& ohms = b.achetee().ohms;
        const std::array<ohmira::Rationnel, 3> resistances{ohms * (1 - d.tolerance), ohms, ohms * (1 + d.tolerance)};
        const std::array<double, 3> drawn{c.resistance * (1 - c.tolerance), c.resistance, c.resistance * (1 + c.tolerance)};
        int lit = 0;
        // On a stiff supply, the straight lines of the data.
        for (const ohmira::Rationnel& v : {e.bas, e.haut})
            for (std::size_t k = 0; k < 3 && d.resistanceSource.sign() == 0; ++k)
                for (std::size_t t = 0; t < 3; ++t) {
                    const double model = versDouble(ohmira::courantLed(b, resistances[t], v, seuils[k]));
                    const double graph = ohmira::courantDroit(versDouble(v), c.seuils[k], drawn[t]);
                    QVERIFY2(std::abs(graph - model) <= 1e-12 * std::max(1.0, model),
                             qPrintable(QStringLiteral("%1 V, seuil %2, résistance %3: %4 A drawn, %5 A computed")
                                            .arg(versDouble(v)).arg(k).arg(t).arg(graph, 0, 'g', 17).arg(model, 0, 'g', 17)));
                    lit += model > 0;
                }
        // The curves drawn, with or without a source's resistance: the
        // core's, point for point; at the span's ends (a range) the worst
        // cases, and at the nominal voltage the current of the value bought.
        const ohmira::TracesCourbe traces = ohmira::tracesCourbe(r, 0);
        const auto proche = [](double graph, const ohmira::Rationnel& exact) {
            const double model = versDouble(exact);
            return std::abs(graph - model) <= 1e-9 * std::max(std::abs(model), 1e-12);
        };
        for (std::size_t k = 0; k < 3; ++k)
            for (std::size_t t = 0; t < 3; ++t) {
                const ohmira::GraphiqueMontage::Trace& trace = c.traces[k][t];
                QCOMPARE(std::size_t(trace.size()), traces[k][t].size());
                for (std::size_t i = 0; i < traces[k][t].size(); ++i) {
                    QVERIFY(proche(trace[i].x, traces[k][t][i].tension));
                    QVERIFY(proche(trace[i].y, traces[k][t][i].courant));
                    lit += trace[i].y > 0;
                }
            }
        QVERIFY(lit > 0);
        QVERIFY(proche(ohmira::courantTrace(c.traces[1][1], versDouble(d.tension)), b.achetee().courantLed));
        if (d.plage) {
            QVERIFY(proche(c.traces[0][0].back().y, b.pires.courantMax));
            QVERIFY(proche(c.traces[2][2].front().y, b.pires.courantMin));
        }
        QCOMPARE(c.fenetre, std::optional(std::pair(versDouble(d.courantBas), versDouble(d.courantHaut))));
        QCOMPARE(enQt(c.description), enQt(ohmira::texte::descriptionCourbe(r, 0, ",")));
        QCOMPARE(s.get<dessins::VueCourbe>("Courbe").accessibleDescription(), enQt(c.description));
    }

    // The design's window of currents, from the floor to the maximum, shaded
    // green across the plot under the voltages' own shades' legend: a spot
    // inside it clear of every line is green, one above it is not.
    void graphShadesTheWindow()
    {
        Session s;
        s.chooseId("ListeLed", QStringLiteral("rouge"));
        s.chooseId("ListeAlimentation", QStringLiteral("voiture"));
        s.layout(true);
        s.type("EditTotal", QStringLiteral("11"));
        QVERIFY(s.fresh());
        const ohmira::GraphiqueMontage& c = s.courbe();
        QCOMPARE(c.fenetre, (std::optional<std::pair<double, double>>(std::pair(0.01, 0.03))));
        const QRectF cadre(0, 0, 720, 450);
        Recorder recorded(cadre.size().toSize());
        {
            QPainter p(&recorded);
            p.setFont(QApplication::font());
            drawGraph(p, cadre, c);
        }
        QVERIFY(recorded.find(QStringLiteral("fenêtre : 10 à 30 mA")) != nullptr);
        QImage image(cadre.size().toSize(), QImage::Format_RGB32);
        {
            QPainter p(&image);
            p.setFont(QApplication::font());
            drawGraph(p, cadre, c);
        }
        const Frame r = frameOf(c, cadre, QApplication::font());
        // A spot at x, between two currents, 4 pixels at least from every
        // curve, band, grid line, level and the nominal voltage's line.
        const auto clair = [&](double x, double de, double a) -> std::optional<QPoint> {
            const double v = r.vMin + (x - r.zone.left()) / r.zone.width() * (r.vMax - r.vMin);
            std::vector<double> verticales{c.tensionNominale};
            verticales.insert(verticales.end(), r.graduationsV.begin(), r.graduationsV.end());
            for (const double l : verticales)
                if (std::abs(r.point(l, 0).x() - x) < 4)
                    return std::nullopt;
            std::vector<double> pris{c.courantChoisi, c.courantMax.value_or(0), c.fenetre->first, c.fenetre->second};
            pris.insert(pris.end(), r.graduationsI.begin(), r.graduationsI.end());
            double bas = 1e9, haut = -1e9;
            for (const auto& parSeuil : c.traces)
                for (const auto& trace : parSeuil)
                    for (const double dx : {-6.0, 0.0, 6.0}) {
                        const double i = ohmira::courantTrace(trace, v + dx / r.zone.width() * (r.vMax - r.vMin));
                        bas = std::min(bas, i);
                        haut = std::max(haut, i);
                    }
            const double pixel = r.iMax / r.zone.height();
            for (double i = de + 4 * pixel; i < a - 4 * pixel; i += pixel) {
                const bool loin = std::all_of(pris.begin(), pris.end(), [&](double l) { return std::abs(l - i) > 4 * pixel; }) &&
                                  (i < bas - 4 * pixel || i > haut + 4 * pixel);
                if (loin)
                    return r.point(v, i).toPoint();
            }
            return std::nullopt;
        };
        const auto vert = [&](QPoint at) {
            const QColor px = image.pixelColor(at);
            return px.green() > px.red() + 8 && px.green() > px.blue() + 8;
        };
        int dedans = 0, dehors = 0;
        for (double x = r.zone.left() + 8; x < r.zone.right() - 8; x += r.zone.width() / 12) {
            if (const auto at = clair(x, c.fenetre->first, c.fenetre->second)) {
                QVERIFY2(vert(*at), qPrintable(QStringLiteral("%1, %2").arg(at->x()).arg(at->y())));
                ++dedans;
            }
            if (const auto at = clair(x, c.fenetre->second, r.iMax)) {
                QVERIFY2(!vert(*at), qPrintable(QStringLiteral("%1, %2").arg(at->x()).arg(at->y())));
                ++dehors;
            }
        }
        QVERIFY(dedans >= 3);
        QVERIFY(dehors >= 3);
    }

    // The ticks' numbers with the separator given, the steps round.
    void graphTicks_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("other");
        QTest::newRow("virgule") << QStringLiteral(",") << QStringLiteral(".");
        QTest::newRow("point") << QStringLiteral(".") << QStringLiteral(",");
    }

    void graphTicks()
    {
        QFETCH(QString, separator);
        QFETCH(QString, other);
        ohmira::GraphiqueMontage c;
        c.tensionMin = 1.8;
        c.tensionMax = 3.4;
        c.tensionNominale = 3;
        c.seuils = {1.9, 2.0, 2.1};
        c.resistance = 47;
        c.tolerance = 0.1;
        c.courantChoisi = 0.02;
        c.separateur = separator.toStdString();
        Recorder drawn(QSize(600, 400));
        QPainter p(&drawn);
        p.setFont(QApplication::font());
        drawGraph(p, QRectF(0, 0, 600, 400), c);
        p.end();
        const Frame r = frameOf(c, QRectF(0, 0, 600, 400), QApplication::font());
        QVERIFY(r.graduationsV.size() >= 4);
        // Round steps: 1, 2 or 5 times a power of ten.
        const double mantissa = r.pasV / std::pow(10.0, std::floor(std::log10(r.pasV)));
        QVERIFY(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 || std::abs(mantissa - 5) < 1e-9);
        bool decimals = false;
        for (const double v : r.graduationsV) {
            const QString label = enQt(ohmira::graduation(v, r.pasV, separator.toStdString()));
            const Recorder::Text* t = drawn.find(label);
            QVERIFY2(t != nullptr, qPrintable(label));
            QVERIFY(std::abs(t->box.center().x() - r.point(v, 0).x()) < 1);
            QVERIFY(!label.contains(other));
            decimals = decimals || label.contains(separator);
        }
        QVERIFY(decimals);
        QCOMPARE(enQt(ohmira::graduation(2.5, 0.5, separator.toStdString())), QStringLiteral("2") + separator + QLatin1Char('5'));
        QCOMPARE(enQt(ohmira::graduation(20, 5, separator.toStdString())), QStringLiteral("20"));
        QCOMPARE(enQt(ohmira::graduation(-0.0000001, 0.5, separator.toStdString())), QStringLiteral("0") + separator + QLatin1Char('0'));
    }

    // "Copier les résultats": what was asked, then the results, as the
    // calculation's formatter writes them, then the drawings in words; the
    // user's decimal comma throughout.
    void copyResults()
    {
        Session s;
        s.chooseId("ListeLed", QStringLiteral("rouge"));
        s.type("EditTension", QStringLiteral("12"));
        s.type("EditSerie", QStringLiteral("3"));
        s.type("EditBranches", QStringLiteral("2"));
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(&s.get<QPushButton>("BoutonCopier"), Qt::LeftButton);
        const QString copied = QGuiApplication::clipboard()->text();
        QCOMPARE(copied, s.montage.resultsText());
        const QStringList lines = copied.split(QLatin1Char('\n'));
        QCOMPARE(lines.mid(0, 5),
                 (QStringList{QStringLiteral("À acheter : 2 résistances de 300 Ω 1/2 W, 6 LED rouges."),
                              QStringLiteral("LED : Rouge (630 nm), seuil typique 2 V (de 1,8 à 2,5 V, écart par défaut "
                                             "de la sorte de LED), courant 20 mA, maximum 30 mA."),
                              QStringLiteral("Alimentation : 12 V en continu."),
                              QStringLiteral("Disposition : 2 branches de 3 LED."),
                              QStringLiteral("Résistances : série E24 (5 %).")}));
        for (const char* line : {"Il vous faut une résistance de : 300 Ω", "Soit en normalisé : 300 Ω",
                                 "Montage : 2 branches de 3 LED en série, chacune avec sa résistance"})
            QVERIFY2(lines.contains(QString::fromUtf8(line)), line);
        QVERIFY(std::any_of(lines.begin(), lines.end(), [](const QString& l) {
            return l.startsWith(QStringLiteral("Ensemble : 6 LED en 2 branches, courant total 40 mA, "));
        }));
        // Every sentence starts with its capital.
        for (const QString& l : lines)
            QVERIFY2(l.isEmpty() || !l.at(0).isLower(), qPrintable(l));
        // The inputs, then the results, then the drawings.
        const QStringList model = [&] {
            QStringList all;
            for (const std::string& l : ohmira::texte::lignesMontage(*s.montage.result(), ","))
                all << enQt(l);
            return all;
        }();
        QCOMPARE(lines.mid(0, model.size()), model);
        QCOMPARE(lines.mid(model.size()),
                 (QStringList{QString(), QStringLiteral("Schéma : ") + enQt(s.schema().description) + QLatin1Char('.'),
                              QStringLiteral("Graphique : ") + enQt(s.courbe().description), QString()}));
        QCOMPARE(enQt(s.schema().description), QStringLiteral("2 branches de 3 LED, chacune avec sa résistance (300 Ω, "
                                                        "1/2 W), sur 12 V"));

        // With a supply and the total: the supply named, the proposed layout.
        s.choose("ListeAlimentation", QStringLiteral("Voiture 12 V (11,5 à 14,4 V)"));
        s.layout(true);
        s.type("EditTotal", QStringLiteral("11"));
        QTest::mouseClick(&s.get<QPushButton>("BoutonCopier"), Qt::LeftButton);
        const QStringList car = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        QCOMPARE(car.value(0), QStringLiteral("À acheter : 3 résistances de 330 Ω 1 W, 1 de 430 Ω 1 W, 11 LED rouges."));
        QCOMPARE(car.value(2), QStringLiteral("Alimentation : 12 V en continu, de 11,5 à 14,4 V (Voiture)."));
        QCOMPARE(car.value(3), QStringLiteral("Disposition : 11 LED en tout, en branches proposées."));
        QCOMPARE(car.value(5), QStringLiteral("Disposition proposée : 3 branches de 3 LED et 1 branche de 2 LED."));
        QVERIFY(car.contains(QStringLiteral("Fenêtre : de 316 à 381 Ω pour rester entre 10 et 30 mA ; avec 330 Ω, le "
                                            "courant reste entre 11,5 et 28,7 mA de 11,5 à 14,4 V.")));
    }

    // A copy says so under the buttons, and to a screen reader, at each
    // copy; the line goes when the results change, and takes its room
    // whether shown or not.
    void copySaysItWorked()
    {
        Session s;
        Listener listener;
        QLabel& said = s.get<QLabel>("Confirmation");
        QVERIFY(!said.isVisible());
        const int height = s.get<QPushButton>("BoutonCopier").parentWidget()->sizeHint().height();
        for (int copy = 0; copy < 2; ++copy) {
            listener.clear();
            QTest::mouseClick(&s.get<QPushButton>("BoutonCopier"), Qt::LeftButton);
            QCOMPARE(QGuiApplication::clipboard()->text(), s.montage.resultsText());
            QVERIFY(said.isVisible());
            QCOMPARE(said.text(), QStringLiteral("Résultats copiés dans le presse-papiers."));
            QCOMPARE(listener.alerts(), QStringList{QStringLiteral("Confirmation")});
        }
        QCOMPARE(s.get<QPushButton>("BoutonCopier").parentWidget()->sizeHint().height(), height);
        s.type("EditTension", QStringLiteral("9"));
        QVERIFY(!said.isVisible());
        // Nothing copied, nothing said.
        s.type("EditTension", QStringLiteral("x"));
        QTest::mouseClick(&s.get<QPushButton>("BoutonCopier"), Qt::LeftButton);
        QVERIFY(!said.isVisible());
    }

    // Every field's text, list and layout, and the results: what a design
    // saved and opened again must give back.
    static QStringList state(Session& s)
    {
        QStringList all;
        for (const ohmira::DescripteurChamp& d : ohmira::champs()) {
            if (d.nature == ohmira::NatureChamp::Choix)
                all << enQt(d.nom) + QLatin1Char('=') + s.get<QComboBox>(QStringLiteral("Liste") + enQt(d.nom)).currentText();
            else
                all << enQt(d.nom) + QLatin1Char('=') + s.get(QStringLiteral("Edit") + enQt(d.nom)).text();
        }
        all << QStringLiteral("total=%1").arg(s.get<QRadioButton>("ChoixTotal").isChecked());
        all << s.montage.resultsText() << s.messages().keys();
        return all;
    }

    // Saved, the design is the batch request itself, one line; opened again
    // after other edits, the fields, the layout and the results are back.
    void saveThenOpenGivesTheDesignBack()
    {
        Session s;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        s.choose("ListeAlimentation", QStringLiteral("Voiture 12 V (11,5 à 14,4 V)"));
        s.chooseId("ListeLed", QStringLiteral("bleu"));
        s.type("EditCourant", QStringLiteral("15,5"));
        s.layout(true);
        s.type("EditTotal", QStringLiteral("11"));
        s.chooseId("ListeSerieE", QStringLiteral("E96"));
        QVERIFY(s.fresh());
        const QStringList saved = state(s);
        const QString path = dir.filePath(QStringLiteral("montage.json"));
        QVERIFY(s.montage.saveDesign(path));
        const QByteArray text = contents(path);
        QVERIFY(text.endsWith('\n'));
        QCOMPARE(text.count('\n'), 1);
        const QJsonObject design = QJsonDocument::fromJson(text).object();
        QCOMPARE(design.value(QStringLiteral("circuit")).toString(), QStringLiteral("array"));
        QCOMPARE(design.value(QStringLiteral("separator")).toString(), QStringLiteral(","));
        QCOMPARE(design.value(QStringLiteral("led")).toString(), QStringLiteral("bleu"));
        QCOMPARE(design.value(QStringLiteral("supply")).toString(), QStringLiteral("voiture"));
        QCOMPARE(design.value(QStringLiteral("current")).toString(), QStringLiteral("15,5"));
        QCOMPARE(design.value(QStringLiteral("range")).toArray(),
                 (QJsonArray{QStringLiteral("11,5"), QStringLiteral("14,4")}));
        QCOMPARE(design.value(QStringLiteral("total")).toString(), QStringLiteral("11"));
        QVERIFY(!design.contains(QStringLiteral("strings")));
        for (auto it = design.begin(); it != design.end(); ++it)
            QVERIFY2(it.key() == QLatin1String("circuit") || it.key() == QLatin1String("separator") ||
                         std::any_of(ohmira::champs().begin(), ohmira::champs().end(),
                                     [&](const ohmira::DescripteurChamp& d) { return enQt(d.cle) == it.key(); }),
                     qPrintable(it.key()));

#ifdef OHMIRA_CALC
        // The batch answers the file as the window does.
        {
            QProcess calc;
            calc.setStandardInputFile(path);
            calc.start(QStringLiteral(OHMIRA_CALC), {QStringLiteral("--batch")});
            QVERIFY(calc.waitForFinished(10000));
            const QJsonObject answer = QJsonDocument::fromJson(calc.readAllStandardOutput()).object();
            QCOMPARE(answer.value(QStringLiteral("line1")).toString(), s.result(Ligne::Exacte));
            QCOMPARE(answer.value(QStringLiteral("line2")).toString(), s.result(Ligne::Normalisee));
            QCOMPARE(answer.value(QStringLiteral("strings")).toArray().size(), int(s.montage.result()->branches.size()));
        }
#endif
        s.chooseId("ListeLed", QStringLiteral("rouge"));
        s.type("EditTension", QStringLiteral("5"));
        s.layout(false);
        QVERIFY(state(s) != saved);
        QVERIFY(s.montage.openDesign(path));
        QCOMPARE(state(s), saved);
        QVERIFY(s.fresh());

        // A design written with a point opens with the user's comma.
        const QString point = dir.filePath(QStringLiteral("point.json"));
        QVERIFY(writeFile(point, R"({"circuit":"array","voltage":"7.5","threshold":"2","current":"12.5","leds_per_string":"3",)"
                          R"("strings":2,"separator":"."})" "\n"));
        QVERIFY(s.montage.openDesign(point));
        QCOMPARE(s.get("EditTension").text(), QStringLiteral("7,5"));
        QCOMPARE(s.get("EditCourant").text(), QStringLiteral("12,5"));
        QCOMPARE(s.get("EditBranches").text(), QStringLiteral("2"));
        QVERIFY(s.get<QRadioButton>("ChoixBranches").isChecked());
        QCOMPARE(s.get<QComboBox>("ListeAlimentation").currentIndex(), 0);
        QVERIFY(s.messages().isEmpty());
        QVERIFY(s.fresh());

        // Any separator the batch takes opens too.
        for (const QString& sep : {QStringLiteral("/"), QStringLiteral("\u066B"), QStringLiteral("'")}) {
            const QString other = dir.filePath(QStringLiteral("autre.json"));
            const QJsonObject written{{QStringLiteral("circuit"), QStringLiteral("array")},
                                      {QStringLiteral("voltage"), QStringLiteral("7") + sep + QStringLiteral("5")},
                                      {QStringLiteral("threshold"), QStringLiteral("2")},
                                      {QStringLiteral("leds_per_string"), QStringLiteral("3")},
                                      {QStringLiteral("strings"), QStringLiteral("1")},
                                      {QStringLiteral("separator"), sep}};
            QVERIFY(writeFile(other, QJsonDocument(written).toJson(QJsonDocument::Compact)));
            QVERIFY2(s.montage.openDesign(other), qPrintable(sep));
            QCOMPARE(s.get("EditTension").text(), QStringLiteral("7,5"));
        }
    }

    // A design made with one's own resistors carries them: opened, it
    // computes with its own list and offers to add what the user's lacks,
    // never replacing it; saved, it writes the list in force; and the batch
    // answers the file alike on a machine with another list. Saving says so.
    void aStockDesignCarriesItsResistors()
    {
        QTemporaryDir config;
        const QByteArray before = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        QVERIFY(QDir(config.path()).mkpath(QStringLiteral("ohmira")));
        const QString mine = config.path() + QStringLiteral("/ohmira/resistances.txt");
        QVERIFY(writeFile(mine, "150\n680 1 W\n"));
        QTemporaryDir dir;
        {
            Session s;
            const QString design = dir.filePath(QStringLiteral("tiroir.json"));
            QVERIFY(writeFile(design, R"({"circuit":"array","threshold":"2","voltage":"18,4","leds_per_string":"1",)"
                                      R"("strings":"1","separator":",","stock":["820 1 W","1k"],"stock_parts":"2"})"
                                      "\n"));
            // Declined: the user's list stays as it is.
            QString offer;
            {
                Script no({inBoxPressing(&offer, QStringLiteral("&Ne pas ajouter"))});
                QVERIFY(s.montage.openDesign(design));
                QVERIFY(no.done());
            }
            QCOMPARE(offer, QStringLiteral("Ce montage emporte ses propres résistances : le calcul les prend tant que la "
                                           "série reste « Mes résistances ». 2 de ses valeurs ne sont pas dans votre "
                                           "liste : les y ajouter ?"));
            QCOMPARE(contents(mine), QByteArray("150\n680 1 W\n"));
            QCOMPARE(s.get<QComboBox>("ListeSerieE").currentData().toString(), QStringLiteral("stock-2"));
            QCOMPARE(s.result(Ligne::Normalisee), QStringLiteral("Soit avec vos résistances : 820 Ω 1 W"));
            // Accepted: only what lacks is added.
            {
                Script yes({inBoxPressing(&offer, QStringLiteral("&Ajouter"))});
                QVERIFY(s.montage.openDesign(design));
                QVERIFY(yes.done());
            }
            QCOMPARE(contents(mine), QByteArray("150\n680 1 W\n820 1 W\n1k\n"));
            // Nothing lacks any more: nothing asked.
            QVERIFY(s.montage.openDesign(design));
            QVERIFY(QApplication::activeModalWidget() == nullptr);

            // Saved, the file holds the list in force and says so.
            const QString saved = dir.filePath(QStringLiteral("enregistre.json"));
            QVERIFY(s.montage.saveDesign(saved));
            QVERIFY(contents(saved).contains(R"("stock":["820 1 W","1k"],"stock_parts":"2")"));
            QVERIFY(!contents(saved).contains("e_series"));
            QCOMPARE(s.get<QLabel>("Confirmation").text(), QStringLiteral("Montage enregistré dans « enregistre.json »."));
            QVERIFY(s.get<QLabel>("Confirmation").isVisible());
#ifdef OHMIRA_CALC
            // Another machine, another list: the batch answers as the window.
            QTemporaryDir ailleurs;
            QProcess calc;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), ailleurs.path());
            calc.setProcessEnvironment(env);
            calc.setStandardInputFile(saved);
            calc.start(QStringLiteral(OHMIRA_CALC), {QStringLiteral("--batch")});
            QVERIFY(calc.waitForFinished(10000));
            const QJsonObject answer = QJsonDocument::fromJson(calc.readAllStandardOutput()).object();
            QCOMPARE(answer.value(QStringLiteral("line2")).toString(), s.result(Ligne::Normalisee));
#endif
            // Another series chosen, then « Mes résistances » again: the
            // user's own list, which now holds 820 Ω too.
            s.chooseId("ListeSerieE", QStringLiteral("E24"));
            QVERIFY(writeFile(mine, "150\n680 1 W\n"));
            s.chooseId("ListeSerieE", QStringLiteral("stock-2"));
            QCOMPARE(s.result(Ligne::Normalisee), QStringLiteral("Soit avec vos résistances : 680 Ω 1 W + 150 Ω en série (830 Ω)"));
        }
        if (before.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", before);
    }

    // A file that is not a design, or that holds what the window does not
    // know, is refused with a box that says what and where; nothing typed
    // is lost.
    void aRefusedDesignLeavesTheWindowAsItWas()
    {
        Session s;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        s.type("EditTension", QStringLiteral("9"));
        s.type("EditCourant", QStringLiteral("17"));
        const QStringList before = state(s);
        struct Case {
            const char* name;
            QByteArray text;
            QString says;
        };
        const QList<Case> cases{
            {"pas du JSON", "circuit=array\n", QStringLiteral("ce n'est pas un montage d'Ohmira : le texte n'est pas du "
                                                               "JSON valable (vers le caractère 1)")},
            {"du JSON coupé", R"({"circuit":"array","voltage":)",
             QStringLiteral("ce n'est pas un montage d'Ohmira : le texte n'est pas du JSON valable (vers le caractère "
                            "29)")},
            {"une liste", "[1, 2]\n", QStringLiteral("ce n'est pas un montage d'Ohmira : il faudrait un objet JSON, { … }")},
            {"sans circuit", R"({"voltage":"12"})", QStringLiteral("ce n'est pas un montage d'Ohmira : la clé « circuit » manque")},
            {"une LED en série", R"({"circuit":"series","voltage":"12","colour":0})",
             QStringLiteral("ce fichier décrit un autre calcul, une LED en série, celui de la fenêtre principale, pas "
                            "un montage sur mesure : ouvrez-le avec ohmira-calc --batch")},
            // A picture renamed: no text at all.
            {"une image", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
             QStringLiteral("ce n'est pas un montage d'Ohmira : le fichier n'est pas du texte")},
            {"une clé inconnue", R"({"circuit":"array","voltage":"12","colour":"rouge"})",
             QStringLiteral("la clé « colour » n'est pas celle d'un champ du montage")},
            {"un nombre décimal", R"({"circuit":"array","voltage":12.5})",
             QStringLiteral("la clé « voltage » doit avoir un texte pour valeur")},
            {"une plage seule", R"({"circuit":"array","range":"11"})",
             QStringLiteral("la clé « range » doit avoir deux textes pour valeur, le minimum et le maximum")},
            {"une sorte inconnue", R"({"circuit":"array","led":"rose"})",
             QStringLiteral("la clé « led » : « rose » n'est pas dans la liste « Sorte de LED »")},
            {"deux dispositions", R"({"circuit":"array","total":"6","strings":"2"})",
             QStringLiteral("la clé « total » exclut « leds_per_string » et « strings »")},
            {"deux lignes", "{\"circuit\":\"array\"}\n{\"circuit\":\"array\"}\n",
             QStringLiteral("ligne 2 : un montage tient sur une seule ligne")},
            {"un séparateur inutilisable", R"({"circuit":"array","separator":"M"})",
             QStringLiteral("la clé « separator » doit être un seul caractère : un signe de ponctuation comme « , », "
                            "« . » ou « / », sauf « + », « - », « : », « % », « # » et « $ », ou « · », « ٫ » ; ni "
                            "chiffre, ni lettre, ni blanc")},
            {"un séparateur en nombre", R"({"circuit":"array","separator":1})",
             QStringLiteral("la clé « separator » doit être un seul caractère : un signe de ponctuation comme « , », "
                            "« . » ou « / », sauf « + », « - », « : », « % », « # » et « $ », ou « · », « ٫ » ; ni "
                            "chiffre, ni lettre, ni blanc")},
            // What the file holds is quoted so that what prints nothing shows.
            {"une clé invisible", "{\"circuit\":\"array\",\"volt\\u200Bage\\r\":\"12\"}",
             QStringLiteral("la clé « voltU+200Bage\\r » n'est pas celle d'un champ du montage")},
            {"une sorte invisible", "{\"circuit\":\"array\",\"led\":\"rouge\\u202E\"}",
             QStringLiteral("la clé « led » : « rougeU+202E » n'est pas dans la liste « Sorte de LED »")},
            {"trop grand", QByteArray(70000, ' ') + "{}",
             QStringLiteral("le fichier est trop grand pour un montage (plus de 64 Kio)")},
        };
        for (const Case& c : cases) {
            const QString path = dir.filePath(QString::fromUtf8(c.name) + QStringLiteral(".json"));
            QVERIFY(writeFile(path, c.text));
            bool opened = true;
            const ErrorBox box = closeErrorBox([&] { opened = s.montage.openDesign(path); });
            QVERIFY2(!opened, c.name);
            QVERIFY2(box.shown, c.name);
            QCOMPARE(box.text, QStringLiteral("Le montage n'a pas été ouvert : « %1 » : %2.").arg(path, c.says));
            QCOMPARE(state(s), before);
        }
        // A pipe and an empty file are refused before any read (a pipe
        // would block the window).
        const QString pipe = dir.filePath(QStringLiteral("tube.json"));
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(writeFile(dir.filePath(QStringLiteral("vide.json")), {}));
        for (const auto& [name, says] :
             {std::pair(QStringLiteral("tube.json"), QStringLiteral("ce n'est pas un fichier ordinaire")),
              std::pair(QStringLiteral("vide.json"), QStringLiteral("le fichier est vide : ce n'est pas un montage"))}) {
            bool refused = false;
            const ErrorBox box = closeErrorBox([&] { refused = !s.montage.openDesign(dir.filePath(name)); });
            QVERIFY(refused);
            QCOMPARE(box.text, QStringLiteral("Le montage n'a pas été ouvert : « %1 » : %2.").arg(dir.filePath(name), says));
            QCOMPARE(state(s), before);
        }
        // A file that cannot be read at all.
        bool opened = true;
        const ErrorBox box = closeErrorBox([&] { opened = s.montage.openDesign(dir.filePath(QStringLiteral("absent.json"))); });
        QVERIFY(!opened && box.shown);
        QCOMPARE(state(s), before);
    }

    // The buttons: saving asks where, adds .json, and asks before replacing
    // a file (which stays as it was when the user says no); opening asks
    // which file.
    void designButtons()
    {
        Session s;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString existing = dir.filePath(QStringLiteral("ancien.json"));
        QVERIFY(writeFile(existing, "ancien"));
        QString question, again;
        Script save({
            inDialog(dir.filePath(QStringLiteral("ancien")), QStringLiteral("Montage (*.json)")),
            inBox(&question, QMessageBox::No),
            inDialog(dir.filePath(QStringLiteral("ancien")), QStringLiteral("Montage (*.json)")),
            inBox(&again, QMessageBox::Yes),
        });
        QTest::mouseClick(&s.get<QPushButton>("BoutonEnregistrer"), Qt::LeftButton);
        QVERIFY2(save.errors().isEmpty(), qPrintable(save.errors().join(QLatin1Char('\n'))));
        QVERIFY(save.done());
        QCOMPARE(question, QStringLiteral("Le fichier « ancien.json » existe déjà.\nVoulez-vous le remplacer ?"));
        QCOMPARE(again, question);
        QCOMPARE(contents(existing), s.montage.designText());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QStringLiteral("ancien.json")});

        const QStringList saved = state(s);
        s.type("EditTension", QStringLiteral("5"));
        Script open({inDialog(existing, QStringLiteral("Montage (*.json)"))});
        QTest::mouseClick(&s.get<QPushButton>("BoutonOuvrir"), Qt::LeftButton);
        QVERIFY2(open.errors().isEmpty(), qPrintable(open.errors().join(QLatin1Char('\n'))));
        QVERIFY(open.done());
        QCOMPARE(state(s), saved);

        // Icons beside the drawings' tabs, named and explained, and reached
        // from any field by Ctrl+S and Ctrl+O.
        for (const auto& [name, said, keys, title] :
             {std::tuple("BoutonEnregistrer", "Enregistrer le montage", Qt::Key_S, "Enregistrer le montage"),
              std::tuple("BoutonOuvrir", "Ouvrir un montage", Qt::Key_O, "Ouvrir un montage")}) {
            auto& button = s.get<QPushButton>(name);
            QCOMPARE(button.accessibleName(), QString::fromUtf8(said));
            QVERIFY(button.toolTip().startsWith(QString::fromUtf8(said) + QStringLiteral("…")));
            QVERIFY(!button.icon().isNull());
            QString asked;
            Script cancel({[&](QWidget& modal) {
                asked = modal.windowTitle();
                static_cast<QDialog&>(modal).reject();
                return QString();
            }});
            s.montage.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&s.montage));
            QTest::keyClick(&s.get("EditTension"), keys, Qt::ControlModifier);
            QVERIFY(cancel.done());
            QCOMPARE(asked, QString::fromUtf8(title));
        }
    }

    // Once a file dialog has opened, the lines Qt's accessibility of its
    // views writes for every dialog with a screen reader on are left out;
    // every other message still goes through.
    void fileDialogsLeaveTheConsoleQuiet()
    {
        Session s;
        Script cancel({[](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            if (dialog == nullptr)
                return QStringLiteral("no file dialog");
            dialog->reject();
            return QString();
        }});
        QTest::mouseClick(&s.get<QPushButton>("BoutonOuvrir"), Qt::LeftButton);
        QVERIFY(cancel.done());
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^QAccessibleTable::child")));
        for (int column = 0; column < 4; ++column)
            qWarning("QAccessibleTable::child: Invalid index at: 0 %d", column);
        QTest::ignoreMessage(QtWarningMsg, "QAccessibleTable: autre chose");
        qWarning("QAccessibleTable: autre chose");
    }
};

OHMIRA_TEST_MAIN(MontageTest)
#include "test_montage.moc"

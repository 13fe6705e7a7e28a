// SPDX-FileCopyrightText: 2026 Les développeurs d'Ohmira
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every design loads into its window and binds all its events; a broken
// design stops with a message that names the window and the fault.

#include "helpers.h"

#include "ui/binder.h"
#include "ui/controls.h"
#include "ui/design_loader.h"
#include "ui/scrolling.h"
#include "ui/windows.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QTemporaryFile>
#include <QWindow>

#include <functional>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <utility>

using namespace ohmira::ui;

namespace {

// The event properties found on a window: "object.Event" -> handler name.
std::map<QString, QString> bindings(QWidget& root)
{
    std::map<QString, QString> found;
    QList<QObject*> objects = root.findChildren<QObject*>();
    objects.prepend(&root);
    for (QObject* object : objects)
        for (const QByteArray& property : object->dynamicPropertyNames())
            if (property.startsWith("On"))
                found[object->objectName() + QLatin1Char('.') + QString::fromLatin1(property)] =
                    object->property(property.constData()).toString();
    return found;
}

// The controls a test design adds to its window.
using Body = std::function<void(QWidget& root)>;

// A control of class T named `name` in `root`, with dynamic properties.
template <class T>
T& add(QWidget& root, const char* name,
       std::initializer_list<std::pair<const char*, QVariant>> properties = {})
{
    auto* control = new T(&root);
    control->setObjectName(QString::fromLatin1(name));
    for (const auto& [property, value] : properties)
        control->setProperty(property, value);
    return *control;
}

// The button most designs below bind.
void button(QWidget& root)
{
    add<QPushButton>(root, "Button1", {{"OnClick", QStringLiteral("Button1Click")}});
}

// The test designs' window, named, with the settings placeWindow reads.
void testWindow(QWidget& root)
{
    root.setObjectName(QStringLiteral("Essai"));
    root.setProperty("screenPosition", QPoint(10, 20));
    root.setProperty("borderStyle", QStringLiteral("sizeable"));
    root.setProperty("borderIcons", QStringLiteral("minimize,maximize"));
}

// A one-window design built as a compiled design builds it, then checked
// and bound as a window's constructor does.
void build(QWidget& root, const Body& body, const std::vector<Handler>& handlers)
{
    testWindow(root);
    body(root);
    finishDesign(root, "essai.ui");
    bindHandlers(root, handlers);
    placeWindow(root);
}

}  // namespace

class DesignsTest : public QObject {
    Q_OBJECT

private slots:
    // The program's own windows: each loads, and its design binds exactly
    // these events (Enregistrer, for one, has none).
    void everyDesignLoadsAndBinds()
    {
        Program program;
        const std::map<QString, QString> form1 = {
            {"Button1.OnClick", "Button1Click"},
            {"Button2.OnClick", "Button2Click"},
            {"Quitter1.OnClick", "Quitter1Click"},
            {"ImageduneLED1.OnClick", "ImageduneLED1Click"},
            {"SchmaPolarisation1.OnClick", "SchmaPolarisation1Click"},
            {"ableauxrcapitulatif1.OnClick", "ableauxrcapitulatif1Click"},
            {"LienTRESutile1.OnClick", "LienTRESutile1Click"},
            {"Montagesurmesure1.OnClick", "Montagesurmesure1Click"},
        };
        QCOMPARE(bindings(program.Form1), form1);
        QCOMPARE(bindings(program.Form2), (std::map<QString, QString>{}));
        QCOMPARE(bindings(program.Form3), (std::map<QString, QString>{}));
        const std::map<QString, QString> form4 = {
            {"Form4.OnMouseMove", "FormMouseMove"},
            {"Label3.OnClick", "Label3Click"},
            {"Label3.OnMouseMove", "Label3MouseMove"},
        };
        QCOMPARE(bindings(program.Form4), form4);

        // Each bound event really runs its handler: Button1 shows the error
        // box about "En Volt".
        const ErrorBox box = closeErrorBox([&] {
            control<QPushButton>(program.Form1, "Button1").click();
        });
        QVERIFY(box.shown);
    }

    void informationWindows_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QSize>("outerSize");
        QTest::newRow("Form2") << 2 << "Form2" << "Image d'une LED" << QPoint(412, 145)
                               << QSize(405, 580);
        QTest::newRow("Form3") << 3 << "Form3" << "Schéma - polarisation d'une LED"
                               << QPoint(341, 103) << QSize(452, 597);
        QTest::newRow("Form4") << 4 << "Form4" << "Tableau récapitulatif" << QPoint(282, 256)
                               << QSize(713, 503);
    }

    // Hidden from the start, at their place, resizable with both buttons.
    // (The offscreen platform draws no frame, so the outer size is the
    // window's whole size there.)
    void informationWindows()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QPoint, position);
        QFETCH(QSize, outerSize);
        Program program;
        QWidget* windows[] = {nullptr, nullptr, &program.Form2, &program.Form3, &program.Form4};
        QWidget& window = *windows[index];
        QCOMPARE(window.objectName(), name);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.windowTitle(), caption);
        QCOMPARE(window.pos(), position);
        QVERIFY(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(window.minimumSize() != window.maximumSize());

        QTimer::singleShot(0, [&] { window.close(); });
        showModal(window, program.Form1);
        QCOMPARE(window.frameGeometry().size(), outerSize);
        QVERIFY(!window.isVisible());
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("Image1") << "Image1" << QSize(150, 134);
        QTest::newRow("Image2") << "Image2" << QSize(150, 295);
    }

    void pictures()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        Program program;
        auto& picture = control<Picture>(program.Form1, name.toLatin1().constData());
        QCOMPARE(picture.error(), QString());
        QCOMPARE(picture.naturalSize(), size);
        QCOMPARE(picture.image().size(), size);
    }

    // What a design can still get wrong once compiled: its classes, its
    // properties and its root class are checked by the build.
    void brokenDesigns()
    {
        QTemporaryFile notJpeg;
        QVERIFY(notJpeg.open());
        notJpeg.write("<ui version=\"4.0\"/>");
        notJpeg.close();
        const QString notJpegPath = notJpeg.fileName();

        struct Case {
            const char* name;
            Body body;
            QString message;
        };
        const Case cases[] = {
            {"gestionnaire inconnu",
             [](QWidget& root) {
                 add<QPushButton>(root, "Button1", {{"OnClick", QStringLiteral("Button9Click")}});
                 button(root);
             },
             "Fenêtre Essai (essai.ui) : "
             "Button1.OnClick nomme un gestionnaire inconnu « Button9Click »"},
            {"gestionnaire lié à rien", [](QWidget&) {},
             "Fenêtre Essai (essai.ui) : le gestionnaire Button1Click n'est lié à rien"},
            {"événement impossible",
             [](QWidget& root) {
                 add<Bevel>(root, "Bevel1", {{"OnClick", QStringLiteral("Button1Click")}});
                 button(root);
             },
             "Fenêtre Essai (essai.ui) : "
             "Bevel1.OnClick : événement impossible pour un ohmira::ui::Bevel"},
            {"mouvement impossible sur un bouton",
             [](QWidget& root) {
                 add<QPushButton>(root, "Button2", {{"OnMouseMove", QStringLiteral("Button1Click")}});
                 button(root);
             },
             "Fenêtre Essai (essai.ui) : "
             "Button2.OnMouseMove : événement impossible pour un QPushButton"},
            {"mouvement impossible sur une image",
             [](QWidget& root) {
                 add<Picture>(root, "Image1", {{"OnMouseMove", QStringLiteral("Button1Click")}});
                 button(root);
             },
             "Fenêtre Essai (essai.ui) : "
             "Image1.OnMouseMove : événement impossible pour un ohmira::ui::Picture"},
            {"image absente",
             [](QWidget& root) {
                 add<Picture>(root, "Image1").setSource(QStringLiteral(":/designs/absente.jpg"));
                 button(root);
             },
             "Fenêtre Essai (essai.ui) : Image1 : image « :/designs/absente.jpg » illisible"},
            {"image qui n'est pas un JPEG",
             [&](QWidget& root) {
                 add<Picture>(root, "Image1").setSource(notJpegPath);
                 button(root);
             },
             QStringLiteral("Fenêtre Essai (essai.ui) : Image1 : image « %1 » : Not a JPEG file")
                 .arg(notJpegPath)},
            {"réglage de fenêtre absent",
             [](QWidget& root) {
                 root.setProperty("screenPosition", QVariant());
                 button(root);
             },
             "Fenêtre Essai (essai.ui) : réglage screenPosition absent ou du mauvais type"},
            {"bordure inconnue",
             [](QWidget& root) {
                 root.setProperty("borderStyle", QStringLiteral("resizable"));
                 button(root);
             },
             "Fenêtre Essai (essai.ui) : borderStyle « resizable » inconnu"},
        };
        for (const Case& c : cases) {
            QWidget root;
            try {
                build(root, c.body, {{"Button1Click", [] {}}});
                QFAIL(qPrintable(QStringLiteral("%1 : the design was accepted").arg(QString::fromUtf8(c.name))));
            } catch (const DesignError& e) {
                const QString what = QString::fromUtf8(e.what());
                QVERIFY2(what.startsWith(c.message),
                         qPrintable(QStringLiteral("%1 : %2").arg(QString::fromUtf8(c.name), what)));
            }
        }
    }

    void pointerEvents_data()
    {
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("controls on the window") << false;
        QTest::newRow("controls in a scrolled client") << true;
    }

    // A label's click and pointer moves; the window's own moves happen over
    // its bare background only, never over a control, wherever the controls
    // sit.
    void pointerEvents()
    {
        QFETCH(bool, scrolls);
        QWidget root;
        testWindow(root);
        root.setGeometry(0, 0, 200, 100);
        root.setProperty("OnMouseMove", QStringLiteral("FormMouseMove"));
        auto& label = add<Label>(root, "Label1",
                                 {{"OnClick", QStringLiteral("Label1Click")},
                                  {"OnMouseMove", QStringLiteral("Label1MouseMove")}});
        label.setGeometry(10, 10, 50, 13);
        label.setText(QStringLiteral("Lien"));
        add<Picture>(root, "Image1").setGeometry(10, 40, 50, 50);
        finishDesign(root, "essai.ui");
        if (scrolls)
            scrollAutomatically(root);
        QStringList calls;
        bindHandlers(root, {
            {"FormMouseMove", [&] { calls << "FormMouseMove"; }},
            {"Label1Click", [&] { calls << "Label1Click"; }},
            {"Label1MouseMove", [&] { calls << "Label1MouseMove"; }},
        });
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        QWindow* window = root.windowHandle();
        QTest::mouseMove(window, {100, 20});  // bare
        QTest::mouseMove(window, {15, 15});   // the label
        QTest::mouseMove(window, {20, 60});   // the picture: its own
        QTest::mouseMove(window, {15, 16});
        QTest::mouseClick(window, Qt::LeftButton, {}, {15, 16});
        QCOMPARE(calls, QStringList({"FormMouseMove", "Label1MouseMove", "Label1MouseMove",
                                     "Label1Click"}));
    }

    void missingControl()
    {
        QWidget root;
        build(root, button, {{"Button1Click", [] {}}});
        QCOMPARE(&control<QPushButton>(root, "Button1"), root.findChild<QPushButton*>());
        QVERIFY_THROWS_EXCEPTION(DesignError, control<Edit>(root, "Edit1"));
        QVERIFY_THROWS_EXCEPTION(DesignError, control<Edit>(root, "Button1"));
        try {
            control<Edit>(root, "Edit1");
        } catch (const DesignError& e) {
            QCOMPARE(
                QString::fromUtf8(e.what()),
                QStringLiteral(
                    "Fenêtre Essai (essai.ui) : contrôle Edit1 (ohmira::ui::Edit) introuvable"));
        }
    }

    // The designs are compiled in: building every window loads no Qt
    // Designer library or plugin (with Debian's, Qt Quick and OpenGL), which
    // a loader of .ui files would, at every start-up.
    void noDesignerLibraries()
    {
        Program program;
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        QVERIFY(!mapped.contains("libQt6UiTools"));
        QVERIFY(!mapped.contains("/designer/"));
        QVERIFY(!mapped.contains("libQt6Quick"));
    }
};

OHMIRA_TEST_MAIN(DesignsTest)
#include "test_designs.moc"

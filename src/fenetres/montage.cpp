// SPDX-FileCopyrightText: 2026 Les développeurs d'Ohmira
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "montage.h"
#include "montage_commun.h"
#include "ui_montage.h"

#include "core/texte_montage.h"
#include "ui/application.h"
#include "ui/binder.h"
#include "ui/design_loader.h"
#include "ui/keyboard_scroll.h"
#include "ui/message_label.h"
#include "ui/stock_file.h"
#include "ui/windows.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

using ohmira::Champ;
using ohmira::ui::control;
namespace texte = ohmira::texte;

namespace montage_commun {

const std::string& separateur() { return ohmira::ui::Application::instance().decimalSeparator(); }

QString enQt(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Said at once by the platforms that have an alert event. AT-SPI has none
// and drops it: there a screen reader hears an alert as it starts to show.
void annoncer(QWidget* alerte)
{
    if (!alerte->isVisible())
        return;
    QAccessibleEvent evenement(alerte, QAccessible::Alert);
    QAccessible::updateAccessibility(&evenement);
}
}  // namespace montage_commun

using namespace montage_commun;

namespace {

// A list as wide as ListeCaracteres capitals: a kind of LED and a series
// show whole, and a supply's name and voltage; a longer entry ("Adaptateur
// secteur 24 V ±5 % (22,8 à 25,2 V)") is cut with "…" rather than widen
// the fields' column, whole in the tooltip and in the open list (which Qt
// makes as wide as its entries).
constexpr int ListeCaracteres = 16;

class ListeCourte : public QComboBox {
public:
    explicit ListeCourte(QWidget* parent) : QComboBox(parent)
    {
        setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        setMinimumContentsLength(ListeCaracteres);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        p.setPen(palette().color(QPalette::Text));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        p.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect champ = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        const QString entiere = option.currentText;
        option.currentText = p.fontMetrics().elidedText(entiere, Qt::ElideRight, champ.width() - 2);
        setToolTip(option.currentText == entiere ? QString() : entiere);
        p.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
};

}  // namespace

TFormMontage::TFormMontage(QWidget* parent)
    : QWidget(parent), form_(separateur(), [this] { return keptStock(); })
{
    dessins::installerAccessibilite();
    ohmira::ui::loadDesign<Ui::FormMontage>(*this, "montage.ui");
    findControls();
    buildFields();
    fillLists();
    buildResults();
    buildSummary();
    buildDrawings();
    setLeastSizes();
    ohmira::ui::bindWindowHandlers(*this);
    ohmira::ui::closeWithEscape(*this);
    // A field reached by its mnemonic, or by a screen reader, is scrolled
    // into view as one reached with Tab is.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        auto& scroll = control<QScrollArea>(*this, "DefilementEntrees");
        if (now != nullptr && scroll.widget() != nullptr && scroll.widget()->isAncestorOf(now))
            scroll.ensureWidgetVisible(now);
    });

    // A list edited in "Mes résistances" counts at once where it is used.
    connect(&ohmira::ui::StockFileSaved::instance(), &ohmira::ui::StockFileSaved::saved, this, [this] {
        stock_.reset();
        if (form_.piecesStock()) {
            form_.stockModifie();
            showForm();
        }
    });

    connectFields();
    showForm();
}

QWidget* TFormMontage::FieldView::input() const
{
    return edit != nullptr ? static_cast<QWidget*>(edit) : list;
}

void TFormMontage::findControls()
{
    DispositionProposee = &control<QLabel>(*this, "DispositionProposee");
    BoutonExporter = &control<QPushButton>(*this, "BoutonExporter");
    BoutonExporterCourbe = &control<QPushButton>(*this, "BoutonExporterCourbe");
    BoutonCopier = &control<QPushButton>(*this, "BoutonCopier");
    // The design's file buttons beside the drawings' tabs, where a row is
    // there already (above the fields they would take from what shows of
    // them at the window's least height), as icons so that the tabs keep
    // their room: their text is their tooltip and their name, and Ctrl+S,
    // Ctrl+O reach them from the whole window.
    auto& drawings = control<QTabWidget>(*this, "Dessins");
    auto* files = new QWidget(&drawings);
    files->setObjectName(QStringLiteral("BoutonsFichier"));
    auto* row = new QHBoxLayout(files);
    row->setContentsMargins(0, 0, 0, 2);
    row->setSpacing(2);
    const std::array<std::tuple<const char*, QStyle::StandardPixmap, QKeySequence>, 2> fileButtons{{
        {"BoutonEnregistrer", QStyle::SP_DialogSaveButton, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"BoutonOuvrir", QStyle::SP_DialogOpenButton, QKeySequence(Qt::CTRL | Qt::Key_O)},
    }};
    for (const auto& [name, icon, keys] : fileButtons) {
        auto& button = control<QPushButton>(*this, name);
        const QString said = QString(button.text()).remove(QLatin1Char('&'));
        button.setToolTip(QStringLiteral("%1 (%2)").arg(said, keys.toString(QKeySequence::NativeText)));
        button.setText(QString());
        button.setIcon(style()->standardIcon(icon));
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, &button, &QPushButton::click);
        row->addWidget(&button);
    }
    drawings.setCornerWidget(files, Qt::TopRightCorner);
    // A copy shows nothing of itself: said under the buttons, in a line
    // that keeps its room so that nothing moves as it comes and goes.
    if (auto* column = qobject_cast<QBoxLayout*>(BoutonCopier->parentWidget()->layout())) {
        done_ = new QLabel(BoutonCopier->parentWidget());
        done_->setObjectName(QStringLiteral("Confirmation"));
        done_->setProperty("accessibleAlert", true);
        done_->setWordWrap(true);
        QSizePolicy policy = done_->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        done_->setSizePolicy(policy);
        done_->hide();
        column->insertWidget(column->indexOf(BoutonCopier) + 1, done_);
        doneFor_ = new QTimer(this);
        doneFor_->setSingleShot(true);
        doneFor_->setInterval(4000);
        connect(doneFor_, &QTimer::timeout, done_, &QWidget::hide);
    }
    Resultats = &control<QWidget>(*this, "Resultats");
    for (const ohmira::DescripteurGroupe& g : ohmira::Groupes)
        if (!g.choix.empty())
            choices_[static_cast<std::size_t>(g.groupe)] =
                &control<QRadioButton>(*this, std::string(g.choix).c_str());
}

// One row per field of the table, in the grid of its group: the label, the
// field or the list, and under it the line its messages go to. Controls are
// named after the field (EditSeuil, ListeLed, ErreurSeuil, LegendeSeuil).
void TFormMontage::buildFields()
{
    for (const ohmira::DescripteurChamp& d : ohmira::champs()) {
        const QString group = QStringLiteral("Champs") + enQt(ohmira::descripteur(d.groupe).nom);
        auto* grid = findChild<QGridLayout*>(group);
        if (grid == nullptr)
            ohmira::ui::designError(*this, QStringLiteral("%1 n'est pas une grille du dessin").arg(group));
        QWidget* parent = grid->parentWidget();
        const QString name = enQt(d.nom);
        const QString label = enQt(d.libelle);

        FieldView& v = view(d.champ);
        v.row = &d;
        v.label = new QLabel(enQt(d.etiquette), parent);
        v.label->setObjectName(QStringLiteral("Legende") + name);
        if (d.nature == ohmira::NatureChamp::Choix) {
            v.list = new ListeCourte(parent);
            v.list->setObjectName(QStringLiteral("Liste") + name);
        } else {
            v.edit = new QLineEdit(parent);
            v.edit->setObjectName(QStringLiteral("Edit") + name);
            v.edit->installEventFilter(this);
        }
        v.input()->setAccessibleName(label + enQt(d.unite->dite));
        v.label->setBuddy(v.input());
        v.message = new ohmira::ui::MessageLabel(parent);
        // Marked before anything else: Qt makes and keeps a widget's
        // accessible interface at its first change (its name), and an alert
        // is one only if it is marked by then.
        v.message->setProperty("accessibleAlert", true);
        v.message->setObjectName(QStringLiteral("Erreur") + name);
        v.message->setAccessibleName(QStringLiteral("Message sur : ") + label.toLower());
        v.message->setWordWrap(true);
        v.message->hide();

        const int row = grid->rowCount() == 1 && grid->itemAtPosition(0, 0) == nullptr ? 0 : grid->rowCount();
        grid->addWidget(v.label, row, 0);
        grid->addWidget(v.input(), row, 1);
        grid->addWidget(v.message, row + 1, 1);
    }
    // One column of labels for every group, so that the fields line up
    // from one group to the next.
    // The fields as wide as the widest, and as a message quoting the
    // longest text it quotes ("« 999999999999999999999999… »"), which is
    // never broken then.
    const ohmira::ui::MessageLabel& message = *fields_.front().message;
    const QMargins m = message.contentsMargins();
    int widestInput = message.fontMetrics().horizontalAdvance(enQt(texte::citer(std::string(40, '9')))) + m.left() +
                      m.right() + 2 * message.margin() + 2 * message.frameWidth();
    int widest = 0;
    for (const FieldView& v : fields_) {
        widest = std::max(widest, v.label->sizeHint().width());
        widestInput = std::max(widestInput, v.input()->sizeHint().width());
    }
    for (const FieldView& v : fields_)
        if (auto* grid = findChild<QGridLayout*>(QStringLiteral("Champs") + enQt(ohmira::descripteur(v.row->groupe).nom))) {
            grid->setColumnMinimumWidth(0, widest);
            grid->setColumnMinimumWidth(1, widestInput);
            grid->setColumnStretch(1, 1);  // the fields take any extra width, in every group alike
        }

    // Tab goes down the column as it reads: the fields in the table's order,
    // the layout's two choices each before its own fields, then the buttons,
    // the results, the drawings' tabs and the drawing shown, and round to
    // the design's buttons above the fields.
    std::vector<QWidget*> order;
    const ohmira::DescripteurChamp* previous = nullptr;
    for (const FieldView& v : fields_) {
        QRadioButton* choice = choices_[static_cast<std::size_t>(v.row->groupe)];
        if (choice != nullptr && (previous == nullptr || previous->groupe != v.row->groupe))
            order.push_back(choice);
        order.push_back(v.input());
        previous = v.row;
    }
    for (QWidget* w : {static_cast<QWidget*>(BoutonExporter), static_cast<QWidget*>(BoutonExporterCourbe),
                       static_cast<QWidget*>(BoutonCopier), &control<QWidget>(*this, "DefilementResultats"),
                       static_cast<QWidget*>(control<QTabWidget>(*this, "Dessins").tabBar()),
                       &control<QWidget>(*this, "DefilementSchema"),
                       &control<QWidget>(*this, "DefilementCourbe"), &control<QWidget>(*this, "BoutonEnregistrer"),
                       &control<QWidget>(*this, "BoutonOuvrir")})
        order.push_back(w);
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    // The tabs are the stop, where the order puts them: the tab widget,
    // whose focus would go to them, would be one more after the last
    // button.
    auto& drawings = control<QTabWidget>(*this, "Dessins");
    drawings.setFocusProxy(nullptr);
    drawings.setFocusPolicy(Qt::NoFocus);
    // The results and the drawing shown are stops of Tab too, with a ring
    // while they have the focus, and scroll with the arrow and page keys:
    // nothing needs the mouse. The fields' area is none: it scrolls to the
    // field reached.
    control<QScrollArea>(*this, "DefilementEntrees").setFocusPolicy(Qt::NoFocus);
    for (const char* name : {"DefilementResultats", "DefilementSchema", "DefilementCourbe"})
        ohmira::ui::reachByKeyboard(control<QScrollArea>(*this, name));
}

// The form's lists, each entry with its name for the calculation.
void TFormMontage::fillLists()
{
    for (FieldView& v : fields_) {
        if (v.list == nullptr)
            continue;
        for (const ohmira::ChoixListe& e : form_.choix(v.row->champ)) {
            v.list->addItem(QString::fromStdString(e.nom), QString::fromStdString(e.id));
            if (!e.dit.empty())
                v.list->setItemData(v.list->count() - 1, QString::fromStdString(e.dit), Qt::AccessibleTextRole);
        }
    }
}

void TFormMontage::buildDrawings()
{
    QWidget& area = control<QWidget>(*this, "ZoneSchema");
    schematic_ = new dessins::VueSchema(&area);
    schematic_->setObjectName(QStringLiteral("Schema"));
    area.layout()->addWidget(schematic_);
    QWidget& page = control<QWidget>(*this, "ZoneCourbe");
    graph_ = new dessins::VueCourbe(&page);
    graph_->setObjectName(QStringLiteral("Courbe"));
    page.layout()->addWidget(graph_);
    // Results and drawings share the height evenly (see showEvent); the
    // splitter moves it.
    auto& sorties = control<QSplitter>(*this, "Sorties");
    sorties.setStretchFactor(0, 1);
    sorties.setStretchFactor(1, 1);
    // The fields' column keeps its width; the rest of a wider window is
    // theirs (the design's stretch is not carried over by the loader).
    if (auto* colonnes = qobject_cast<QBoxLayout*>(layout()))
        colonnes->setStretchFactor(&control<QWidget>(*this, "ColonneSorties"), 1);
}

// The window's least size, in lines of its font: the fields' column just as
// wide as its widest row (its lists showing their longest entry), so that it
// only ever scrolls up and down, and a dozen rows tall; results a few lines
// tall and wide enough for their colour bands and a short sentence; the
// drawings about as tall. Whatever does not fit scrolls, and nothing is cut.
void TFormMontage::setLeastSizes()
{
    auto& defilement = control<QScrollArea>(*this, "DefilementEntrees");
    const QWidget* entrees = defilement.widget();
    if (entrees == nullptr)
        return;
    // The fields' rows are added in code, after the design's layouts last
    // measured their groups: measured again.
    for (QWidget* groupe : entrees->findChildren<QGroupBox*>()) {
        groupe->layout()->invalidate();
        groupe->updateGeometry();
    }
    entrees->layout()->invalidate();
    const int barre = defilement.verticalScrollBar()->sizeHint().width();
    const int ligne = fontMetrics().lineSpacing();
    const int least = entrees->sizeHint().width() + barre + 2 * defilement.frameWidth();
    // Where the window has room, the lists widen to their longest entry
    // ("Adaptateur secteur 24 V ±5 % (22,8 à 25,2 V)"), never further: the
    // column shares the window's extra width with the results up to there.
    int wider = 0;
    for (const FieldView& v : fields_) {
        if (v.list == nullptr)
            continue;
        const int cut = v.list->sizeHint().width();
        v.list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        wider = std::max(wider, v.list->sizeHint().width() - cut);
        v.list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    defilement.setMinimumWidth(least);
    defilement.setMaximumWidth(least + wider);
    auto& colonne = control<QWidget>(*this, "ColonneEntrees");
    colonne.setMaximumWidth(least + wider);
    fieldsWidths_ = {colonne.minimumSizeHint().width(), least + wider};
    if (auto* colonnes = qobject_cast<QBoxLayout*>(layout()))
        colonnes->setStretchFactor(&colonne, 1);
    defilement.setMinimumHeight(12 * ligne);
    control<QWidget>(*this, "Sorties").setMinimumWidth(fontMetrics().averageCharWidth() * 50);
    control<QWidget>(*this, "DefilementResultats").setMinimumHeight(5 * ligne);
    control<QWidget>(*this, "Dessins").setMinimumHeight(9 * ligne);
    // Above them the summary, never scrolled: room for a long one (a
    // danger's sentence under a shopping list of several values) on top of
    // theirs, so that it grows into their share of the height, never past
    // the window's edge.
    auto& sorties = control<QSplitter>(*this, "Sorties");
    control<QWidget>(*this, "ColonneSorties")
        .setMinimumHeight(13 * ligne + 14 * ligne + sorties.handleWidth());

    // Opened tall enough to show every field unscrolled, where the screen
    // has room: placing the window bounds it to the screen.
    const QMargins around = layout()->contentsMargins();
    const int whole = colonne.sizeHint().height() - defilement.sizeHint().height() + entrees->sizeHint().height() +
                      2 * defilement.frameWidth() + around.top() + around.bottom();
    if (whole > height())
        resize(width(), whole);
}

// What the drawings need to show whole at the window's font, the tabs'
// frame and a scroll bar where one shows included.
QSize TFormMontage::drawingsNeed() const
{
    auto& drawings = control<QTabWidget>(const_cast<TFormMontage&>(*this), "Dessins");
    const auto& scroll = control<QScrollArea>(const_cast<TFormMontage&>(*this), "DefilementSchema");
    const QSize content = schematic_->minimumSizeHint().expandedTo(graph_->minimumSizeHint());
    QSize need = content + (drawings.size() - drawings.currentWidget()->size());
    const int bar = scroll.verticalScrollBar()->sizeHint().width();
    if (content.height() > scroll.viewport()->height())
        need.rwidth() += bar;
    return need;
}

// The width goes to the drawings first, up to what shows them whole; then
// to the fields, whose lists widen to their longest entry; then to the
// drawings again.
void TFormMontage::shareWidth()
{
    if (!shown_ || fieldsWidths_.second == 0)
        return;
    auto& colonne = control<QWidget>(*this, "ColonneEntrees");
    const auto& sorties = control<QWidget>(*this, "ColonneSorties");
    const QMargins around = layout()->contentsMargins();
    const int outputs = std::max(drawingsNeed().width(), sorties.minimumSizeHint().width());
    const int room = width() - around.left() - around.right() - layout()->spacing() - outputs;
    const int fields = std::clamp(room, fieldsWidths_.first, fieldsWidths_.second);
    if (colonne.maximumWidth() != fields)
        colonne.setMaximumWidth(fields);
}

void TFormMontage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    shareWidth();
}

void TFormMontage::showEvent(QShowEvent* event)
{
    // The splitter would start from its panes' own heights, and the
    // schematic's is the larger. Once laid out at the size it opens at:
    // the drawings as tall as they need to show whole, while the results
    // keep a third of the height at least (and their few lines); evenly
    // where the drawings need more.
    if (!shown_) {
        shown_ = true;
        layout()->activate();
        shareWidth();
        layout()->activate();
        auto& outputs = control<QSplitter>(*this, "Sorties");
        const int total = outputs.height() - outputs.handleWidth();
        const int results = std::max(total / 3, control<QWidget>(*this, "DefilementResultats").minimumHeight());
        const int drawings = std::min(drawingsNeed().height(), total - results);
        outputs.setSizes(drawings > total / 2 ? QList<int>{total - drawings, drawings} : QList<int>{total / 2, total - total / 2});
    }
    QWidget::showEvent(event);
}

// The keypad's decimal key types the user's decimal separator, whatever
// the keyboard's layout puts on it ("." on many): a number typed on the
// keypad reads as one.
bool TFormMontage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString mine = QString::fromStdString(separateur());
        if ((key->modifiers() & Qt::KeypadModifier) != 0 &&
            (key->text() == QLatin1String(".") || key->text() == QLatin1String(",")) && key->text() != mine) {
            QKeyEvent typed(QEvent::KeyPress, mine == QLatin1String(",") ? Qt::Key_Comma : Qt::Key_Period,
                            key->modifiers(), mine, key->isAutoRepeat(), static_cast<quint16>(key->count()));
            QCoreApplication::sendEvent(watched, &typed);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFormMontage::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        setLeastSizes();
}

// Each key, choice and layout is an edit of the form, shown once made. A
// text put in a field otherwise (pasted by a program) is evaluated as it is.
void TFormMontage::connectFields()
{
    for (FieldView& v : fields_) {
        const Champ c = v.row->champ;
        if (v.edit != nullptr) {
            connect(v.edit, &QLineEdit::textEdited, this, [this, c](const QString& t) {
                form_.saisir(c, t.toStdString());
                showForm();
            });
            connect(v.edit, &QLineEdit::textChanged, this, [this, c](const QString& t) {
                if (showing_ || t.toStdString() == form_.etat(c).texte)
                    return;
                form_.remplacer(c, t.toStdString());
                showForm();
            });
        } else {
            // Also when the entry already shown is chosen again (only
            // "activated" says so); choosing twice changes nothing.
            const auto chosen = [this, c](int index) {
                if (showing_)
                    return;
                form_.choisir(c, index);
                showForm();
            };
            connect(v.list, &QComboBox::currentIndexChanged, this, chosen);
            connect(v.list, &QComboBox::activated, this, chosen);
        }
    }
    QRadioButton* byTotal = choices_[static_cast<std::size_t>(ohmira::Groupe::ParTotal)];
    for (QRadioButton* choice : choices_)
        if (choice != nullptr)
            connect(choice, &QRadioButton::toggled, this, [this, byTotal] {
                if (showing_)
                    return;
                form_.choisirDisposition(byTotal->isChecked());
                showForm();
            });
}

// ---- Computing ----------------------------------------------------------------

std::shared_ptr<const ohmira::StockPrepare> TFormMontage::keptStock() const
{
    ohmira::ui::StockFile file;
    const QFileInfo info(file.path());
    const std::pair<QDateTime, qint64> now(info.exists() ? info.lastModified() : QDateTime(), info.size());
    if (stock_ && now == stockRead_ && file.path() == stockPath_)
        return stock_;
    // A list that cannot be read is said in "Mes résistances"; here it is
    // an empty one, which the calculation refuses with its message.
    const ohmira::ui::StockFile::Loaded loaded = file.load();
    stock_ = std::make_shared<const ohmira::StockPrepare>(loaded.stock);
    stockRead_ = now;
    stockPath_ = file.path();
    return stock_;
}

// Under the field; a screen reader says the message with the field, and
// hears it as an alert when it appears or changes.
void TFormMontage::showMessage(FieldView& v, const QString& message, Said said)
{
    ohmira::ui::MessageLabel* under = v.message;
    if (!message.isEmpty())
        under->setTone(said);
    const bool fresh = !message.isEmpty() && message != under->text();
    // One message replacing another goes and comes back, so that AT-SPI,
    // which has no event for an alert's new text, sees an alert appear.
    if (fresh && !under->isHidden())
        under->hide();
    under->setText(message);
    under->setAccessibleDescription(message);
    under->setVisible(!message.isEmpty());
    v.input()->setAccessibleDescription(message);
    if (fresh)
        annoncer(under);
}

void TFormMontage::showForm()
{
    // What was copied is no longer what is shown.
    if (done_ != nullptr && !done_->isHidden())
        done_->hide();
    showing_ = true;
    QRadioButton* byTotal = choices_[static_cast<std::size_t>(ohmira::Groupe::ParTotal)];
    QRadioButton* byStrings = choices_[static_cast<std::size_t>(ohmira::Groupe::ParBranches)];
    (form_.parTotal() ? byTotal : byStrings)->setChecked(true);
    for (FieldView& v : fields_) {
        const ohmira::EtatChamp& e = form_.etat(v.row->champ);
        if (v.edit != nullptr) {
            const QString t = QString::fromStdString(e.texte);
            if (v.edit->text() != t)
                v.edit->setText(t);
            v.edit->setPlaceholderText(QString::fromStdString(e.indice));
        } else if (v.list->currentIndex() != e.choix) {
            v.list->setCurrentIndex(e.choix);
        }
        v.label->setEnabled(e.actif);
        v.input()->setEnabled(e.actif);
    }
    showing_ = false;
    DispositionProposee->setVisible(form_.groupeActif(ohmira::Groupe::ParTotal));
    if (form_.aJour())
        showResult(*form_.resultat(), form_.lignes());
    grey(!form_.aJour());
    // New results, or the same turning grey or back, are shown from their
    // top: their first line whole, and the mark of stale results in view.
    std::vector<std::string> shown =
        form_.resultat() ? texte::lignesMontage(form_.lignes()) : std::vector<std::string>();
    if (shown != shownLines_ || shownStale_ != form_.resultatsAnciens()) {
        shownLines_ = std::move(shown);
        control<QScrollArea>(*this, "DefilementResultats").verticalScrollBar()->setValue(0);
    }
    shownStale_ = form_.resultatsAnciens();
    for (FieldView& v : fields_) {
        const ohmira::EtatChamp& e = form_.etat(v.row->champ);
        showMessage(v, QString::fromStdString(e.message),
                    e.ton == ohmira::Ton::Note            ? Said::Note
                    : e.ton == ohmira::Ton::Avertissement ? Said::Warning
                                                          : Said::Error);
    }
}

void TFormMontage::grey(bool greyed)
{
    Resultats->setEnabled(!greyed);
    summary_->setEnabled(!greyed);
    stale_->setEnabled(true);
    stale_->setVisible(form_.resultatsAnciens());
    schematic_->setEnabled(!greyed);
    graph_->setEnabled(!greyed);
    DispositionProposee->setEnabled(!greyed);
    BoutonExporter->setEnabled(!greyed);
    BoutonExporterCourbe->setEnabled(!greyed);
    BoutonCopier->setEnabled(!greyed);
}

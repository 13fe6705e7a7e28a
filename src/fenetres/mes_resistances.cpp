// SPDX-FileCopyrightText: 2026 Les développeurs d'Ohmira
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mes_resistances.h"
#include "ui_mes_resistances.h"

#include "core/liste_resistances.h"
#include "ui/application.h"
#include "ui/binder.h"
#include "ui/design_loader.h"
#include "ui/file_dialog.h"
#include "ui/message_label.h"
#include "ui/stock_file.h"
#include "ui/windows.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSaveFile>
#include <QShortcut>
#include <QTableWidget>
#include <QUndoCommand>
#include <QUndoStack>

#include <functional>
#include <string>
#include <utility>

using ohmira::EntreeStock;
using ohmira::Stock;
using ohmira::ui::control;

namespace {

const std::string& separateur() { return ohmira::ui::Application::instance().decimalSeparator(); }

QString enQt(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

struct TFormMesResistances::State {
    ohmira::ui::StockFile file;
    ohmira::ListeResistances list{separateur()};
};

namespace {

// One change of the list: the list before and after it, whole (a few
// hundred entries at most), so that undoing it is as sure as doing it.
class Changement : public QUndoCommand {
public:
    enum class Fois { Premiere, Annulee, Refaite };
    using Appliquer = std::function<void(const Stock&, Fois, const QString& quoi)>;

    Changement(Appliquer appliquer, Stock avant, Stock apres, const QString& quoi)
        : QUndoCommand(quoi), appliquer_(std::move(appliquer)), avant_(std::move(avant)), apres_(std::move(apres))
    {
    }
    void undo() override { appliquer_(avant_, Fois::Annulee, text()); }
    void redo() override
    {
        appliquer_(apres_, premiere_ ? Fois::Premiere : Fois::Refaite, text());
        premiere_ = false;
    }

private:
    Appliquer appliquer_;
    Stock avant_, apres_;
    bool premiere_ = true;
};

// How many changes can be undone: far more than anyone goes back.
constexpr int ChangementsGardes = 100;

}  // namespace

TFormMesResistances::TFormMesResistances(QWidget* parent)
    : QWidget(parent), state_(std::make_unique<State>())
{
    ohmira::ui::loadDesign<Ui::FormMesResistances>(*this, "mes_resistances.ui");
    findControls();
    buildTable();
    for (const std::string& kit : ohmira::ListeResistances::kits())
        ListeKits->addItem(enQt(kit));
    ListePieces->setCurrentIndex(2);
    ohmira::ui::bindWindowHandlers(*this);
    ohmira::ui::closeWithEscape(*this);
    // Each message keeps its room: none moves the list, nor covers it.
    MessageAjout->keepRoom(2);
    MessageVoulue->keepRoom(2);
    MessageStock->keepRoom(3);
    LieuListe->keepRoom(2);
    LieuListe->setTone(ohmira::ui::MessageLabel::Tone::Quiet);
    const QString lieu = QStringLiteral("La liste est gardée dans le fichier %1.")
                             .arg(QDir::toNativeSeparators(state_->file.path()));
    LieuListe->setText(lieu);
    LieuListe->setAccessibleDescription(lieu);
    // Undo and redo of the list's changes, from anywhere in the window
    // but a field, whose own they are there.
    undo_ = new QUndoStack(this);
    undo_->setUndoLimit(ChangementsGardes);
    QAction* annuler = undo_->createUndoAction(this);
    annuler->setShortcuts(QKeySequence::Undo);
    QAction* refaire = undo_->createRedoAction(this);
    refaire->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    addActions({annuler, refaire});
    // A message about an entry goes as soon as the entry changes.
    connect(EditAjout, &QLineEdit::textEdited, this, [this] {
        MessageAjout->clear();
        MessageAjout->setAccessibleDescription(QString());
    });
    // Enter in the new value's field adds it.
    connect(EditAjout, &QLineEdit::returnPressed, this, &TFormMesResistances::BoutonAjouterClick);
    connect(EditVoulue, &QLineEdit::textChanged, this, &TFormMesResistances::findCombinations);
    connect(ListePieces, &QComboBox::currentIndexChanged, this, &TFormMesResistances::findCombinations);
    connect(ListeStock, &QTableWidget::cellChanged, this, &TFormMesResistances::cellEdited);

    // The list kept, as it could be read; a file set aside gets the lines
    // that read written back at once, so they are kept too.
    ohmira::ui::StockFile::Loaded loaded = state_->file.load();
    state_->list.prendre(std::move(loaded.stock));
    if (!loaded.problem.isEmpty()) {
        changed();
        say(loaded.problem, true);
    } else {
        showStock();
        findCombinations();
    }
}

TFormMesResistances::~TFormMesResistances() = default;

const std::vector<EntreeStock>& TFormMesResistances::stock() const
{
    return state_->list.stock();
}

void TFormMesResistances::findControls()
{
    EditAjout = &control<QLineEdit>(*this, "EditAjout");
    MessageAjout = &control<ohmira::ui::MessageLabel>(*this, "MessageAjout");
    ListeStock = &control<QTableWidget>(*this, "ListeStock");
    MessageStock = &control<ohmira::ui::MessageLabel>(*this, "MessageStock");
    ListeKits = &control<QComboBox>(*this, "ListeKits");
    EditVoulue = &control<QLineEdit>(*this, "EditVoulue");
    MessageVoulue = &control<ohmira::ui::MessageLabel>(*this, "MessageVoulue");
    LieuListe = &control<ohmira::ui::MessageLabel>(*this, "LieuListe");
    ListePieces = &control<QComboBox>(*this, "ListePieces");
    Combinaisons = &control<QLabel>(*this, "Combinaisons");
}

void TFormMesResistances::buildTable()
{
    ListeStock->setColumnCount(3);
    ListeStock->setHorizontalHeaderLabels(
        {QStringLiteral("Valeur"), QStringLiteral("Nombre"), QStringLiteral("Tolérance")});
    ListeStock->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ListeStock->verticalHeader()->setVisible(false);
    ListeStock->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListeStock->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListeStock->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    // Delete removes the rows chosen, as the button does.
    auto* supprimer = new QShortcut(QKeySequence::Delete, ListeStock);
    supprimer->setContext(Qt::WidgetShortcut);
    connect(supprimer, &QShortcut::activated, this, &TFormMesResistances::BoutonSupprimerClick);
}

void TFormMesResistances::showStock()
{
    filling_ = true;
    const Stock& stock = state_->list.stock();
    ListeStock->setRowCount(static_cast<int>(stock.size()));
    for (std::size_t i = 0; i < stock.size(); ++i) {
        const int row = static_cast<int>(i);
        const std::array<std::string, 3> cells = state_->list.cellules(i);
        for (int column = 0; column < 3; ++column) {
            auto* item = new QTableWidgetItem(enQt(cells[static_cast<std::size_t>(column)]));
            if (column == 1) {
                item->setToolTip(QStringLiteral("Vide : autant qu'il en faut"));
                if (cells[1].empty())
                    item->setData(Qt::AccessibleTextRole, QStringLiteral("autant qu'il en faut"));
            }
            ListeStock->setItem(row, column, item);
        }
    }
    filling_ = false;
}

bool TFormMesResistances::changed()
{
    showStock();
    const QString problem = state_->file.save(state_->list.stock());
    say(problem, true);
    findCombinations();
    return problem.isEmpty();
}

void TFormMesResistances::say(const QString& message, bool error)
{
    MessageStock->setTone(error ? ohmira::ui::MessageLabel::Tone::Error : ohmira::ui::MessageLabel::Tone::Note);
    MessageStock->setText(message);
    MessageStock->setAccessibleDescription(message);
}

bool TFormMesResistances::change(Stock after, const QString& what)
{
    if (after == state_->list.stock()) {  // nothing to undo
        showStock();
        return true;
    }
    // Done at once by the stack, and again each time it is undone or
    // redone, which is then said with what it was.
    undo_->push(new Changement(
        [this](const Stock& stock, Changement::Fois fois, const QString& quoi) {
            state_->list.prendre(stock);
            if (!changed() || fois == Changement::Fois::Premiere)
                return;
            if (fois == Changement::Fois::Annulee)
                say(QStringLiteral("Annulé : %1 (Ctrl+Maj+Z pour refaire).").arg(quoi));
            else
                say(QStringLiteral("Refait : %1 (Ctrl+Z pour annuler).").arg(quoi));
        },
        state_->list.stock(), std::move(after), what));
    return MessageStock->text().isEmpty() || MessageStock->tone() != ohmira::ui::MessageLabel::Tone::Error;
}

void TFormMesResistances::BoutonAjouterClick()
{
    const ohmira::ListeResistances::Changement c = state_->list.ajouter(EditAjout->text().toStdString());
    if (!c.apres) {
        const QString m = enQt(c.message);
        MessageAjout->setTone(ohmira::ui::MessageLabel::Tone::Error);
        MessageAjout->setText(m);
        MessageAjout->setAccessibleDescription(m);
        EditAjout->setFocus();
        return;
    }
    // Bands or a code: how they were read, for the user to check.
    MessageAjout->setTone(ohmira::ui::MessageLabel::Tone::Note);
    MessageAjout->setText(enQt(c.message));
    MessageAjout->setAccessibleDescription(MessageAjout->text());
    change(*c.apres, enQt(c.quoi));
    EditAjout->clear();
    if (const auto row = state_->list.rang(*c.entree))
        ListeStock->selectRow(static_cast<int>(*row));
}

void TFormMesResistances::BoutonSupprimerClick()
{
    std::vector<std::size_t> rows;
    for (const QModelIndex& i : ListeStock->selectionModel()->selectedRows())
        if (i.row() >= 0)
            rows.push_back(static_cast<std::size_t>(i.row()));
    const ohmira::ListeResistances::Changement c = state_->list.retirer(rows);
    if (!c.apres) {
        say(enQt(c.message));
        return;
    }
    ListeStock->clearSelection();
    if (change(*c.apres, enQt(c.quoi)))
        say(enQt(c.message));
}

void TFormMesResistances::BoutonKitClick()
{
    const int i = ListeKits->currentIndex();
    if (i < 0)
        return;
    const ohmira::ListeResistances::Changement c = state_->list.ajouterKit(static_cast<std::size_t>(i));
    if (c.apres)
        change(*c.apres, enQt(c.quoi));
}

void TFormMesResistances::cellEdited(int row, int column)
{
    if (filling_ || row < 0 || static_cast<std::size_t>(row) >= state_->list.stock().size())
        return;
    const QTableWidgetItem* item = ListeStock->item(row, column);
    const std::string texte = item != nullptr ? item->text().toStdString() : std::string();
    // Changing the table from within its own signal would pull the cell
    // from under its editor: done once the edit is over.
    QMetaObject::invokeMethod(
        this,
        [this, row, column, texte] {
            if (static_cast<std::size_t>(row) >= state_->list.stock().size())
                return;
            const ohmira::ListeResistances::Changement c =
                state_->list.modifier(static_cast<std::size_t>(row), column, texte);
            if (!c.apres) {
                showStock();
                say(enQt(c.message), true);
                return;
            }
            change(*c.apres, enQt(c.quoi));
        },
        Qt::QueuedConnection);
}

bool TFormMesResistances::importFile(const QString& path)
{
    const QString nom = QDir::toNativeSeparators(path);
    const ohmira::ui::ListFileRead read = ohmira::ui::readListFile(path);
    if (!read.bytes) {
        say(QStringLiteral("Rien n'a été importé : %1 ne peut être lu (%2).").arg(nom, read.problem), true);
        return false;
    }
    const QByteArray& bytes = *read.bytes;
    const ohmira::ListeResistances::Changement c = state_->list.importer(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), nom.toStdString());
    if (!c.apres) {
        say(enQt(c.message), true);
        return false;
    }
    if (change(*c.apres, enQt(c.quoi)))
        say(enQt(c.message));
    return true;
}

bool TFormMesResistances::exportFile(const QString& path)
{
    const QString nom = QDir::toNativeSeparators(path);
    const std::string texte = ohmira::ecrireStock(state_->list.stock(), separateur());
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    // Flushed and checked before commit(), which would otherwise put a cut
    // file in place of the old one (ui/stock_file.cpp).
    const auto taille = static_cast<qint64>(texte.size());
    bool ecrit = file.open(QIODevice::WriteOnly) && file.write(texte.data(), taille) == taille && file.flush() &&
                 file.error() == QFileDevice::NoError;
    if (file.isOpen()) {
        if (!ecrit)
            file.cancelWriting();  // the temporary file removed, nothing renamed
        ecrit = file.commit() && ecrit;
    }
    if (!ecrit) {
        say(QStringLiteral("La liste n'a pu être exportée dans %1 ; un fichier déjà là reste tel qu'il était.")
                .arg(nom),
            true);
        return false;
    }
    say(QStringLiteral("Liste exportée dans %1.").arg(nom));
    return true;
}

// Lists are text files; any other name may be chosen too.
static const QStringList FiltresListes = {QStringLiteral("Listes de résistances (*.txt)"),
                                          QStringLiteral("Tous les fichiers (*)")};

void TFormMesResistances::BoutonImporterClick()
{
    const QString path = ohmira::ui::askFileToOpen(*this, QStringLiteral("Importer une liste de résistances"),
                                                   QDir::homePath(), FiltresListes);
    if (!path.isEmpty())
        importFile(path);
}

void TFormMesResistances::BoutonExporterClick()
{
    const QString path = ohmira::ui::askFileToSave(*this, QStringLiteral("Exporter la liste de résistances"),
                                                   QDir::homePath() + QStringLiteral("/resistances.txt"),
                                                   FiltresListes);
    if (!path.isEmpty())
        exportFile(path);
}

void TFormMesResistances::findCombinations()
{
    const ohmira::ListeResistances::Recherche r =
        state_->list.chercher(EditVoulue->text().toStdString(), ListePieces->currentIndex() + 1);
    const QString m = enQt(r.message);
    MessageVoulue->setTone(ohmira::ui::MessageLabel::Tone::Error);
    MessageVoulue->setText(m);
    MessageVoulue->setAccessibleDescription(m);
    QStringList lines;
    for (const std::string& l : r.lignes)
        lines << enQt(l);
    Combinaisons->setText(lines.join(QLatin1Char('\n')));
}

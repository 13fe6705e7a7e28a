// SPDX-FileCopyrightText: 2026 Les développeurs d'Ohmira
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lire_resistance.h"
#include "ui_lire_resistance.h"

#include "core/lecture_resistance.h"
#include "ui/application.h"
#include "ui/design_loader.h"
#include "ui/plan_painter.h"
#include "ui/windows.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>

#include <string>

using ohmira::Anneau;
using ohmira::ui::control;

namespace {

QString enQt(const std::string& s) { return QString::fromStdString(s); }

// A band's colour as its list shows it: a swatch, framed so that white and
// the pale colours show on any background.
QIcon echantillon(Anneau a, int cote)
{
    QPixmap pixmap(cote, cote);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(ohmira::ui::colourOf({ohmira::Teinte::BordAnneau}));
    p.setBrush(ohmira::ui::colourOf({ohmira::teinteAnneau(a)}));
    p.drawRect(QRectF(0.5, 0.5, cote - 1, cote - 1));
    return QIcon(pixmap);
}

}  // namespace

TFormLireResistance::TFormLireResistance(QWidget* parent)
    : QWidget(parent),
      lecture_(std::make_unique<ohmira::LectureResistance>(
          ohmira::ui::Application::instance().decimalSeparator()))
{
    ohmira::ui::loadDesign<Ui::FormLireResistance>(*this, "lire_resistance.ui");
    findControls();
    ohmira::ui::closeWithEscape(*this);

    Dessin->setMaker([this](const ohmira::Metrique& m) { return lecture_->plan(m, selection_); });
    Dessin->setScaleRange(1, 1.5);
    Dessin->setClickable({"anneau"});
    // A band clicked: its list, open, at the focus.
    connect(Dessin, &ohmira::ui::PlanView::markClicked, this, [this](const QString&, int position) {
        if (position >= 0 && position < BandesMax && anneaux_[std::size_t(position)]->isVisible()) {
            anneaux_[std::size_t(position)]->setFocus(Qt::MouseFocusReason);
            anneaux_[std::size_t(position)]->showPopup();
        }
    });
    connect(NombreAnneaux, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!filling_ && lecture_->choisirNombre(index + ohmira::LectureResistance::NombreMin))
            showState();
    });
    for (int i = 0; i < BandesMax; ++i)
        connect(anneaux_[std::size_t(i)], &QComboBox::currentIndexChanged, this, [this, i] { bandChosen(i); });
    // What the user types only: the field set by the window is no edit.
    connect(EditTexte, &QLineEdit::textEdited, this, [this](const QString& texte) {
        lecture_->saisir(texte.toStdString());
        showState();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
    showState();
}

TFormLireResistance::~TFormLireResistance()
{
    // Closing the window as it goes moves the focus: nothing of it may
    // answer then, its state already gone.
    disconnect(qApp, nullptr, this, nullptr);
    Dessin->setMaker({});
}

void TFormLireResistance::findControls()
{
    NombreAnneaux = &control<QComboBox>(*this, "NombreAnneaux");
    for (int i = 0; i < BandesMax; ++i) {
        const std::string n = std::to_string(i + 1);
        legendes_[std::size_t(i)] = &control<QLabel>(*this, ("LegendeAnneau" + n).c_str());
        anneaux_[std::size_t(i)] = &control<QComboBox>(*this, ("Anneau" + n).c_str());
    }
    EditTexte = &control<QLineEdit>(*this, "EditTexte");
    Reponse = &control<QLabel>(*this, "Reponse");
    Dessin = &control<ohmira::ui::PlanView>(*this, "Dessin");
}

void TFormLireResistance::fillList(int position)
{
    QComboBox& list = *anneaux_[std::size_t(position)];
    const std::vector<Anneau> permis = lecture_->permis(position);
    bool same = list.count() == static_cast<int>(permis.size());
    for (int i = 0; same && i < list.count(); ++i)
        same = list.itemData(i).toInt() == static_cast<int>(permis[std::size_t(i)]);
    if (same)
        return;
    list.clear();
    const int cote = list.fontMetrics().height() - 2;
    for (const Anneau a : permis)
        list.addItem(echantillon(a, cote), enQt(std::string(ohmira::proprietes(a).nom)), static_cast<int>(a));
}

void TFormLireResistance::showState()
{
    filling_ = true;
    const int nombre = lecture_->nombre();
    NombreAnneaux->setCurrentIndex(nombre - ohmira::LectureResistance::NombreMin);
    for (int i = 0; i < BandesMax; ++i) {
        QLabel& legende = *legendes_[std::size_t(i)];
        QComboBox& list = *anneaux_[std::size_t(i)];
        const bool shown = i < nombre;
        legende.setVisible(shown);
        list.setVisible(shown);
        if (!shown)
            continue;
        // "Anneau 3 (multiplicateur)", its rank the mnemonic.
        QString nom = enQt(lecture_->nomAnneau(i));
        list.setAccessibleName(nom);
        legende.setText(nom.insert(nom.indexOf(QLatin1Char(' ')) + 1, QLatin1Char('&')) + QStringLiteral(" :"));
        fillList(i);
        list.setCurrentIndex(list.findData(static_cast<int>(lecture_->anneaux()[std::size_t(i)])));
    }
    filling_ = false;
    const QString texte = enQt(lecture_->texte());
    if (EditTexte->text() != texte)
        EditTexte->setText(texte);
    QStringList lignes;
    for (const std::string& l : lecture_->reponse())
        lignes << enQt(l);
    Reponse->setText(lignes.join(QLatin1Char('\n')));
    Reponse->setAccessibleDescription(Reponse->text());
    Dessin->remake();
}

void TFormLireResistance::bandChosen(int position)
{
    if (filling_)
        return;
    QComboBox& list = *anneaux_[std::size_t(position)];
    if (list.currentIndex() < 0)
        return;
    if (lecture_->choisirAnneau(position, static_cast<Anneau>(list.currentData().toInt())))
        showState();
}

void TFormLireResistance::focusMoved(QWidget* now)
{
    int selection = -1;
    for (int i = 0; i < BandesMax; ++i) {
        // The list itself, or its open popup.
        const QComboBox& list = *anneaux_[std::size_t(i)];
        if (now != nullptr && (now == &list || now == list.view() || list.view()->isAncestorOf(now)))
            selection = i;
    }
    if (selection == selection_)
        return;
    selection_ = selection;
    Dessin->remake();
}

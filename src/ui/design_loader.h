// SPDX-FileCopyrightText: 2026 Les développeurs d'Ohmira
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Builds a window's design into the window object. The designs (Qt Designer
// .ui files in designs/) are compiled by uic with the program
// (src/fenetres/CMakeLists.txt): ui_led_pass.h holds Ui::Form1, whose
// setupUi() creates the controls. A design's classes, properties and root
// class are thus checked when the program is built; what only shows at run
// time (a picture that cannot be read) stops with a DesignError naming the
// design.

#include "ui/design_error.h"

#include <QLatin1String>
#include <QString>
#include <QWidget>

#include <functional>

namespace ohmira::ui {

// The designs' texts, as the compiled designs show them: in French and as
// written, with no lookup in a translation.
inline QString asWritten(const char* text, const char* /*disambiguation*/ = nullptr)
{
    return QString::fromUtf8(text);
}

// After setupUi(): names the design on the window (for DesignError's
// messages), gives the push buttons Enter as a key that presses them
// (pressWithEnter), checks the pictures and applies the font rule
// (ui/fonts.h). Throws DesignError.
void finishDesign(QWidget& root, const char* fileName);

// Runs `setup` (a design's setupUi) with each font it gives turned into the
// font shown at once (DesignFontsAsGiven), then finishes the design.
void buildDesign(QWidget& root, const char* fileName, const std::function<void()>& setup);

// Builds the compiled design Design (Ui::Form1) of the file `fileName`
// ("led_pass.ui") into `root`, which must be of the design's root class.
template <class Design, class Root>
void loadDesign(Root& root, const char* fileName)
{
    Design design;
    buildDesign(root, fileName, [&] { design.setupUi(&root); });
}

// The control named `name` in `root`, of class T. Throws DesignError when the
// design lacks it or gives it another class.
template <class T>
T& control(QWidget& root, const char* name)
{
    T* found = root.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr)
        designError(root, QStringLiteral("contrôle %1 (%2) introuvable")
                              .arg(QLatin1String(name),
                                   QLatin1String(T::staticMetaObject.className())));
    return *found;
}

}  // namespace ohmira::ui

// SPDX-FileCopyrightText: 2026 Les développeurs d'Ohmira
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/design_loader.h"

#include "ui/controls.h"
#include "ui/fonts.h"

#include <QPushButton>
#include <QStringList>

namespace ohmira::ui {

namespace {

void finish(QWidget& root, const char* fileName, double scale, int stretch)
{
    root.setProperty(DesignProperty, QString::fromUtf8(fileName));
    for (QPushButton* button : root.findChildren<QPushButton*>())
        pressWithEnter(*button);
    QStringList errors;
    for (const Picture* picture : root.findChildren<Picture*>())
        if (!picture->error().isEmpty())
            errors << QStringLiteral("%1 : %2").arg(picture->objectName(), picture->error());
    if (!errors.isEmpty())
        designError(root, errors.join(QStringLiteral(" ; ")));
    applyDesignFonts(root, scale, stretch);
}

}  // namespace

void finishDesign(QWidget& root, const char* fileName)
{
    finish(root, fileName, fontScale(), designStretch());
}

void buildDesign(QWidget& root, const char* fileName, const std::function<void()>& setup)
{
    const double scale = fontScale();
    const int stretch = designStretch();
    {
        const DesignFontsAsGiven fonts(scale, stretch);
        setup();
    }
    finish(root, fileName, scale, stretch);
}

}  // namespace ohmira::ui

// SPDX-FileCopyrightText: 2026 Les développeurs d'Ohmira
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/design_loader.h"

#include "ui/controls.h"
#include "ui/fonts.h"

#include <QPushButton>
#include <QStringList>

namespace ohmira::ui {

void finishDesign(QWidget& root, const char* fileName)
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
    applyDesignFonts(root, fontScale(), designStretch());
}

}  // namespace ohmira::ui

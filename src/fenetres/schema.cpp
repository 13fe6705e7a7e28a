// SPDX-FileCopyrightText: 2026 Les développeurs d'Ohmira
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "schema.h"
#include "ui_schema.h"

TForm3::TForm3()
    : PictureWindow([](QWidget& window) { ohmira::ui::loadDesign<Ui::Form3>(window, "schema.ui"); })
{
}

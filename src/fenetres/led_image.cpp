// SPDX-FileCopyrightText: 2026 Les développeurs d'Ohmira
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "led_image.h"
#include "ui_led_image.h"

TForm2::TForm2()
    : PictureWindow([](QWidget& window) { ohmira::ui::loadDesign<Ui::Form2>(window, "led_image.ui"); })
{
}

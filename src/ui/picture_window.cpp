// SPDX-FileCopyrightText: 2026 Les développeurs d'Ohmira
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/picture_window.h"

#include "ui/binder.h"
#include "ui/scrolling.h"
#include "ui/windows.h"

namespace ohmira::ui {

PictureWindow::PictureWindow(void (*loadDesign)(QWidget& window))
{
    loadDesign(*this);
    scrollAutomatically(*this);
    bindHandlers(*this, {});  // a design binding anything here is an error
    placeWindow(*this);
}

}  // namespace ohmira::ui

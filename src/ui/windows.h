// SPDX-FileCopyrightText: 2026 Les développeurs d'Ohmira
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Window-level rules shared by every window: where it opens, its frame, how
// the main window shows the others, and where its bare background is.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QWidget;

namespace ohmira::ui {

// A window that the main window's menu shows: the handler its menu item
// names in the main window's design, and how to create it.
struct MenuWindow {
    const char* menuHandler;  // "ImageduneLED1Click"
    std::unique_ptr<QWidget> (*create)();
};

// A window on the screen that another one opens around: the other leaves
// it in view where the screen has room, and its controls named `results`
// in any case where the screen allows.
struct Neighbour {
    const QWidget* window;
    std::span<const char* const> results;
};

// A tool window: a modeless window of the main window's tools menu, one row
// of the program's table of them (ToolWindowOwner, ui/tool_windows.h, owns,
// creates, places and shows it).
struct ToolWindow {
    const char* name;      // "montage": how the program and its tests ask for it
    const char* menuText;  // "&Montage sur mesure…": its menu item, mnemonic included
    std::unique_ptr<QWidget> (*create)();
    // Where it opens the first time, before it is shown (null: where the
    // window manager puts it), around the windows then on the screen: the
    // main window first, then the other tool windows shown; afterwards it
    // stays where the user leaves it.
    void (*place)(QWidget& window, std::span<const Neighbour> around);
    const char* shortcut = "";  // its menu item's, "Ctrl+M" ("" for none)
    // Its controls to leave in view when another window opens (its results).
    std::span<const char* const> results = {};
};

// Applies the window settings the design stores as dynamic properties on
// its root, then places the window:
//   screenPosition  point  where the outer frame's top-left corner opens
//   borderStyle     "fixed": the user cannot resize it; its size is what
//                   the design's minimum and maximum sizes leave (for a
//                   main window: the central widget's, plus the menu bar)
//                   "sizeable": the design's size is the outer size, frame
//                   included (see showModal)
//   borderIcons     "minimize" or "minimize,maximize"; the close button and
//                   the system menu are always there
// Throws DesignError when a setting is missing or unknown.
void placeWindow(QWidget& window);

// Shows `window` modally over the whole program and returns when the user
// has closed it; closing only hides it, so it keeps its state, position and
// size for next time. It belongs to `owner` (transient for it: one task-bar
// entry), and minimising either minimises both. The first time, a sizeable
// window's client area is its outer size less the frame the window manager
// gives it once on screen. Afterwards `owner` is active again with its
// focus where it was.
void showModal(QWidget& window, QWidget& owner);

// The frame the window manager put around a shown window: on X11 what it
// reports (_NET_FRAME_EXTENTS), elsewhere what Qt knows. Empty while it is
// not known yet (on X11: before the window manager has taken the window).
std::optional<QMargins> windowFrame(const QWidget& window);

// Where a shown window's frame stands now (its top-left corner): on X11
// read from the X server, which Qt's move events can lag behind. Empty while
// the frame is not known.
std::optional<QPoint> framePosition(const QWidget& window);

// A window on the screen, as placing another sees it: its frame, and the
// places of what it shows that must stay in view (its results).
struct Around {
    QRect frame;
    std::vector<QRect> keep;
};

// Where a window opens among others, their frames given, on a screen whose
// free area is `screen`: `wanted` big at most and `minimum` at least (outer
// sizes, frame included). In order:
// - beside them, in a part of the screen none of them covers, as big as it
//   leaves the window (then right of the first, the main window, left of
//   it, below, above), next to the first with its top or left edge level
//   with the first's where the screen allows;
// - else as big as the screen allows while hiding none of what they keep in
//   view, where it hides the least of them (then the right of the screen
//   first, then its top);
// - else at its least size, where it hides the least of what they keep in
//   view, then of them.
// Always wholly on the screen, shrunk to it if the screen is smaller.
// Returns the outer frame.
QRect placeAmong(const QRect& screen, std::span<const Around> around, QSize wanted, QSize minimum);

// The same beside the main window alone, `keep` its parts to leave in view.
QRect placeBeside(const QRect& screen, const QRect& main, QSize wanted, QSize minimum,
                  std::span<const QRect> keep = {});

// A tool window's first place, opened around windows on the screen (the
// main window first, which cannot be moved): as placeAmong says, at most its
// own size, at least its least size. A result is kept in view from its left
// edge to its window's right edge: a line of text grows to the right as
// its figures change.
void placeAround(QWidget& window, std::span<const Neighbour> around);

// Places `window`, not yet shown, where `place` says for a given frame
// (its outer rectangle): at once with `guess`, the frame another window of
// the program has; again once the window manager has framed it, if its own
// frame differs (a resizable window may get a grip the other lacks) or
// `place` says otherwise for it now (its least size changed as it showed).
void placeFramed(QWidget& window, QMargins guess, std::function<QRect(QMargins)> place);

// Asks for a shown window's frame to stand at `place`, its size unchanged.
void moveFrame(QWidget& window, QPoint place);

// Asks the window manager to let the user move a window neither by its
// title bar nor by its window menu (X11: the move function left out of the
// Motif hints Qt wrote for the window). In steps that do not wait for the X
// server on the window's way to the screen: the constructor asks for the
// hints' name, created() (the window exists: QEvent::WinIdChange) for the
// hints, and shown() (just before it goes on screen: QEvent::Show), once
// the answers have come in the meantime, writes them back without Move. A
// step called without the one before asks what it lacks, and waits.
class MoveForbidder {
public:
    MoveForbidder();
    ~MoveForbidder();
    MoveForbidder(const MoveForbidder&) = delete;
    MoveForbidder& operator=(const MoveForbidder&) = delete;

    void created(QWidget& window);
    void shown(QWidget& window);

private:
    std::optional<unsigned int> hintsAsked_;  // the question's X sequence number
    unsigned int hintsOf_ = 0;                // the X window it was asked of
};

// Escape closes `window`, as it closes a dialog (a tool window is only
// hidden, and keeps what was typed). Only an Escape no control took: an
// open list takes its own and closes alone, a cell being edited gives the
// edit up; a shortcut would come before them and close the window too.
void closeWithEscape(QWidget& window);

// The widget that shows the window's bare background, around and between
// its controls: the client of a window that scrolls automatically
// (ui/scrolling.h), the central widget of a main window, else the window
// itself. The window's own mouse events happen there.
QWidget& clientArea(QWidget& window);

}  // namespace ohmira::ui

// SPDX-FileCopyrightText: 2026 Les développeurs d'Ohmira
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/windows.h"

#include "ui/design_error.h"
#include "ui/scrolling.h"

#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QKeySequence>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QMainWindow>
#include <QPoint>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace ohmira::ui {

namespace {

// Set by placeWindow on sizeable windows until their first showModal.
constexpr const char* PendingOuterSize = "ohmiraPendingOuterSize";

QVariant setting(const QWidget& window, const char* name, QMetaType::Type type)
{
    const QVariant value = window.property(name);
    if (!value.isValid() || value.metaType().id() != type)
        designError(window, QStringLiteral("réglage %1 absent ou du mauvais type")
                         .arg(QLatin1String(name)));
    return value;
}

// ---- X11 -------------------------------------------------------------------

xcb_connection_t* x11()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto* app = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return app != nullptr ? app->connection() : nullptr;
}

template <class Reply>
using XReply = std::unique_ptr<Reply, decltype(&std::free)>;

// Atoms asked of the server, once per name and connection: an atom does not
// change while the connection lasts, and each question is a wait for the
// server. A question may be sent early (askAtom) and its answer read later.
struct KnownAtom {
    xcb_atom_t atom = XCB_ATOM_NONE;
    std::optional<unsigned int> asked;  // the question's sequence number
};

KnownAtom& knownAtom(xcb_connection_t* x, const char* name)
{
    static std::map<std::pair<xcb_connection_t*, std::string>, KnownAtom> known;
    return known[std::make_pair(x, std::string(name))];
}

xcb_intern_atom_cookie_t internAtom(xcb_connection_t* x, const char* name)
{
    return xcb_intern_atom(x, 0, static_cast<uint16_t>(std::strlen(name)), name);
}

// Sends the question now, so that atom() finds the answer come.
void askAtom(xcb_connection_t* x, const char* name)
{
    KnownAtom& known = knownAtom(x, name);
    if (known.atom != XCB_ATOM_NONE || known.asked)
        return;
    known.asked = internAtom(x, name).sequence;
    xcb_flush(x);
}

xcb_atom_t atom(xcb_connection_t* x, const char* name)
{
    KnownAtom& known = knownAtom(x, name);
    if (known.atom == XCB_ATOM_NONE) {
        const xcb_intern_atom_cookie_t asked =
            known.asked ? xcb_intern_atom_cookie_t{*known.asked} : internAtom(x, name);
        known.asked.reset();
        const XReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(x, asked, nullptr),
                                                    &std::free);
        if (reply != nullptr)
            known.atom = reply->atom;
    }
    return known.atom;
}

// The answer to a property request's 32-bit values; empty when the
// property is absent or of another kind.
std::vector<uint32_t> propertyValues(xcb_connection_t* x, xcb_get_property_cookie_t asked,
                                     xcb_atom_t type, uint32_t count)
{
    const XReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(x, asked, nullptr),
                                                 &std::free);
    if (reply == nullptr || reply->type != type || reply->format != 32 ||
        reply->value_len != count)
        return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + count};
}

std::vector<uint32_t> property(xcb_connection_t* x, xcb_window_t window, xcb_atom_t name,
                               xcb_atom_t type, uint32_t count)
{
    return propertyValues(x, xcb_get_property(x, 0, window, name, type, 0, count), type, count);
}

// The server counts in screen pixels; Qt's coordinates are scaled by the
// device pixel ratio on a high-density screen.
int toLogical(const QWidget& window, int pixels)
{
    return static_cast<int>(std::lround(pixels / window.devicePixelRatioF()));
}

// ---- Modal windows -----------------------------------------------------------

// While a window is shown modally: ends its loop when it is closed, gives
// it its outer size once the window manager has framed it, and minimises
// and restores it together with its owner.
class ModalWatcher : public QObject {
public:
    ModalWatcher(QEventLoop& loop, QWidget& window, QWidget& owner)
        : loop_(loop), window_(window), owner_(owner)
    {
        window_.installEventFilter(this);
        owner_.installEventFilter(this);
    }
    ~ModalWatcher() override
    {
        window_.removeEventFilter(this);
        owner_.removeEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_) {
            switch (event->type()) {
            case QEvent::Hide:
                // Minimised, it is hidden from the screen but still open.
                if (window_.isHidden())
                    loop_.quit();
                break;
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
                giveOuterSize(window_);
                break;
            case QEvent::WindowStateChange:
                followLater();
                break;
            default:
                break;
            }
        } else if (event->type() == QEvent::WindowStateChange) {
            restoring_ = !owner_.isMinimized();
            followLater();
        }
        return false;
    }

    // Once the window manager has done what it does itself: window managers
    // minimise a window with its owner, but not all the owner with the
    // window, nor give the window back with the owner.
    void followLater()
    {
        QMetaObject::invokeMethod(this, &ModalWatcher::follow, Qt::QueuedConnection);
    }

    void follow()
    {
        if (window_.isHidden())
            return;
        if (window_.isMinimized() && !owner_.isMinimized()) {
            if (restoring_) {
                window_.showNormal();
                window_.activateWindow();
            } else {
                owner_.showMinimized();
            }
        } else if (restoring_ && !owner_.isMinimized()) {
            // The owner is back: so is the window that blocks it, on top.
            window_.showNormal();
            window_.raise();
            window_.activateWindow();
        }
        restoring_ = false;
    }

    // The design's outer size less the frame, once the frame is known.
    static void giveOuterSize(QWidget& window)
    {
        const QVariant outer = window.property(PendingOuterSize);
        if (!outer.isValid())
            return;
        const std::optional<QMargins> frame = windowFrame(window);
        if (!frame)
            return;
        window.setProperty(PendingOuterSize, QVariant());
        window.resize(outer.toSize().shrunkBy(*frame));
    }

private:
    QEventLoop& loop_;
    QWidget& window_;
    QWidget& owner_;
    bool restoring_ = false;
};

}  // namespace

void placeWindow(QWidget& window)
{
    const QPoint position = setting(window, "screenPosition", QMetaType::QPoint).toPoint();
    const QString border = setting(window, "borderStyle", QMetaType::QString).toString();
    const QString icons = setting(window, "borderIcons", QMetaType::QString).toString();

    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (icons == QLatin1String("minimize"))
        flags |= Qt::WindowMinimizeButtonHint;
    else if (icons == QLatin1String("minimize,maximize"))
        flags |= Qt::WindowMinMaxButtonsHint;
    else
        designError(window, QStringLiteral("borderIcons « %1 » inconnu").arg(icons));

    if (border == QLatin1String("fixed")) {
        if (QLayout* layout = window.layout())
            layout->setSizeConstraint(QLayout::SetFixedSize);
        else
            window.setFixedSize(window.size());
    } else if (border == QLatin1String("sizeable")) {
        window.setProperty(PendingOuterSize, window.size());
    } else {
        designError(window, QStringLiteral("borderStyle « %1 » inconnu").arg(border));
    }

    window.setWindowFlags(flags);
    window.move(position);
}

void showModal(QWidget& window, QWidget& owner)
{
    if (window.isVisible())
        return;
    const QVariant outer = window.property(PendingOuterSize);
    if (outer.isValid()) {
        // Known only once it is on screen (see ModalWatcher); meanwhile the
        // frame of the owner is the best guess.
        ModalWatcher::giveOuterSize(window);
        if (const std::optional<QMargins> frame = windowFrame(owner);
            frame && window.property(PendingOuterSize).isValid())
            window.resize(outer.toSize().shrunkBy(*frame));
    }

    window.winId();
    window.windowHandle()->setTransientParent(owner.window()->windowHandle());

    QEventLoop loop;
    ModalWatcher watcher(loop, window, owner);
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    if (xcb_connection_t* x = x11()) {
        // Qt tells the window manager only of dialogs' and tools' owners,
        // and clears the property of other windows as it maps them.
        const auto parent = static_cast<xcb_window_t>(owner.window()->winId());
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                            XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &parent);
        xcb_flush(x);
    }
    window.raise();
    window.activateWindow();
    loop.exec(QEventLoop::DialogExec);

    owner.activateWindow();
}

namespace {

// The frame from _NET_FRAME_EXTENTS (left, right, top, bottom, in the
// server's pixels).
std::optional<QMargins> frameFromExtents(const QWidget& window, const std::vector<uint32_t>& extents)
{
    if (extents.size() != 4)
        return std::nullopt;
    const auto logical = [&window](uint32_t v) { return toLogical(window, int(v)); };
    return QMargins(logical(extents[0]), logical(extents[2]), logical(extents[1]),
                    logical(extents[3]));
}

xcb_get_property_cookie_t askFrameExtents(xcb_connection_t* x, xcb_window_t id)
{
    return xcb_get_property(x, 0, id, atom(x, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4);
}

}  // namespace

std::optional<QMargins> windowFrame(const QWidget& window)
{
    if (xcb_connection_t* x = x11()) {
        const auto id = static_cast<xcb_window_t>(window.internalWinId());
        if (id == 0)
            return std::nullopt;
        return frameFromExtents(
            window, propertyValues(x, askFrameExtents(x, id), XCB_ATOM_CARDINAL, 4));
    }
    if (!window.isVisible())
        return std::nullopt;
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                    frame.right() - client.right(), frame.bottom() - client.bottom());
}

std::optional<QPoint> framePosition(const QWidget& window)
{
    if (xcb_connection_t* x = x11()) {
        const auto id = static_cast<xcb_window_t>(window.internalWinId());
        if (id == 0)
            return std::nullopt;
        // Both questions at once: one wait for the server, not two.
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
        const xcb_get_property_cookie_t extentsAsked = askFrameExtents(x, id);
        const xcb_translate_coordinates_cookie_t clientAsked =
            xcb_translate_coordinates(x, id, root, 0, 0);
        const std::optional<QMargins> frame =
            frameFromExtents(window, propertyValues(x, extentsAsked, XCB_ATOM_CARDINAL, 4));
        const XReply<xcb_translate_coordinates_reply_t> client(
            xcb_translate_coordinates_reply(x, clientAsked, nullptr), &std::free);
        if (!frame || client == nullptr)
            return std::nullopt;
        return QPoint(toLogical(window, client->dst_x) - frame->left(),
                      toLogical(window, client->dst_y) - frame->top());
    }
    const std::optional<QMargins> frame = windowFrame(window);
    if (!frame)
        return std::nullopt;
    return window.geometry().topLeft() - QPoint(frame->left(), frame->top());
}

namespace {

qint64 areaOf(const QRect& r)
{
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

// The parts of `screen` that none of `obstacles` covers, each as large as
// it can be along both axes: their edges are the screen's and the
// obstacles'. A few windows and results make a few hundred candidates.
std::vector<QRect> freeParts(const QRect& screen, const std::vector<QRect>& obstacles)
{
    std::vector<int> lefts{screen.left()}, rights{screen.right()}, tops{screen.top()}, bottoms{screen.bottom()};
    for (const QRect& o : obstacles) {
        lefts.push_back(o.right() + 1);
        rights.push_back(o.left() - 1);
        tops.push_back(o.bottom() + 1);
        bottoms.push_back(o.top() - 1);
    }
    std::vector<QRect> parts;
    for (const int l : lefts)
        for (const int r : rights)
            for (const int t : tops)
                for (const int b : bottoms) {
                    const QRect part(QPoint(l, t), QPoint(r, b));
                    if (part.isEmpty() || !screen.contains(part))
                        continue;
                    if (std::none_of(obstacles.begin(), obstacles.end(),
                                     [&](const QRect& o) { return o.intersects(part); }))
                        parts.push_back(part);
                }
    return parts;
}

// Where a window `size` big may stand in `part` for the area hidden of
// `rects` to be least: along each axis that area changes slope only where
// an edge of the window meets an edge of one of them, or at the part's
// ends, so the least is at one of those places.
std::vector<QPoint> places(const QRect& part, QSize size, const std::vector<QRect>& rects)
{
    const int xLow = part.left(), xHigh = part.right() - size.width() + 1;
    const int yLow = part.top(), yHigh = part.bottom() - size.height() + 1;
    std::vector<int> xs{xLow, xHigh}, ys{yLow, yHigh};
    for (const QRect& r : rects) {
        for (const int x : {r.left() - size.width(), r.right() + 1, r.left(), r.right() - size.width() + 1})
            xs.push_back(std::clamp(x, xLow, xHigh));
        for (const int y : {r.top() - size.height(), r.bottom() + 1, r.top(), r.bottom() - size.height() + 1})
            ys.push_back(std::clamp(y, yLow, yHigh));
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::vector<QPoint> found;
    for (const int x : xs)
        for (const int y : ys)
            found.emplace_back(x, y);
    return found;
}

qint64 hiddenOf(const QRect& place, const std::vector<QRect>& rects)
{
    qint64 hidden = 0;
    for (const QRect& r : rects)
        hidden += areaOf(place & r);
    return hidden;
}

}  // namespace

QRect placeAmong(const QRect& screen, std::span<const Around> around, QSize wanted, QSize minimum)
{
    wanted = wanted.boundedTo(screen.size());
    minimum = minimum.boundedTo(wanted);
    if (around.empty())
        return QRect(screen.topLeft(), wanted);
    const QRect main = around.front().frame;
    std::vector<QRect> frames, keep;
    for (const Around& a : around) {
        frames.push_back(a.frame);
        for (const QRect& k : a.keep)
            keep.push_back(k & screen);
    }
    std::erase_if(keep, [](const QRect& k) { return k.isEmpty(); });
    const auto fits = [&](QSize size) {
        return size.width() >= minimum.width() && size.height() >= minimum.height();
    };

    // Beside them: the biggest window a free part holds, next to the main
    // window, its top or left edge level with the main window's where the
    // part allows. A part covers none of the main window, so it is on one
    // side of it at least; between two as big, the side first in the
    // order right, left, below, above.
    std::optional<QRect> best;
    std::pair<qint64, int> bestRank;
    for (const QRect& part : freeParts(screen, frames)) {
        const QSize size = wanted.boundedTo(part.size());
        if (!fits(size))
            continue;
        const int xLow = part.left(), xHigh = part.right() - size.width() + 1;
        const int yLow = part.top(), yHigh = part.bottom() - size.height() + 1;
        const int level = std::clamp(main.top(), yLow, yHigh), under = std::clamp(main.left(), xLow, xHigh);
        int side = 0;
        QPoint at;
        if (part.left() > main.right()) {
            at = {xLow, level};
        } else if (part.right() < main.left()) {
            side = 1;
            at = {xHigh, level};
        } else if (part.top() > main.bottom()) {
            side = 2;
            at = {under, yLow};
        } else {
            side = 3;
            at = {under, yHigh};
        }
        const QRect place(at, size);
        const std::pair<qint64, int> rank(-areaOf(place), side);
        if (!best || rank < bestRank) {
            best = place;
            bestRank = rank;
        }
    }
    if (best)
        return *best;

    // No room beside them: as big as the screen allows hiding none of
    // what they keep in view, where it hides the least of them; else at
    // its least size, hiding the least of that, then of them. Between
    // places that hide as little, the right of the screen, then its top.
    std::vector<QRect> all = frames;
    all.insert(all.end(), keep.begin(), keep.end());
    std::tuple<qint64, qint64, qint64, int, int> least;
    const auto consider = [&](const QRect& part, QSize size, bool keepFirst) {
        for (const QPoint& at : places(part, size, all)) {
            const QRect place(at, size);
            const std::tuple<qint64, qint64, qint64, int, int> rank(
                -areaOf(place), keepFirst ? hiddenOf(place, keep) : 0, hiddenOf(place, frames), -at.x(), at.y());
            if (!best || rank < least) {
                best = place;
                least = rank;
            }
        }
    };
    for (const QRect& part : freeParts(screen, keep))
        if (const QSize size = wanted.boundedTo(part.size()); fits(size))
            consider(part, size, false);
    if (!best)
        consider(screen, minimum, true);
    return *best;
}

QRect placeBeside(const QRect& screen, const QRect& main, QSize wanted, QSize minimum, std::span<const QRect> keep)
{
    const Around beside[] = {{main, std::vector<QRect>(keep.begin(), keep.end())}};
    return placeAmong(screen, beside, wanted, minimum);
}

namespace {

// Until the window manager has framed the window: places it again with its
// own frame, then goes.
class FramedPlacement : public QObject {
public:
    FramedPlacement(QWidget& window, QMargins guess, QRect first, std::function<QRect(QMargins)> place)
        : QObject(&window), window_(window), guess_(guess), first_(first), place_(std::move(place))
    {
        window_.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ &&
            (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
             event->type() == QEvent::Show || event->type() == QEvent::WindowActivate))
            QMetaObject::invokeMethod(this, &FramedPlacement::check, Qt::QueuedConnection);
        return false;
    }

private:
    void check()
    {
        if (done_ || !window_.isVisible())
            return;
        const std::optional<QMargins> frame = windowFrame(window_);
        if (!frame)
            return;
        done_ = true;
        window_.removeEventFilter(this);
        // Its own frame may differ from the guess (a resizable window may
        // get a grip the other lacks), and so may its least size once on
        // screen: placed again whenever the place differs.
        const QRect place = place_(*frame);
        if (*frame != guess_ || place != first_) {
            window_.resize(place.size().shrunkBy(*frame));
            moveFrame(window_, place.topLeft());
        }
        deleteLater();
    }

    QWidget& window_;
    QMargins guess_;
    QRect first_;
    std::function<QRect(QMargins)> place_;
    bool done_ = false;
};

}  // namespace

void placeFramed(QWidget& window, QMargins guess, std::function<QRect(QMargins)> place)
{
    const QRect first = place(guess);
    window.resize(first.size().shrunkBy(guess));
    window.move(first.topLeft());
    new FramedPlacement(window, guess, first, std::move(place));
}

void placeAround(QWidget& window, std::span<const Neighbour> around)
{
    if (around.empty())
        return;
    const QWidget& main = *around.front().window;
    const QScreen* screen = main.screen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    const std::optional<QMargins> guess = windowFrame(main);
    std::vector<Around> seen;
    for (const Neighbour& n : around) {
        const QRect frame = n.window->geometry().marginsAdded(windowFrame(*n.window).value_or(guess.value_or(QMargins())));
        Around a{frame, {}};
        for (const char* name : n.results)
            if (const auto* w = n.window->findChild<const QWidget*>(QLatin1String(name)); w != nullptr && w->isVisible()) {
                QRect r(w->mapToGlobal(QPoint()), w->size());
                r.setRight(frame.right());
                a.keep.push_back(r & frame);
            }
        seen.push_back(std::move(a));
    }
    const QSize wanted = window.size();
    // Its least size as on screen: once polished and laid out (a window
    // not yet shown may measure smaller, and the window manager then grows
    // it past the screen's edge), and measured again once framed.
    QWidget* placed = &window;
    const auto minimum = [placed] {
        placed->ensurePolished();
        if (QLayout* layout = placed->layout())
            layout->activate();
        return placed->minimumSizeHint().expandedTo(placed->minimumSize());
    };
    placeFramed(window, guess.value_or(QMargins()), [=](QMargins own) {
        return placeAmong(area, seen, wanted.grownBy(own), minimum().grownBy(own));
    });
}

void moveFrame(QWidget& window, QPoint place)
{
    const std::optional<QMargins> frame = windowFrame(window);
    if (!frame)
        return;
    const QPoint client = place + QPoint(frame->left(), frame->top());
    if (xcb_connection_t* x = x11()) {
        // Straight to the server: Qt skips a move to where it believes the
        // window already is. The window manager reads the place asked as
        // the window's gravity says (ICCCM): the client's for a static
        // gravity, the frame's for north-west, which Qt gives a window
        // moved before it was first shown (the default when none is said).
        const auto id = static_cast<xcb_window_t>(window.winId());
        const std::vector<uint32_t> hints = property(x, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 18);
        constexpr uint32_t GravityGiven = 1U << 9, NorthWest = 1, Static = 10;
        const uint32_t gravity = !hints.empty() && (hints[0] & GravityGiven) != 0 ? hints[17] : NorthWest;
        const QPoint asked = gravity == Static ? client : place;
        const qreal ratio = window.devicePixelRatioF();
        const std::array<uint32_t, 2> xy = {static_cast<uint32_t>(std::lround(asked.x() * ratio)),
                                            static_cast<uint32_t>(std::lround(asked.y() * ratio))};
        xcb_configure_window(x, id,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, xy.data());
        xcb_flush(x);
        return;
    }
    window.windowHandle()->setPosition(client);
}

namespace {

const char MotifHints[] = "_MOTIF_WM_HINTS";

}  // namespace

MoveForbidder::MoveForbidder()
{
    if (xcb_connection_t* x = x11())
        askAtom(x, MotifHints);
}

MoveForbidder::~MoveForbidder()
{
    // An answer never read would stay queued in the connection.
    if (xcb_connection_t* x = x11(); x != nullptr && hintsAsked_)
        xcb_discard_reply(x, *hintsAsked_);
}

void MoveForbidder::created(QWidget& window)
{
    xcb_connection_t* x = x11();
    if (x == nullptr)
        return;
    if (hintsAsked_)
        xcb_discard_reply(x, *hintsAsked_);
    hintsAsked_.reset();
    // Also told when the window is destroyed: winId() would make it again.
    hintsOf_ = static_cast<xcb_window_t>(window.internalWinId());
    if (hintsOf_ == XCB_WINDOW_NONE)
        return;
    // Qt has written the hints as it created the window, before this request.
    const xcb_atom_t hints = atom(x, MotifHints);
    hintsAsked_ = xcb_get_property(x, 0, hintsOf_, hints, hints, 0, 5).sequence;
    xcb_flush(x);
}

void MoveForbidder::shown(QWidget& window)
{
    xcb_connection_t* x = x11();
    if (x == nullptr)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (!hintsAsked_ || hintsOf_ != id)
        created(window);
    const xcb_atom_t hints = atom(x, MotifHints);
    std::vector<uint32_t> values =
        propertyValues(x, xcb_get_property_cookie_t{*hintsAsked_}, hints, 5);
    hintsAsked_.reset();
    // The Motif hints every X11 window manager reads: which functions it
    // offers for the window.
    enum : uint32_t { HintFunctions = 1 };
    enum : uint32_t { All = 1, Resize = 2, Move = 4, Minimize = 8, Maximize = 16, Close = 32 };
    values.resize(5, 0);
    uint32_t functions = (values[0] & HintFunctions) != 0 ? values[1] : All;
    if ((functions & All) != 0)  // all but the ones listed
        functions = (Resize | Move | Minimize | Maximize | Close) & ~functions;
    values[0] |= HintFunctions;
    values[1] = functions & ~Move;
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, id, hints, hints, 32, 5, values.data());
    xcb_flush(x);
}

namespace {

// Sees the keys that reach the window: those its controls let through.
class EscapeCloses : public QObject {
public:
    explicit EscapeCloses(QWidget& window) : QObject(&window), window_(window) { window_.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
            event->accept();
            window_.close();
            return true;
        }
        return false;
    }

private:
    QWidget& window_;
};

}  // namespace

void closeWithEscape(QWidget& window)
{
    new EscapeCloses(window);
}

QWidget& clientArea(QWidget& window)
{
    if (auto* scrolled = window.findChild<ScrolledClient*>(QString(), Qt::FindDirectChildrenOnly))
        return scrolled->client();
    if (auto* main = qobject_cast<QMainWindow*>(&window); main && main->centralWidget())
        return *main->centralWidget();
    return window;
}

}  // namespace ohmira::ui

// The splash's window as the window system shows it: it never takes the activation from the
// window that has it (neither shown nor clicked; under X11 the server's active window does not
// change for a moment), and a rounded fill clips the window to its shape from its first
// showing. Run under a window manager too (label wm).

#include "PumpUntil.h"
#include "controls/skinned/AdvSmoothSplashScreen.h"
#include "platform/gui/Application.h"
#include "platform/gui/WindowManagerHint.h"

#include <QApplication>
#include <QEvent>
#include <QRegion>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <thread>
#include <vector>

namespace {

// Runs the loop for a while, as long as a window manager takes to answer a window shown;
// eachPass runs at every pass.
void settle(std::chrono::milliseconds span, const std::function<void()>& eachPass = {})
{
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
        Application->ProcessMessages();
        if (eachPass)
            eachPass();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

template <class T> using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

// The X server's active window, _NET_ACTIVE_WINDOW of the root as the window manager sets
// it, watched on a connection of its own: every change the server announces is recorded,
// with the value read then (a value the window manager takes back at once is announced,
// though it may be gone by the time it is read). Inactive off X11.
class ActiveWindowWatch
{
public:
    ActiveWindowWatch()
    {
        if (!qx::x11Connection())
            return;
        int screen = 0;
        connection_ = xcb_connect(nullptr, &screen);
        if (xcb_connection_has_error(connection_))
            return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (; it.rem && screen > 0; --screen)
            xcb_screen_next(&it);
        root_ = it.data->root;
        const char name[] = "_NET_ACTIVE_WINDOW";
        const XcbReply<xcb_intern_atom_reply_t> atom(
            xcb_intern_atom_reply(
                connection_,
                xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
            &std::free);
        if (atom)
            atom_ = atom->atom;
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &events);
        current_ = read();
    }
    ~ActiveWindowWatch()
    {
        if (connection_)
            xcb_disconnect(connection_);
    }
    ActiveWindowWatch(const ActiveWindowWatch&) = delete;
    ActiveWindowWatch& operator=(const ActiveWindowWatch&) = delete;

    bool active() const { return connection_ && !xcb_connection_has_error(connection_) && atom_ != XCB_ATOM_NONE; }
    // Takes in the changes announced since the last call.
    void poll()
    {
        if (!active())
            return;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            const auto* property = reinterpret_cast<xcb_property_notify_event_t*>(event);
            if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY && property->atom == atom_) {
                current_ = read();
                seen_.push_back(current_);
            }
            std::free(event);
        }
    }
    xcb_window_t current() const { return current_; }
    // The value read after each announcement of a change since the watch began (a window
    // manager may set the value and take it back before it is read).
    const std::vector<xcb_window_t>& seen() const { return seen_; }

private:
    xcb_window_t read()
    {
        const XcbReply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection_,
                                   xcb_get_property(connection_, 0, root_, atom_, XCB_ATOM_WINDOW, 0, 1), nullptr),
            &std::free);
        if (!reply || xcb_get_property_value_length(reply.get()) < 4)
            return XCB_WINDOW_NONE;
        return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t atom_ = XCB_ATOM_NONE;
    xcb_window_t current_ = XCB_WINDOW_NONE;
    std::vector<xcb_window_t> seen_;
};

TEST(SplashWindow, ShownAndClickedItLeavesTheActiveWindowActive)
{
    std::unique_ptr<TForm> active(qx::newForm<TForm>(nullptr));
    active->SetBounds(0, 0, 300, 200);
    active->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(active->Widget()));
    // Under X11 the window manager's word: what it made active, and every change after. The
    // program's hand-back of the activation would hide a splash that took it for a moment.
    ActiveWindowWatch server;
    const auto activeId = static_cast<xcb_window_t>(active->Widget()->winId());
    if (server.active()) {
        ASSERT_TRUE(qx::test::pumpUntil([&] { return server.poll(), server.current() == activeId; },
                                        "the server's active window is the form's"));
    }
    // Unchanged, and not set at all in between: a value set and taken back at once may be
    // back before it is read, but not unannounced.
    std::size_t seenBefore = server.seen().size();
    const auto serverKeptTheActiveWindow = [&](const char* when) {
        if (!server.active())
            return;
        server.poll();
        EXPECT_EQ(server.current(), activeId) << when;
        std::ostringstream announced;
        for (std::size_t i = seenBefore; i < server.seen().size(); ++i)
            announced << std::hex << " 0x" << server.seen()[i];
        EXPECT_EQ(server.seen().size(), seenBefore)
            << when << ": the server's active window was set (the form is 0x" << std::hex << activeId
            << "; read after each announcement:" << announced.str() << ")";
        seenBefore = server.seen().size();
    };

    TAdvSmoothSplashScreen splash(nullptr);
    splash.SetDisplayStyle(dsNormal);
    splash.SetWidth(200);
    splash.SetHeight(120);
    splash.Show();
    TSplashScreenWindow* window = splash.SplashWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->Widget()));
    settle(std::chrono::milliseconds(300), [&] { server.poll(); });
    EXPECT_TRUE(window->Widget()->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), active->Widget()) << "shown";
    serverKeptTheActiveWindow("shown");

    int clicks = 0;
    splash.OnClick = [&clicks](TObject*) { ++clicks; };
    QWidget* top = window->Widget();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, QPoint(100, 60));
    settle(std::chrono::milliseconds(300), [&] { server.poll(); });
    EXPECT_EQ(clicks, 1) << "the click reached the splash";
    EXPECT_EQ(QApplication::activeWindow(), active->Widget()) << "clicked";
    serverKeptTheActiveWindow("clicked");
    splash.Hide();
}

// Counts the paints a widget takes.
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// The paints a step leads to, once the loop has run.
int paintsAfter(PaintCount& count, const std::function<void()>& step)
{
    count.paints = 0;
    step();
    settle(std::chrono::milliseconds(50));
    return count.paints;
}

// An item's or a list line's updates: nothing is repainted until the last EndUpdate, which
// repaints the shown splash as Refresh does; a line's Refresh goes through its list's change.
TEST(SplashWindow, ContentUpdatesRepaintTheShownSplashOnceTheLastEnds)
{
    TAdvSmoothSplashScreen splash(nullptr);
    splash.SetDisplayStyle(dsNormal);
    TSplashItem* item = splash.AddItem();
    TSplashListItem* line = splash.AddListItem();
    item->Refresh(); // not shown: nothing
    splash.Show();
    TSplashScreenWindow* window = splash.SplashWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->Widget()));
    settle(std::chrono::milliseconds(50));
    PaintCount count(window->Widget());
    const auto paintsAfter = [&count](const std::function<void()>& step) { return ::paintsAfter(count, step); };
    for (const bool list : {false, true}) {
        const auto begin = [&] { list ? line->BeginUpdate() : item->BeginUpdate(); };
        const auto end = [&] { list ? line->EndUpdate() : item->EndUpdate(); };
        begin();
        begin();
        EXPECT_EQ(paintsAfter(end), 0) << list;
        EXPECT_GE(paintsAfter(end), 1) << list;
        EXPECT_GE(paintsAfter(end), 1) << list << ": the count stays at 0";
        EXPECT_GE(paintsAfter([&] { list ? line->Refresh() : item->Refresh(); }), 1) << list;
    }
    EXPECT_EQ(paintsAfter([&] { item->SetPosX(5); }), 0) << "a setter only stores";
    splash.Hide();
}

// The overlay panels repaint a shown splash: made, changed (a value, the fill, the HTML
// text), inserted and deleted; a value set again does not.
TEST(SplashWindow, OverlayPanelsRepaintTheShownSplash)
{
    TAdvSmoothSplashScreen splash(nullptr);
    splash.SetDisplayStyle(dsNormal);
    splash.Show();
    TSplashScreenWindow* window = splash.SplashWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->Widget()));
    settle(std::chrono::milliseconds(50));
    PaintCount count(window->Widget());
    TAdvSplashTopLayerItems& panels = splash.TopLayerItems();
    TAdvSplashTopLayerItem* panel = nullptr;
    EXPECT_GE(paintsAfter(count, [&] { panel = panels.Add(); }), 1) << "made";
    EXPECT_GE(paintsAfter(count, [&] { panel->SetLeft(30); }), 1) << "moved";
    EXPECT_EQ(paintsAfter(count, [&] { panel->SetLeft(30); }), 0) << "the same value";
    EXPECT_GE(paintsAfter(count, [&] { panel->Fill().SetColor(clRed); }), 1) << "its fill";
    EXPECT_GE(paintsAfter(count, [&] { panel->HTMLText().SetText("<b>x</b>"); }), 1) << "its text";
    EXPECT_GE(paintsAfter(count, [&] { panels.Insert(0); }), 1) << "inserted";
    EXPECT_GE(paintsAfter(count, [&] { panels.Delete(1); }), 1) << "deleted";
    EXPECT_GE(paintsAfter(count, [&] { panels.Delete(0); }), 1) << "the last deleted";
    splash.Hide();
}

// The lists know their splash and report each item as it goes, with its index.
TEST(SplashWindow, TheItemListsKnowTheirSplashAndReportDeletedItems)
{
    TAdvSmoothSplashScreen splash(nullptr);
    TSplashItemList* const lists[] = {&splash.Items(), &splash.ListItems()};
    for (TSplashItemList* list : lists) {
        EXPECT_EQ(list->GetOwner(), &splash);
        std::vector<int> deleted;
        list->OnDeleteItem = [&deleted, list](TObject* sender, int index) {
            EXPECT_EQ(sender, list);
            deleted.push_back(index);
        };
        for (int i = 0; i < 4; ++i)
            list->Add();
        list->Delete(1);
        EXPECT_EQ(deleted, std::vector<int>{1});
        list->Clear();
        EXPECT_EQ(deleted, (std::vector<int>{1, 2, 1, 0}));
        list->OnDeleteItem = nullptr;
    }
}

// The shape each window has when it first shows: the widget's mask at its first show event,
// the native window's mask at its first exposure.
class FirstShowMasks : public QObject
{
public:
    FirstShowMasks() { QApplication::instance()->installEventFilter(this); }
    ~FirstShowMasks() override { QApplication::instance()->removeEventFilter(this); }
    FirstShowMasks(const FirstShowMasks&) = delete;
    FirstShowMasks& operator=(const FirstShowMasks&) = delete;

    std::map<const QObject*, QRegion> shown, exposed;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (const auto* widget = qobject_cast<const QWidget*>(object); widget && widget->isWindow())
                shown.try_emplace(widget, widget->mask());
        if (event->type() == QEvent::Expose)
            if (const auto* window = qobject_cast<const QWindow*>(object); window && window->isExposed())
                exposed.try_emplace(window, window->mask());
        return false;
    }
};

struct RegionCase
{
    const char* name;
    TFillRoundingType type;
    // Whether the window keeps the pixel next to each corner: top-left, top-right,
    // bottom-left, bottom-right.
    bool corners[4];
};

void PrintTo(const RegionCase& c, std::ostream* os) { *os << c.name; }

class SplashWindowRegion : public ::testing::TestWithParam<RegionCase>
{
};

TEST_P(SplashWindowRegion, ARoundedFillClipsTheWindowToItsShape)
{
    const RegionCase& c = GetParam();
    TAdvSmoothSplashScreen splash(nullptr);
    splash.SetDisplayStyle(dsNormal);
    splash.Fill().SetRounding(20);
    splash.Fill().SetRoundingType(c.type);
    const FirstShowMasks first;
    splash.Show();
    TSplashScreenWindow* window = splash.SplashWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->Widget()));
    const QWidget* widget = window->Widget();
    const int w = widget->width(), h = widget->height();
    ASSERT_EQ(w, 600);
    ASSERT_EQ(h, 400);
    // In place from the first moment the window shows: never shown unclipped.
    ASSERT_EQ(first.shown.count(widget), 1u);
    EXPECT_EQ(first.shown.at(widget), widget->mask()) << "at the first show";
    ASSERT_EQ(first.exposed.count(widget->windowHandle()), 1u);
    EXPECT_EQ(first.exposed.at(widget->windowHandle()), widget->mask()) << "at the first exposure";
    EXPECT_EQ(widget->mask().isEmpty(), c.type == rtNone);
    const QRegion shown = widget->mask().isEmpty() ? QRegion(widget->rect()) : widget->mask();
    const QPoint corners[4] = {{1, 1}, {w - 2, 1}, {1, h - 2}, {w - 2, h - 2}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(shown.contains(corners[i]), c.corners[i]) << "corner " << i;
    EXPECT_TRUE(shown.contains(QPoint(w / 2, h / 2)));
    EXPECT_TRUE(shown.contains(QPoint(w / 2, 0)) || c.type == rtBoth) << "the edges stay";
    // Where a corner is rounded, the arc of radius 20 runs through (6, 6) from the corner.
    for (int i = 0; i < 4; ++i) {
        if (c.corners[i])
            continue;
        const QPoint inside(i % 2 ? w - 1 - 7 : 7, i / 2 ? h - 1 - 7 : 7);
        EXPECT_TRUE(shown.contains(inside)) << "inside the arc of corner " << i;
    }
    splash.Hide();
}

INSTANTIATE_TEST_SUITE_P(Types, SplashWindowRegion,
                         ::testing::Values(RegionCase{"None", rtNone, {true, true, true, true}},
                                           RegionCase{"Top", rtTop, {false, false, true, true}},
                                           RegionCase{"Bottom", rtBottom, {true, true, false, false}},
                                           RegionCase{"Both", rtBoth, {false, false, false, false}},
                                           RegionCase{"Left", rtLeft, {false, true, false, true}},
                                           RegionCase{"Right", rtRight, {true, false, true, false}}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace

// The main window and both chart windows, each with the window manager's frame around it,
// inside the screen as the X server counts its pixels: what Qt reports at a scale is
// rounded to whole device-independent pixels and cannot show a border a pixel or two off
// the screen. frame_fit_test.sh runs it under Xvfb and openbox, once per scale.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include <QElapsedTimer>
#include <QRect>
#include <QTest>

#include "output/print_test_support.h"
#include "qt_patience.h"
#include "ui/charts/chart_test_plans.h"
#include "ui/charts/qt/chart_content.h"
#include "ui/charts/qt/chart_windows.h"
#include "ui/main/qt/main_window.h"
#include "ui/widget_test_support.h"

namespace rocket {
namespace {

template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// A connection of the test's own to the X server the windows are on.
class XServer {
public:
    XServer() : connection_(xcb_connect(nullptr, nullptr)) {}
    ~XServer() { xcb_disconnect(connection_); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool connected() const { return xcb_connection_has_error(connection_) == 0; }
    QRect screen() const {
        const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        return {0, 0, s->width_in_pixels, s->height_in_pixels};
    }

    // The window with the frame around it, in the server's pixels; nothing while the
    // window manager has not framed it.
    std::optional<QRect> framed(xcb_window_t window) const {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        Owned<xcb_get_geometry_reply_t> size(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr), &std::free);
        Owned<xcb_translate_coordinates_reply_t> at(
            xcb_translate_coordinates_reply(connection_, xcb_translate_coordinates(connection_, window, root, 0, 0),
                                            nullptr),
            &std::free);
        Owned<xcb_get_property_reply_t> extents(
            xcb_get_property_reply(connection_,
                                   xcb_get_property(connection_, 0, window, frameExtents(), XCB_ATOM_CARDINAL, 0, 4),
                                   nullptr),
            &std::free);
        if (!size || !at || !extents || xcb_get_property_value_length(extents.get()) != 16) return std::nullopt;
        const auto* border = static_cast<const std::uint32_t*>(xcb_get_property_value(extents.get()));  // l, r, t, b
        const int left = at->dst_x - static_cast<int>(border[0]);
        const int top = at->dst_y - static_cast<int>(border[2]);
        return QRect(left, top, size->width + static_cast<int>(border[0] + border[1]),
                     size->height + static_cast<int>(border[2] + border[3]));
    }

private:
    xcb_atom_t frameExtents() const {
        static constexpr const char* name = "_NET_FRAME_EXTENTS";
        Owned<xcb_intern_atom_reply_t> atom(
            xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 1, std::strlen(name), name), nullptr),
            &std::free);
        return atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    xcb_connection_t* connection_;
};

TEST(FrameFit, EveryWindowAndItsFrameAreOnTheScreen) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run by frame_fit_test.sh on an X server";
    XServer server;
    ASSERT_TRUE(server.connected());

    test::RecordingResultsFile resultsFile;
    test::RecordingCharts recordingCharts;
    MainWindow main(recordingCharts, &resultsFile);
    QElapsedTimer sinceShown;
    sinceShown.start();
    main.show();
    test::RecordingPrintSystem printSystem;
    ChartWindows charts{printSystem};
    charts.present(testing::PlansForEngine(testing::kWorkedExampleEngine));

    const std::pair<const char*, QWidget*> windows[] = {{"the main window", &main},
                                                        {"the altitude window", charts.altitudeWindow()},
                                                        {"the coast-time window", charts.coastTimeWindow()}};
    for (const auto& [name, window] : windows) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window, test::kPatienceMs)) << name;
        const auto id = static_cast<xcb_window_t>(window->winId());
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.framed(id).has_value(); }, test::kPatienceMs))
            << name << " got no frame: is a window manager running?";
    }
    const QRect screen = server.screen();
    const auto everyFrameOnScreen = [&] {
        return std::ranges::all_of(windows, [&](const auto& named) {
            const std::optional<QRect> frame = server.framed(static_cast<xcb_window_t>(named.second->winId()));
            return frame && screen.contains(*frame);
        });
    };
    // Each window is placed again as its frame arrives, for a second after it is shown: the
    // windows are looked at once that second is over and the window manager shows them placed.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return sinceShown.elapsed() >= 1500 && everyFrameOnScreen(); }, test::kPatienceMs));

    for (const auto& [name, window] : windows) {
        const std::optional<QRect> frame = server.framed(static_cast<xcb_window_t>(window->winId()));
        ASSERT_TRUE(frame.has_value()) << name;
        EXPECT_TRUE(screen.contains(*frame))
            << name << " with its frame runs from " << frame->left() << "," << frame->top() << " to "
            << frame->right() + 1 << "," << frame->bottom() + 1 << ", off the " << screen.width() << " x "
            << screen.height() << " screen";
    }
    // At scale 1 the chart windows fit where their layouts put them, and stay there.
    if (main.devicePixelRatioF() == 1.0) {
        EXPECT_EQ(charts.altitudeWindow()->clientArea().mapToGlobal(QPoint(0, 0)), QPoint(31, 69));
        EXPECT_EQ(charts.coastTimeWindow()->clientArea().mapToGlobal(QPoint(0, 0)), QPoint(181, 150));
    }
    charts.closeAll();
}

}  // namespace
}  // namespace rocket

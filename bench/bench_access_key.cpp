// SPDX-License-Identifier: MIT
// An access key with accessibility active and no screen reader: the bus is
// switched on (as an on-screen keyboard or a switch-access tool switches it
// on, here by QT_LINUX_ACCESSIBILITY_ALWAYS_ON) and nothing listens to the
// keyboard. Alt+L and Alt+D are typed by synthetic X input (XTest), as a
// user's keys come from the X server, and the time from the letter's press
// to the focus on its control is taken: Alt+L with nothing focused, as in
// the first view, which has no tab stop, then Alt+D from the list.
//
//   bench_access_key [presses]          starts its own Xvfb and session bus
//                                       (xvfb-run, dbus-run-session)
//   bench_access_key --here [presses]   uses DISPLAY and the session bus given
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/startup.h"
#include "lesson/depthgauge.h"
#include "lesson/message_boxes.h"
#include "bench_harness.h"

namespace {

constexpr uint32_t kAltL = 0xffe9; // X keysyms
constexpr uint32_t kLetterL = 0x6c;
constexpr uint32_t kLetterD = 0x64;

// Synthetic keys on a connection of our own: the server treats them as the
// real keyboard's.
class Keyboard
{
public:
    Keyboard()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        auto *version = xcb_test_get_version_reply(
                m_connection, xcb_test_get_version(m_connection, 2, 2), nullptr);
        m_ok = version != nullptr;
        std::free(version);
        const xcb_setup_t *setup = xcb_get_setup(m_connection);
        m_first = setup->min_keycode;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        auto *map = xcb_get_keyboard_mapping_reply(
                m_connection, xcb_get_keyboard_mapping(m_connection, m_first, count), nullptr);
        if (!map)
            return;
        const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map);
        m_perCode = map->keysyms_per_keycode;
        m_syms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(map));
        std::free(map);
    }
    ~Keyboard() { xcb_disconnect(m_connection); }
    bool ok() const { return m_ok && code(kAltL) && code(kLetterL) && code(kLetterD); }

    void press(uint32_t keysym) { fake(XCB_KEY_PRESS, code(keysym)); }
    void release(uint32_t keysym) { fake(XCB_KEY_RELEASE, code(keysym)); }

private:
    uint8_t code(uint32_t keysym) const
    {
        for (std::size_t i = 0; m_perCode && i < m_syms.size(); ++i) {
            if (m_syms[i] == keysym)
                return static_cast<uint8_t>(m_first + i / m_perCode);
        }
        return 0;
    }
    void fake(uint8_t type, uint8_t detail)
    {
        xcb_test_fake_input(m_connection, type, detail, XCB_CURRENT_TIME, m_root, 0, 0, 0);
        // A round trip: when it returns, the server has sent the key on.
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection),
                                            nullptr));
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    bool m_ok = false;
    uint8_t m_first = 0;
    int m_perCode = 0;
    std::vector<xcb_keysym_t> m_syms;
};

template <typename F>
bool waitFor(F done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// One access key: Alt down, the letter down and up, Alt up; milliseconds
// from the letter's press to the focus on target, or -1 when it never came.
double accessKey(Keyboard &keys, uint32_t letter, const QWidget *target)
{
    keys.press(kAltL);
    settle(20); // the Alt press handled, as between a pupil's two keys
    const auto start = bench::Clock::now();
    keys.press(letter);
    const bool reached = waitFor([&] { return QApplication::focusWidget() == target; }, 2000);
    const std::chrono::duration<double, std::milli> delay = bench::Clock::now() - start;
    keys.release(letter);
    keys.release(kAltL);
    settle(30);
    return reached ? delay.count() : -1;
}

int runHere(int presses)
{
    int argc = 1;
    char name[] = "bench_access_key";
    char *argv[] = {name, nullptr};
    QApplication app(argc, argv);
    Keyboard keys;
    if (!keys.ok()) {
        std::printf("bench_access_key: no XTest or no Alt, L and D keys on this display\n");
        return 1;
    }
    MessageBoxes::setInterceptor([](const MessageBoxes::Shown &) {});

    const std::unique_ptr<TfDepthgauge> made = makeProgramWindow();

    TfDepthgauge &program = *made;
    program.show();
    // The bridge comes up once the program has met the session bus.
    waitFor([] { return QAccessible::isActive(); }, 10000);
    std::printf("accessibility active: %s; no client on the bus listens to the keyboard\n",
                QAccessible::isActive() ? "yes" : "NO");

    std::vector<double> delays[2]; // from nothing focused, from a control
    int missed = 0;
    program.activateWindow();
    if (!QTest::qWaitForWindowActive(&program)) {
        std::printf("bench_access_key: the window did not become active\n");
        return 1;
    }
    for (int round = 0; round < presses; ++round) {
        if (QWidget *focus = QApplication::focusWidget())
            focus->clearFocus();
        settle(10);
        const double fromNothing = accessKey(keys, kLetterL, program.cobLiquids);
        const double fromControl = accessKey(keys, kLetterD, program.edDensity);
        for (auto [from, ms] : {std::pair {0, fromNothing}, std::pair {1, fromControl}}) {
            if (ms < 0)
                ++missed;
            else
                delays[from].push_back(ms);
        }
    }
    const char *froms[] = {"Alt+L, nothing focused", "Alt+D, from the list"};
    std::printf("access key, letter pressed to focus moved, %d presses each (ms):\n", presses);
    for (int from = 0; from < 2; ++from) {
        const std::vector<double> &d = delays[from];
        if (d.empty())
            continue;
        const auto slow = std::count_if(d.begin(), d.end(), [](double ms) { return ms > 20; });
        std::printf("  %-23s median %6.2f  max %6.2f  over 20 ms: %d of %d\n", froms[from],
                    bench::median(d), *std::max_element(d.begin(), d.end()), int(slow),
                    int(d.size()));
        bench::checkBound(std::string("access key, ") + froms[from] + ", slowest", "ms",
                          *std::max_element(d.begin(), d.end()), 20);
    }
    if (missed)
        std::printf("  %d presses never moved the focus\n", missed);
    return missed == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    int presses = bench::rounds(20);
    if (argc > 1 && std::strcmp(argv[1], "--here") == 0) {
        if (argc > 2)
            presses = std::max(1, std::atoi(argv[2]));
        setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        unsetenv("AT_SPI_BUS_ADDRESS");
        // The accessibility bus, started on demand as the first client on the
        // session starts it; Qt only looks for one that runs.
        if (std::system("dbus-send --session --print-reply=literal --dest=org.a11y.Bus "
                        "/org/a11y/bus org.a11y.Bus.GetAddress >/dev/null")
            != 0)
            std::printf("bench_access_key: the accessibility bus did not start\n");
        return runHere(presses);
    }
    if (argc > 1)
        presses = std::max(1, std::atoi(argv[1]));
    // An X server and a session bus of our own (on which the accessibility
    // bus and its registry start on demand), and this program again in them.
    const std::string count = std::to_string(presses);
    execlp("xvfb-run", "xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", "dbus-run-session", "--",
           argv[0], "--here", count.c_str(), static_cast<char *>(nullptr));
    std::perror("bench_access_key: xvfb-run");
    return 1;
}

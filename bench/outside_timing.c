// What a user waits for, seen from outside the program: starts one fresh process of the
// program on the current X display, gives it one input through XTEST and prints the
// milliseconds from that input to what it brought on screen, as X DAMAGE reports it.
//   outside_timing [--at X,Y] SCENARIO -- program args...
// The screen has settled once QUIET_MS pass without damage (50 ms: longer than a frame,
// shorter than the pressed look an access key leaves for a tenth of a second); the time is
// the input's to the last damage before that quiet. Scenarios:
//   start-up            from starting the program to its window's last damage before 300 ms
//                       of quiet: the window up and settled
//   key-at-first-paint  a digit typed as soon as the main window's first paint is on screen
//   key-later           the same digit a second after the window has settled
//   alt-a / click-calculate   Calculate by its access key / by a click at X,Y
//   alt-c / click-chart       Chart to its Save dialog shown, by key / by a click at X,Y
//   engine-second       "Open Engine File" by Alt+E, closed with Escape, then Alt+E again: the
//                       second one, to the dialog shown
// X,Y is the button's centre in the main window (rocket_probe_program --button-centres). A
// click is timed from the button's release, which clicks it; its press is given first and
// its pressed look left to settle. A dialog counts once a new top-level window is mapped.
// Run under Xvfb with a window manager (bench/outside_timing.sh does both).
// Build: cc -O2 -o outside_timing outside_timing.c -lX11 -lXdamage -lXtst
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { QUIET_MS = 50, SETTLED_MS = 300, TIMEOUT_MS = 20000 };

static Display* dpy;
static Window root;
static int damageEvent;
static double lastDamage = -1;
static int maps = 0;

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static void drain(void) {
    while (XPending(dpy)) {
        XEvent e;
        XNextEvent(dpy, &e);
        if (e.type == damageEvent + XDamageNotify)
            lastDamage = now();
        else if (e.type == MapNotify && e.xmap.event == root && !e.xmap.override_redirect)
            maps++;
    }
}

// Waits for a damage after `since`, at least `needMaps` windows mapped, and then `quiet` ms
// without damage; returns the last damage's time, or -1 on time-out.
static double settle(double since, int quiet, int needMaps) {
    const double deadline = now() + TIMEOUT_MS;
    while (now() < deadline) {
        drain();
        if (lastDamage > since && maps >= needMaps && now() - lastDamage >= quiet) return lastDamage;
        struct pollfd p = {ConnectionNumber(dpy), POLLIN, 0};
        poll(&p, 1, 2);
    }
    return -1;
}

static void pause_ms(int ms) {
    const double until = now() + ms;
    while (now() < until) {
        drain();
        struct pollfd p = {ConnectionNumber(dpy), POLLIN, 0};
        poll(&p, 1, 5);
    }
}

// Returns the time just before the key went out.
static double key(KeySym sym, int withAlt) {
    const KeyCode alt = XKeysymToKeycode(dpy, XK_Alt_L);
    const KeyCode code = XKeysymToKeycode(dpy, sym);
    drain();
    const double t = now();
    if (withAlt) XTestFakeKeyEvent(dpy, alt, True, 0);
    XTestFakeKeyEvent(dpy, code, True, 0);
    XTestFakeKeyEvent(dpy, code, False, 0);
    if (withAlt) XTestFakeKeyEvent(dpy, alt, False, 0);
    XFlush(dpy);
    return t;
}

static KeySym symOf(char c) {
    switch (c) {
    case '.': return XK_period;
    case '\t': return XK_Tab;
    default: return (KeySym)c;
    }
}

// The worked example's engine, a rocket weight and the CDA's default, field by field.
static void typeExample(void) {
    for (const char* s = "20\t1.5\t0.5\t1\t4"; *s; ++s) {
        key(symOf(*s), 0);
        pause_ms(3);
    }
}

// Presses the button at (x, y) of `window`, lets the press show, and releases it; returns
// the time just before the release.
static double click(Window window, int x, int y) {
    int rx = 0, ry = 0;
    Window child;
    XTranslateCoordinates(dpy, window, root, x, y, &rx, &ry, &child);
    XTestFakeMotionEvent(dpy, -1, rx, ry, 0);
    XTestFakeButtonEvent(dpy, 1, True, 0);
    XFlush(dpy);
    settle(now(), QUIET_MS, 0);
    pause_ms(100);
    drain();
    const double t = now();
    XTestFakeButtonEvent(dpy, 1, False, 0);
    XFlush(dpy);
    return t;
}

static int usage(void) {
    fprintf(stderr, "usage: outside_timing [--at X,Y] SCENARIO -- program args...\n");
    return 2;
}

int main(int argc, char** argv) {
    int x = -1, y = -1, i = 1;
    const char* scenario = NULL;
    for (; i < argc; ++i) {
        if (!strcmp(argv[i], "--at") && i + 1 < argc) {
            if (sscanf(argv[++i], "%d,%d", &x, &y) != 2) return usage();
        } else if (!strcmp(argv[i], "--")) {
            ++i;
            break;
        } else {
            scenario = argv[i];
        }
    }
    if (!scenario || i >= argc) return usage();
    const int clicks = !strcmp(scenario, "click-calculate") || !strcmp(scenario, "click-chart");
    if (clicks && x < 0) return usage();

    dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "no display\n");
        return 2;
    }
    int err, ev, maj, min;
    if (!XDamageQueryExtension(dpy, &damageEvent, &err) || !XTestQueryExtension(dpy, &ev, &err, &maj, &min)) {
        fprintf(stderr, "no DAMAGE or XTEST\n");
        return 2;
    }
    root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XDamageCreate(dpy, root, XDamageReportRawRectangles);
    XSync(dpy, False);
    drain();
    lastDamage = -1;

    const double t0 = now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[i], argv + i);
        _exit(127);
    }
    double input = -1, shown = -1;
    // The first paint: the first stretch of drawing after the window is mapped.
    const double firstPaint = settle(t0, !strcmp(scenario, "key-at-first-paint") ? 15 : SETTLED_MS, 1);
    if (firstPaint < 0) {
        fprintf(stderr, "the main window never painted\n");
    } else if (!strcmp(scenario, "start-up")) {
        input = t0;
        shown = firstPaint;
    } else if (!strcmp(scenario, "key-at-first-paint")) {
        input = key(XK_5, 0);
        shown = settle(input, QUIET_MS, 0);
    } else {
        Window main;
        int revert;
        XGetInputFocus(dpy, &main, &revert);
        pause_ms(1000);
        if (!strcmp(scenario, "key-later")) {
            input = key(XK_5, 0);
            shown = settle(input, QUIET_MS, 0);
        } else if (!strcmp(scenario, "engine-second")) {
            const int before = maps;
            const double first = settle(key(XK_e, 1), SETTLED_MS, before + 1);
            if (first >= 0) {
                settle(key(XK_Escape, 0), SETTLED_MS, 0);
                pause_ms(500);
                const int again = maps;
                input = key(XK_e, 1);
                shown = settle(input, QUIET_MS, again + 1);
            }
        } else {
            typeExample();
            settle(now() - 1000, SETTLED_MS, 0);
            pause_ms(500);
            const int before = maps;
            const int dialog = !strcmp(scenario, "alt-c") || !strcmp(scenario, "click-chart");
            if (!strcmp(scenario, "alt-a"))
                input = key(XK_a, 1);
            else if (!strcmp(scenario, "alt-c"))
                input = key(XK_c, 1);
            else if (clicks)
                input = click(main, x, y);
            else {
                fprintf(stderr, "unknown scenario %s\n", scenario);
                kill(pid, SIGTERM);
                waitpid(pid, NULL, 0);
                return usage();
            }
            shown = settle(input, QUIET_MS, dialog ? before + 1 : 0);
        }
    }
    kill(pid, SIGTERM);
    waitpid(pid, NULL, 0);
    if (input < 0 || shown < 0) {
        fprintf(stderr, "%s: nothing shown\n", scenario);
        return 1;
    }
    printf("%.2f\n", shown - input);
    return 0;
}

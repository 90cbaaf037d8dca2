// A virtual X server (Xvfb) of the test's own, and what a test reads from and sends to
// a window on it: the window found by its title, its title, its picture, key presses.
#ifndef TESTS_SIM_VIEW_X_DISPLAY_H
#define TESTS_SIM_VIEW_X_DISPLAY_H

#include <cstdint>
#include <string>
#include <vector>

#include <sys/types.h>

// Xlib's types by their own names, without its header: its macros (None, Status, Bool)
// would clash with GoogleTest's.
struct _XDisplay;
using XWindowId = unsigned long;

class XDisplay
{
  public:
    // Starts Xvfb on a free display number and connects to it; ok() tells whether it worked.
    XDisplay();
    ~XDisplay();
    XDisplay(const XDisplay &) = delete;
    XDisplay &operator=(const XDisplay &) = delete;

    bool ok() const
    {
        return dpy_ != nullptr;
    }
    // ":N", for the DISPLAY of the programs the test starts.
    const std::string &name() const
    {
        return name_;
    }
    // The first top-level window whose title starts with prefix, or 0.
    XWindowId find_window(const std::string &prefix);
    std::string title(XWindowId w);
    // True when the window is mapped, shown on the screen and of the given size: before that
    // its picture is not the one it draws.
    bool viewable(XWindowId w, int width, int height);
    // The window's pixels as 0xRRGGBB words, row after row (empty when unreadable).
    std::vector<std::uint32_t> picture(XWindowId w, int width, int height);
    // Gives the window the keyboard and presses and releases the key (an X keysym).
    void press_key(XWindowId w, unsigned long keysym);

  private:
    // Waits for the server's answers so far; true when one of them was an error.
    bool request_failed();

    pid_t server_ = -1;
    _XDisplay *dpy_ = nullptr;
    std::string name_;
};

#endif

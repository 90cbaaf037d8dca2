// A virtual X server of the test's own, and reading and driving windows on it.
#include "x_display.h"

#include "test_spawn.h"

#include <X11/Xlib.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs a private Xvfb, learns its display number through a pipe and connects to it, so tests can
// find, read and drive windows there. Xlib reports many errors later than the call that caused
// them, so the readers of a window clear a shared flag, make their request, then synchronise and
// look at the flag. Finding a window goes through the same title reader. The other members use the
// connection without checking it, so ok() must hold before they are called.
extern char **environ;

namespace
{

// Xlib's default error handler ends the whole test program. A window that SDL replaces, or
// one that is not mapped yet, answers a request with an error: it is noted here, and the
// request that met it reports nothing, so that the caller looks again.
bool s_x_error = false;

// Xlib ignores the returned value; returning at all is what keeps the program alive.
int note_x_error(Display * /*dpy*/, XErrorEvent * /*event*/)
{
    s_x_error = true;
    return 0;
}

// Reads the display number that Xvfb writes on the descriptor given with -displayfd.
std::string read_display_number(int fd, int timeout_ms)
{
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (text.find('\n') == std::string::npos) {
        // Recomputed on each pass, so a number arriving in pieces still shares one overall time
        // limit.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) {
            return "";
        }
        char buf[32];
        const ssize_t n = read(fd, buf, sizeof buf);
        // Zero means that every write end is closed, as when the server exits before reporting a
        // number.
        if (n <= 0) {
            return "";
        }
        text.append(buf, static_cast<std::size_t>(n));
    }
    return text.substr(0, text.find('\n'));
}

} // namespace

XDisplay::XDisplay()
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The write end is handed to the server as descriptor 3 (dup2 clears close-on-exec).
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char *argv[] = {
        const_cast<char *>("Xvfb"),      const_cast<char *>("-displayfd"), const_cast<char *>("3"),
        const_cast<char *>("-screen"),   const_cast<char *>("0"),          const_cast<char *>("1024x600x24"),
        const_cast<char *>("-nolisten"), const_cast<char *>("tcp"),        nullptr};
    const int rc = velox_test_spawn_host(&server_, "Xvfb", &actions, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy must go before reading, or a server that dies early would never cause end
    // of file and the read would last the full timeout.
    close(fds[1]);
    if (rc != 0) {
        // Keeps the destructor from signalling a process that was never started.
        server_ = -1;
        close(fds[0]);
        return;
    }
    const std::string number = read_display_number(fds[0], 20000);
    close(fds[0]);
    if (number.empty()) {
        // The server may still be running here, so server_ stays set for the destructor to stop
        // it.
        return;
    }
    name_ = ":" + number;
    dpy_ = XOpenDisplay(name_.c_str());
    // The handler is global to the process, not tied to this display.
    XSetErrorHandler(note_x_error);
}

bool XDisplay::request_failed()
{
    // The round trip makes the server answer all earlier requests, so their errors have reached
    // the handler before the flag is read.
    XSync(dpy_, False);
    const bool failed = s_x_error;
    s_x_error = false;
    return failed;
}

bool XDisplay::viewable(Window w, int width, int height)
{
    // Discards an error left by an earlier call, which would otherwise be blamed on this one.
    request_failed();
    XWindowAttributes attrs{};
    const bool known = XGetWindowAttributes(dpy_, w, &attrs) != 0 && !request_failed();
    return known && attrs.map_state == IsViewable && attrs.width == width && attrs.height == height;
}

XDisplay::~XDisplay()
{
    // The connection closes while the server still runs; Xlib treats a lost connection as fatal.
    if (dpy_ != nullptr) {
        XCloseDisplay(dpy_);
    }
    if (server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
        velox_test_end_group(server_);
    }
}

std::string XDisplay::title(Window w)
{
    const Atom net_wm_name = XInternAtom(dpy_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(dpy_, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    std::string text;
    request_failed();
    // The length of 1024 is in 32-bit units, so at most 4096 bytes are read. A missing property or
    // one of another type gives a count of zero and thus an empty title.
    if (XGetWindowProperty(dpy_, w, net_wm_name, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        !request_failed() && data != nullptr) {
        text.assign(reinterpret_cast<const char *>(data), count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return text;
}

Window XDisplay::find_window(const std::string &prefix)
{
    Window root = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    // Only direct children of the root are searched. One that vanishes meanwhile yields an empty
    // title and the search goes on.
    if (XQueryTree(dpy_, DefaultRootWindow(dpy_), &root, &parent, &children, &count) != 0) {
        for (unsigned int i = 0; i < count && found == 0; ++i) {
            if (title(children[i]).rfind(prefix, 0) == 0) {
                found = children[i];
            }
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

std::vector<std::uint32_t> XDisplay::picture(Window w, int width, int height)
{
    std::vector<std::uint32_t> pixels;
    request_failed();
    XImage *image = XGetImage(dpy_, w, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    // The check comes first so that it runs, and resets the flag, even when no image came back.
    if (request_failed() || image == nullptr) {
        if (image != nullptr) {
            XDestroyImage(image);
        }
        return pixels;
    }
    pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
        }
    }
    XDestroyImage(image);
    return pixels;
}

void XDisplay::press_key(Window w, unsigned long keysym)
{
    // Fake key events go to whichever window has the focus, so this request must precede them.
    XSetInputFocus(dpy_, w, RevertToPointerRoot, CurrentTime);
    const KeyCode code = XKeysymToKeycode(dpy_, keysym);
    XTestFakeKeyEvent(dpy_, code, True, 0);
    XTestFakeKeyEvent(dpy_, code, False, 0);
    // Sends the buffered requests and waits until the server has processed them.
    XSync(dpy_, False);
}

// Event-device input driver: absolute (touch) or relative (mouse) motion and
// BTN_TOUCH / BTN_LEFT as the press, read without blocking.
#include "evdev.h"

#if USE_EVDEV

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/input.h>
#include <unistd.h>

#include "velox_errno.h"

namespace
{

// Turns the event stream of one Linux input device into the single pointer position and press
// state that the graphics library polls. All state sits in one shared record: opening a device
// resets it, each read first empties the descriptor into it, and the result is then optionally
// swapped and calibrated and last clamped to the display. Because the state outlives a read, a
// poll with no new events reports the last position and press again. Without an open device the
// pointer stays released at its last stored position, which is 0, 0 after a reset.
struct Pointer {
    int fd = -1;
    int32_t x = 0;
    int32_t y = 0;
    lv_indev_state_t state = LV_INDEV_STATE_RELEASED;
    // A record cut by a short read (possible on pipes) waits here for its rest.
    uint8_t partial[sizeof(input_event)] = {};
    size_t partial_len = 0;
};

Pointer ptr;

void apply(const input_event &in)
{
    if (in.type == EV_REL) {
        if (in.code == REL_X) {
            ptr.x += in.value;
        }
        if (in.code == REL_Y) {
            ptr.y += in.value;
        }
    } else if (in.type == EV_ABS) {
        // Single-touch and multi-touch axes feed the same position, so with several contacts the
        // last value received wins.
        if (in.code == ABS_X || in.code == ABS_MT_POSITION_X) {
            ptr.x = in.value;
        }
        if (in.code == ABS_Y || in.code == ABS_MT_POSITION_Y) {
            ptr.y = in.value;
        }
    } else if (in.type == EV_KEY) {
        if (in.code == BTN_TOUCH || in.code == BTN_LEFT) {
            // 1 press, 0 release; 2 (auto-repeat) keeps the press.
            ptr.state = in.value != 0 ? LV_INDEV_STATE_PRESSED : LV_INDEV_STATE_RELEASED;
        }
    }
}

void drain()
{
    if (ptr.fd < 0) {
        return;
    }
    uint8_t buf[sizeof(input_event) * 32];
    for (;;) {
        // Put the kept bytes first so the next read completes the cut record. With 24-byte
        // records, a read of 40 bytes applies one and keeps 16, and the next read lands at offset
        // 16. The remainder is always smaller than one record, so the read never asks for zero
        // bytes.
        std::memcpy(buf, ptr.partial, ptr.partial_len);
        const ssize_t n = read(ptr.fd, buf + ptr.partial_len, sizeof(buf) - ptr.partial_len);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return; // nothing pending (EAGAIN), end of file, or an error
        }
        const size_t total = ptr.partial_len + static_cast<size_t>(n);
        size_t at = 0;
        for (; at + sizeof(input_event) <= total; at += sizeof(input_event)) {
            input_event in;
            std::memcpy(&in, buf + at, sizeof(in));
            apply(in);
        }
        ptr.partial_len = total - at;
        std::memcpy(ptr.partial, buf + at, ptr.partial_len);
    }
}

// A size of 0 means the resolution is unknown, and then only negative values are corrected.
lv_coord_t clamp(int32_t v, lv_coord_t size)
{
    if (v < 0) {
        return 0;
    }
    if (size > 0 && v >= size) {
        return static_cast<lv_coord_t>(size - 1);
    }
    return static_cast<lv_coord_t>(v);
}

// Maps the raw range linearly onto the screen: with 200 to 3800 onto 800 pixels, a raw 2000 gives
// 1800 * 800 / 3600 = 400. An empty range would divide by zero, so the value passes through.
// Results can fall outside the screen, which is why clamp runs afterwards.
int32_t calibrate(int32_t v, int32_t in_min, int32_t in_max, int32_t out_size)
{
    if (in_max == in_min) {
        return v;
    }
    return (v - in_min) * out_size / (in_max - in_min);
}

} // namespace

extern "C" bool evdev_set_file(char *dev_name)
{
    if (ptr.fd >= 0) {
        close(ptr.fd);
    }
    ptr = Pointer{};
    if (dev_name == nullptr) {
        return false;
    }
    const int fd = open(dev_name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        std::printf("evdev: cannot open the input device %s: %s\n", dev_name, velox_errno_text(errno));
        return false;
    }
    ptr.fd = fd;
    return true;
}

extern "C" void evdev_init(void)
{
    char name[] = EVDEV_NAME;
    evdev_set_file(name);
}

extern "C" void evdev_read(lv_indev_drv_t *drv, lv_indev_data_t *data)
{
    // Drained even when there is nowhere to store the result, so the events do not pile up.
    drain();
    if (data == nullptr) {
        return;
    }

    int32_t x = ptr.x;
    int32_t y = ptr.y;
#if EVDEV_SWAP_AXES
    // Swapped before calibration, so the horizontal limits apply to the device's y axis.
    const int32_t t = x;
    x = y;
    y = t;
#endif
    lv_coord_t hor = 0;
    lv_coord_t ver = 0;
    if (drv != nullptr && drv->disp != nullptr && drv->disp->driver != nullptr) {
        hor = drv->disp->driver->hor_res;
        ver = drv->disp->driver->ver_res;
    }
#if EVDEV_CALIBRATE
    x = calibrate(x, EVDEV_HOR_MIN, EVDEV_HOR_MAX, hor);
    y = calibrate(y, EVDEV_VER_MIN, EVDEV_VER_MAX, ver);
#else
    (void)calibrate;
#endif
    data->point.x = clamp(x, hor);
    data->point.y = clamp(y, ver);
    data->state = ptr.state;
}

#endif /* USE_EVDEV */

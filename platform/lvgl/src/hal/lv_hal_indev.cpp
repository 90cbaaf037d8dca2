// Registration of input devices.
#include "lv_hal_indev.h"
#include "../core/lv_indev.h"
#include "../misc/lv_log.h"
#include "../misc/lv_new.hpp"
#include "../misc/lv_owned_list.hpp"
#include "lv_hal_disp.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{

// Keeps the registered input devices in one owning list and ties each to its driver and a
// repeating read timer. Registration stores a record, points it at the driver and starts the timer
// with that record as its argument; an update swaps the driver and its timer, and deletion stops
// the timer before freeing the record. The driver struct is kept by pointer, so it must stay alive
// while the device uses it. lv_indev_drv_init zeroes the whole struct, so it has to run before the
// program fills in its own fields.
lv_owned_list<lv_indev_t> &indev_list()
{
    static lv_owned_list<lv_indev_t> list;
    return list;
}

} // namespace

extern "C" {

void lv_indev_drv_init(lv_indev_drv_t *driver)
{
    std::memset(driver, 0, sizeof(*driver));
    driver->type = LV_INDEV_TYPE_NONE;
    driver->scroll_limit = 10;
    driver->scroll_throw = 10;
    driver->long_press_time = 400;
    driver->long_press_repeat_time = 100;
    driver->gesture_limit = 50;
    driver->gesture_min_velocity = 3;
}

lv_indev_t *lv_indev_drv_register(lv_indev_drv_t *driver)
{
    if (driver->disp == nullptr) {
        driver->disp = lv_disp_get_default();
    }
    if (driver->disp == nullptr) {
        LV_LOG_WARN("lv_indev_drv_register: no display registered hence can't attach the indev to a display");
        return nullptr;
    }
    std::unique_ptr<lv_indev_t> owned = lv_new_record<lv_indev_t>();
    if (owned == nullptr) {
        return nullptr;
    }
    lv_indev_t *indev = owned.get();
    // The timer is created only after this succeeds, so a failed insert leaves no timer holding a
    // record that is about to be freed.
    if (!lv_grow([&] { indev_list().insert(indev_list().begin(), std::move(owned)); })) {
        return nullptr;
    }
    indev->driver = driver;
    indev->proc.reset_query = 1;
    driver->read_timer = lv_timer_create(lv_indev_read_timer_cb, LV_INDEV_DEF_READ_PERIOD, indev);
    // cppcheck-suppress returnDanglingLifetime ; the list it was moved into owns it now
    return indev;
}

void lv_indev_drv_update(lv_indev_t *indev, lv_indev_drv_t *new_drv)
{
    // The timer handle lives in the driver, so the old one must be stopped before indev->driver is
    // switched.
    if (indev->driver != nullptr && indev->driver->read_timer != nullptr) {
        lv_timer_del(indev->driver->read_timer);
        indev->driver->read_timer = nullptr;
    }
    indev->driver = new_drv;
    indev->driver->read_timer = lv_timer_create(lv_indev_read_timer_cb, LV_INDEV_DEF_READ_PERIOD, indev);
    indev->proc.reset_query = 1;
}

void lv_indev_delete(lv_indev_t *indev)
{
    auto &list = indev_list();
    // Only addresses are compared, so a pointer that is not in the list is never dereferenced and
    // the call does nothing.
    auto it = std::find_if(list.begin(), list.end(), [indev](const auto &i) { return i.get() == indev; });
    if (it == list.end()) {
        return;
    }
    if (indev->driver != nullptr && indev->driver->read_timer != nullptr) {
        lv_timer_del(indev->driver->read_timer);
        indev->driver->read_timer = nullptr;
    }
    list.erase(it);
}

lv_indev_t *lv_indev_get_next(lv_indev_t *indev)
{
    return lv_owned_list_next(indev_list(), indev);
}

void _lv_indev_read(lv_indev_t *indev, lv_indev_data_t *data)
{
    // Zero is also LV_INDEV_STATE_RELEASED, so a read_cb that writes nothing reports a release.
    std::memset(data, 0, sizeof(*data));
    /* A pointer that reports nothing stays where it was last. */
    if (indev->driver->type == LV_INDEV_TYPE_POINTER) {
        data->point = indev->proc.pointer.last_point;
    }
    if (indev->driver->read_cb != nullptr) {
        indev->driver->read_cb(indev->driver, data);
    } else {
        LV_LOG_WARN("no read_cb set");
    }
}

} // extern "C"

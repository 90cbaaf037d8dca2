// Configuration of the Linux display and input drivers (framebuffer and
// event device). Accepted by our drivers and by lv_drivers 8.3.
#ifndef LV_DRV_CONF_H
#define LV_DRV_CONF_H

#include "lv_conf.h"
#include "velox_config.h"

/*-------------------
 *  Delay defines
 *-------------------*/
#define LV_DRV_DELAY_INCLUDE <stdint.h>
#define LV_DRV_DELAY_US(us)  /*delay_us(us)*/
#define LV_DRV_DELAY_MS(ms)  /*delay_ms(ms)*/

/*-------------------
 *  Display interface
 *-------------------*/
#define LV_DRV_DISP_INCLUDE       <stdint.h>
#define LV_DRV_DISP_CMD_DATA(val) /*pin_x_set(val)*/
#define LV_DRV_DISP_RST(val)      /*pin_x_set(val)*/

/*-------------------
 *  Desktop and embedded back ends we do not use
 *-------------------*/
#define USE_MONITOR      0
#define USE_WAYLAND      0
#define USE_X11          0
#define USE_SDL          0
#define USE_SDL_GPU      0
#define USE_GTK          0
#define USE_WINDOWS      0
#define USE_WIN32DRV     0
#define USE_DRM          0
#define USE_BSD_FBDEV    0
#define USE_BSD_EVDEV    0
#define USE_LIBINPUT     0
#define USE_BSD_LIBINPUT 0
#define USE_MOUSE        0
#define USE_MOUSEWHEEL   0
#define USE_KEYBOARD     0
#define USE_XPT2046      0
#define USE_FT5406EE8    0
#define USE_AD_TOUCH     0
#define USE_SSD1963      0
#define USE_R61581       0
#define USE_ST7565       0
#define USE_UC1610       0
#define USE_SHARP_MIP    0
#define USE_ILI9341      0

/*-----------------------------------------
 *  Linux frame buffer device (/dev/fbx)
 *-----------------------------------------*/
#define USE_FBDEV 1
#if USE_FBDEV
/* The display. When this path is a regular file instead of a device, the
 * driver treats it as a virtual screen of FBDEV_FILE_HOR_RES x
 * FBDEV_FILE_VER_RES RGB565 pixels (little endian), row after row. */
#define FBDEV_PATH         VELOX_PATH("/dev/fb0")
#define FBDEV_FILE_HOR_RES 320
#define FBDEV_FILE_VER_RES 172
#endif

/*-------------------------------------------------
 *  Linux event device (/dev/input/eventx) as a pointer
 *------------------------------------------------*/
#define USE_EVDEV 1
#if USE_EVDEV
#define EVDEV_NAME      VELOX_PATH("/dev/input/event0")
#define EVDEV_SWAP_AXES 0 /* 1: swap the x and y axes */
#define EVDEV_CALIBRATE 0 /* 1: scale the raw values to the screen */
#if EVDEV_CALIBRATE
#define EVDEV_HOR_MIN 0
#define EVDEV_HOR_MAX 4096
#define EVDEV_VER_MIN 0
#define EVDEV_VER_MAX 4096
#endif
#define EVDEV_SCALE 0
#endif

#endif /* LV_DRV_CONF_H */

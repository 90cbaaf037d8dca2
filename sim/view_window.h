// velox-sim's window: the framebuffer shown at three times its size, and the keyboard.
#ifndef VELOX_SIM_VIEW_WINDOW_H
#define VELOX_SIM_VIEW_WINDOW_H

#include <cstdint>
#include <functional>
#include <string>

constexpr int SIM_VIEW_SCALE = 3;

// Scales an RGB888 picture (3 bytes a pixel, row after row) by a whole factor into
// 0x00RRGGBB words, each pixel becoming a square of scale x scale.
void sim_view_scale(const std::uint8_t *rgb, int width, int height, int scale, std::uint32_t *out);

// Opens the window for a framebuffer-sized picture. False with the reason in error.
bool sim_view_open(std::string &error);
void sim_view_close();
void sim_view_set_title(const std::string &title);
// Shows a SIM_FB_WIDTH x SIM_FB_HEIGHT RGB888 picture.
void sim_view_show(const std::uint8_t *rgb);
// Handles the window's events for up to timeout_ms; each keyboard key of the key table
// calls on_key with its Linux key code and value (1 press, 0 release, 2 repeat). False
// once the window is closed or Esc is pressed.
bool sim_view_poll(int timeout_ms, const std::function<void(std::uint16_t, std::int32_t)> &on_key);

#endif

// velox-sim's window on SDL2: the framebuffer at three times its size, and the keyboard.
#include "view_window.h"

#include "fb_capture.h"
#include "view_keys.h"

#include <SDL2/SDL.h>

#include <vector>

namespace
{

// Draws the framebuffer enlarged in a single SDL window and turns keyboard events into key
// callbacks. sim_view_show scales a picture into s_pixels and present copies that to the window,
// so an uncovered window is redrawn from the same pixels without a new frame. The window and the
// pixels are shared by the whole file, so sim_view_open must succeed before the title, show and
// poll calls.
constexpr int kWidth = SIM_FB_WIDTH * SIM_VIEW_SCALE;
constexpr int kHeight = SIM_FB_HEIGHT * SIM_VIEW_SCALE;

SDL_Window *s_window = nullptr;
// The picture last shown, kept for redrawing the window when it is uncovered.
std::vector<std::uint32_t> s_pixels(static_cast<std::size_t>(kWidth) * kHeight);

void present()
{
    // Fetched anew for each drawing, because SDL invalidates the window's surface when the window
    // is resized.
    SDL_Surface *target = SDL_GetWindowSurface(s_window);
    if (target == nullptr) {
        return;
    }
    // The surface borrows s_pixels without copying it, so freeing it below leaves the pixels in
    // place.
    SDL_Surface *picture = SDL_CreateRGBSurfaceWithFormatFrom(s_pixels.data(), kWidth, kHeight, 32,
                                                              kWidth * 4, SDL_PIXELFORMAT_RGB888);
    if (picture == nullptr) {
        return;
    }
    SDL_BlitSurface(picture, nullptr, target, nullptr);
    SDL_FreeSurface(picture);
    SDL_UpdateWindowSurface(s_window);
}

} // namespace

void sim_view_scale(const std::uint8_t *rgb, int width, int height, int scale, std::uint32_t *out)
{
    const std::size_t out_width = static_cast<std::size_t>(width) * scale;
    for (int y = 0; y < height; ++y) {
        // Source row y starts at output row y * scale: with width 2 and scale 3 a row has 6 words,
        // and row 1 starts at word 18.
        std::uint32_t *row = out + static_cast<std::size_t>(y) * scale * out_width;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t *p = rgb + (static_cast<std::size_t>(y) * width + x) * 3;
            const std::uint32_t word =
                static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
            for (int i = 0; i < scale; ++i) {
                row[static_cast<std::size_t>(x) * scale + i] = word;
            }
        }
        // The first output row is complete by now; copying it down makes the other scale - 1 rows
        // of the squares.
        for (int i = 1; i < scale; ++i) {
            std::copy(row, row + out_width, row + i * out_width);
        }
    }
}

bool sim_view_open(std::string &error)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL's video: ") + SDL_GetError();
        return false;
    }
    s_window = SDL_CreateWindow("velox-sim view", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth,
                                kHeight, SDL_WINDOW_SHOWN);
    if (s_window == nullptr) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        // Undoes SDL_Init, after the error text has been read from SDL.
        SDL_Quit();
        return false;
    }
    present();
    return true;
}

void sim_view_close()
{
    // A second close, or one after a failed open, does nothing.
    if (s_window != nullptr) {
        SDL_DestroyWindow(s_window);
        s_window = nullptr;
        SDL_Quit();
    }
}

void sim_view_set_title(const std::string &title)
{
    SDL_SetWindowTitle(s_window, title.c_str());
}

void sim_view_show(const std::uint8_t *rgb)
{
    sim_view_scale(rgb, SIM_FB_WIDTH, SIM_FB_HEIGHT, SIM_VIEW_SCALE, s_pixels.data());
    present();
}

bool sim_view_poll(int timeout_ms, const std::function<void(std::uint16_t, std::int32_t)> &on_key)
{
    SDL_Event e;
    // Only the first event is waited for; those already queued behind it are handled by the loop
    // without waiting. A timeout is no reason to close, hence true.
    if (SDL_WaitEventTimeout(&e, timeout_ms) == 0) {
        return true;
    }
    do {
        switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                return false;
            }
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                present();
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Press and release of Esc both end the loop, and neither reaches on_key.
            if (e.key.keysym.sym == SDLK_ESCAPE) {
                return false;
            }
            const int code = sim_view_key_code(e.key.keysym.sym);
            if (code >= 0) {
                // SDL reports a held key as further key-down events with repeat set: a long press
                // gives 1, then 2 several times, then 0.
                const std::int32_t value = e.type == SDL_KEYUP ? 0 : e.key.repeat != 0 ? 2 : 1;
                on_key(static_cast<std::uint16_t>(code), value);
            }
            break;
        }
        default:
            break;
        }
    } while (SDL_PollEvent(&e) != 0);
    return true;
}

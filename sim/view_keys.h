// The keyboard keys of velox-sim's window and the camera keys they send.
#ifndef VELOX_SIM_VIEW_KEYS_H
#define VELOX_SIM_VIEW_KEYS_H

#include <cstddef>
#include <cstdint>

struct ViewKey {
    std::int32_t sdl_key; // SDL key code (SDL_Keycode)
    const char *keyboard; // how the key is named for the user
    std::uint16_t code;   // Linux key code sent to the user interface
};

// The whole table, in the order it is shown to the user.
const ViewKey *sim_view_keys(std::size_t &count);
// The Linux key code for an SDL key code, or -1 when the key sends nothing.
int sim_view_key_code(std::int32_t sdl_key);

#endif

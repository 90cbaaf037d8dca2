// The keyboard keys of velox-sim's window and the camera keys they send.
#include "view_keys.h"

#include "velox_protocol.h"

#include <SDL2/SDL_keycode.h>

namespace
{

// Maps SDL key codes to camera key codes with one table that serves both functions: sim_view_keys
// hands it out whole for listing, and sim_view_key_code searches it from the top. Several keyboard
// keys may send the same camera key, as Enter and keypad Enter do, so a camera key does not lead
// back to a single row.
const ViewKey kKeys[] = {
    {SDLK_UP, "Up", VELOX_KEY_UP},           {SDLK_DOWN, "Down", VELOX_KEY_DOWN},
    {SDLK_LEFT, "Left", VELOX_KEY_LEFT},     {SDLK_RIGHT, "Right", VELOX_KEY_RIGHT},
    {SDLK_RETURN, "Enter", VELOX_KEY_ENTER}, {SDLK_KP_ENTER, "keypad Enter", VELOX_KEY_ENTER},
    {SDLK_HOME, "Home", VELOX_KEY_HOME},     {SDLK_m, "M", VELOX_KEY_MENU},
    {SDLK_MENU, "Menu", VELOX_KEY_MENU},     {SDLK_APPLICATION, "Application", VELOX_KEY_MENU},
    {SDLK_p, "P", VELOX_KEY_POWER},          {SDLK_POWER, "Power", VELOX_KEY_POWER},
    {SDLK_x, "X", VELOX_KEY_MACRO},          {SDLK_PLUS, "+", VELOX_KEY_ZOOMIN},
    {SDLK_EQUALS, "=", VELOX_KEY_ZOOMIN},    {SDLK_KP_PLUS, "keypad +", VELOX_KEY_ZOOMIN},
    {SDLK_MINUS, "-", VELOX_KEY_ZOOMOUT},    {SDLK_KP_MINUS, "keypad -", VELOX_KEY_ZOOMOUT},
};

} // namespace

const ViewKey *sim_view_keys(std::size_t &count)
{
    count = sizeof kKeys / sizeof kKeys[0];
    return kKeys;
}

int sim_view_key_code(std::int32_t sdl_key)
{
    for (const ViewKey &k : kKeys) {
        if (k.sdl_key == sdl_key) {
            return k.code;
        }
    }
    // No row can hold -1, since the codes in the table are unsigned 16-bit.
    return -1;
}

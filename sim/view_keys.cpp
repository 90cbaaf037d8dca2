// The keyboard keys of velox-sim's window and the camera keys they send.
#include "view_keys.h"

#include <SDL2/SDL_keycode.h>

namespace
{

// Linux input event codes of the camera's keys.
constexpr std::uint16_t kKeyEnter = 28;
constexpr std::uint16_t kKeyHome = 102;
constexpr std::uint16_t kKeyUp = 103;
constexpr std::uint16_t kKeyLeft = 105;
constexpr std::uint16_t kKeyRight = 106;
constexpr std::uint16_t kKeyDown = 108;
constexpr std::uint16_t kKeyMacro = 112;
constexpr std::uint16_t kKeyPower = 116;
constexpr std::uint16_t kKeyMenu = 139;
constexpr std::uint16_t kKeyZoomIn = 418;
constexpr std::uint16_t kKeyZoomOut = 419;

const ViewKey kKeys[] = {
    {SDLK_UP, "Up", kKeyUp},           {SDLK_DOWN, "Down", kKeyDown},
    {SDLK_LEFT, "Left", kKeyLeft},     {SDLK_RIGHT, "Right", kKeyRight},
    {SDLK_RETURN, "Enter", kKeyEnter}, {SDLK_KP_ENTER, "keypad Enter", kKeyEnter},
    {SDLK_HOME, "Home", kKeyHome},     {SDLK_m, "M", kKeyMenu},
    {SDLK_MENU, "Menu", kKeyMenu},     {SDLK_APPLICATION, "Application", kKeyMenu},
    {SDLK_p, "P", kKeyPower},          {SDLK_POWER, "Power", kKeyPower},
    {SDLK_x, "X", kKeyMacro},          {SDLK_PLUS, "+", kKeyZoomIn},
    {SDLK_EQUALS, "=", kKeyZoomIn},    {SDLK_KP_PLUS, "keypad +", kKeyZoomIn},
    {SDLK_MINUS, "-", kKeyZoomOut},    {SDLK_KP_MINUS, "keypad -", kKeyZoomOut},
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
    return -1;
}

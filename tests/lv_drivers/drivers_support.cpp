// Shared support of the driver tests: the library's tick hook.
#include <cstdint>

// The library reads time through this hook; the driver tests need no clock.
extern "C" uint32_t custom_tick_get(void)
{
    return 0;
}

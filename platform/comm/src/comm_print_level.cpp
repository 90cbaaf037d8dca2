// The print level: a number in a small file that an operator can change while
// the programs run. Reading it costs one open per second at most.
#include "comm_print_level.h"

#include "comm_fd.h"
#include "tav_comm.h"
#include "velox_config.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace tav_comm
{

namespace
{

constexpr int kMaxLevel = 99;
constexpr int kRereadTenths = 10;

// Guards the three values below, which change together.
std::mutex s_LevelMutex;
bool s_LevelKnown = false;
int s_LevelValue = TAV_COMM_PRINT_LEV_DEFAULT;
int s_LevelReadAt = 0;

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

int parse_print_level(const char *text, int fallback)
{
    if (text == nullptr) {
        return fallback;
    }
    const char *p = text;
    while (is_blank(*p)) {
        ++p;
    }
    int value = 0;
    int digits = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + (*p - '0');
        // The third digit ends the parse, so value cannot overflow and "004" gives fallback just
        // as "100" does.
        if (++digits > 2) {
            return fallback;
        }
        ++p;
    }
    while (is_blank(*p)) {
        ++p;
    }
    // Text such as "4x" stops at the x and is refused whole, not read as 4.
    if (digits == 0 || *p != '\0' || value > kMaxLevel) {
        return fallback;
    }
    return value;
}

int read_print_level_file(const char *path, int fallback)
{
    // Without O_NONBLOCK, a FIFO with no writer would block here while cached_print_level holds
    // the mutex.
    FdGuard fd(open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        return fallback;
    }
    // The zero fill and the byte held back from read keep the text terminated.
    char text[16] = {};
    ssize_t n;
    do {
        n = read(fd.get(), text, sizeof(text) - 1);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) {
        return fallback;
    }
    return parse_print_level(text, fallback);
}

int cached_print_level(const char *path, int now_tenths)
{
    std::lock_guard<std::mutex> lock(s_LevelMutex);
    // Widened so the subtraction cannot overflow; after a read at 100, a call at 109 gets the
    // cached value and one at 110 reads again.
    const long long since = static_cast<long long>(now_tenths) - s_LevelReadAt;
    if (!s_LevelKnown || since >= kRereadTenths || since < 0) {
        // A fallback is cached too, so a missing file is also tried only once per interval.
        s_LevelValue = read_print_level_file(path, TAV_COMM_PRINT_LEV_DEFAULT);
        s_LevelReadAt = now_tenths;
        s_LevelKnown = true;
    }
    return s_LevelValue;
}

void reset_print_level_cache()
{
    std::lock_guard<std::mutex> lock(s_LevelMutex);
    // Clearing the flag is enough, since the next call overwrites the value and its time.
    s_LevelKnown = false;
}

} // namespace tav_comm

extern "C" int Tav_Comm_GetPrintLev(void)
{
    return tav_comm::cached_print_level(VELOX_PATH("/tmp/tav_print_level"), TavSysRnuningTime());
}

// The misc thread: feeds the PMIC software watchdog on every eighth one-second pass.
#include "tav_carimpl_cmd.h"

#include "tav_wdog_config.h"
#include "velox_config.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>

#include <unistd.h>

namespace
{

constexpr const char *kWdogPath =
    VELOX_PATH("/sys/class/power_supply/battery/subsystem/battery/device/ip6303/SWWDOG");
constexpr unsigned kPassUs = 1000000;
constexpr int kFeedEvery = 8;

// The code the PMIC driver expects: eight ASCII digits from the build configuration,
// written without the terminator.
constexpr char kFeedCode[] = TAV_WDOG_FEED_CODE;
constexpr int kFeedCodeLen = 8;
static_assert(sizeof kFeedCode == kFeedCodeLen + 1, "the watchdog feed code must be eight digits");

std::atomic<bool> s_misc_thread_exit{false};
int s_wdog_count = 0; // touched only by the misc thread (and read by the test seam)

void real_sleep(unsigned us)
{
    usleep(us);
}
void (*s_sleep)(unsigned) = real_sleep;
std::string s_wdog_path = kWdogPath;

} // namespace

int tav_carimpl_writefile(const char *path, const void *data, int len)
{
    // Write-only: a sysfs attribute without read permission refuses a read-write open,
    // even for root, and the feed would never reach the chip.
    std::unique_ptr<FILE, int (*)(FILE *)> file(fopen(path, "w"), fclose);
    bool ok = file != nullptr;
    if (ok && len > 0) {
        ok = fwrite(data, static_cast<size_t>(len), 1, file.get()) == 1;
    }
    // The bytes leave the stdio buffer (and reach a sysfs attribute's store) at the close.
    if (file != nullptr && fclose(file.release()) != 0) {
        ok = false;
    }
    if (!ok) {
        printf("[TAV]TavWriteFile---%s---failed!uRet=%d\r\n", path, 1);
        return 1;
    }
    return 0;
}

void *tav_carimpl_misc_thread(void *)
{
    while (!s_misc_thread_exit.load()) {
        ++s_wdog_count;
        if (s_wdog_count > kFeedEvery - 1) {
            tav_carimpl_writefile(s_wdog_path.c_str(), kFeedCode, kFeedCodeLen);
            s_wdog_count = 0;
        }
        s_sleep(kPassUs);
    }
    return nullptr;
}

void tav_carimpl_misc_thread_clear_exit(void)
{
    s_misc_thread_exit.store(false);
}

void tav_carimpl_misc_thread_request_exit(void)
{
    s_misc_thread_exit.store(true);
}

void tav_carimpl_misc_set_sleep(void (*sleep_us)(unsigned us))
{
    s_sleep = sleep_us != nullptr ? sleep_us : real_sleep;
}

void tav_carimpl_misc_set_wdog_path(const char *path)
{
    s_wdog_path = path != nullptr ? path : kWdogPath;
}

int tav_carimpl_misc_wdog_count(void)
{
    return s_wdog_count;
}

// Start and stop of the whole recorder link: the misc thread, the command queue, the
// message receiver, the shared status record and the registration of the handlers.
#include "tav_carimpl.h"
#include "tav_carimpl_cmd.h"
#include "tav_shareinfo.h"
#include "tav_ui_msg_recv_velox.h"
#include "tav_ui_msg_to_velox.h"

#include <cstdio>
#include <pthread.h>

namespace
{

constexpr int KEY_EVENT_ID = 0x01010001;

// Every event the user interface listens to, in the order the handler list gets them.
constexpr int s_event_ids[] = {
    0x01030001, 0x01030003, 0x01030004, 0x01030002, 0x01030006, 0x01030007, 0x01030008, 0x01030009,
    0x0103000A, 0x0103000B, 0x0103000C, 0x0103000D, 0x0103000E, 0x0103000F, 0x010C0007, 0x01060002,
    0x010E0001, 0x010E0002, 0x0109000C, 0x01080002, 0x01080003, 0x01090003, 0x01070001, 0x01070002,
    0x01070009, 0x0107000B, 0x010F0001, 0x010F0002, 0x010F0003, 0x010F0004, 0x010F0005, 0x010F0006,
    0x010F0007, 0x0109000A, 0x01090005, 0x01040003, 0x01040004, 0x01040005, 0x01040006, 0x01040007,
    0x01040008, 0x01040009, 0x0104000A, 0x0109000F, 0x0104000B, 0x0104000C, 0x0104000D, 0x0104000E,
    0x0104000F, 0x01060004, 0x01030010, 0x01090001, 0x01090002, 0x01050003, 0x01050005, 0x01050004,
    0x01070008, 0x01070007, 0x0107000C, 0x01110001, 0x01110002, 0x01110003, 0x010C000B, 0x010C000C,
};
static_assert(sizeof s_event_ids / sizeof s_event_ids[0] == 64);

pthread_t s_misc_thread{};
bool s_misc_thread_running = false;

} // namespace

int tav_carimpl_init(void)
{
    puts("start storage detect thread");
    tav_carimpl_misc_thread_clear_exit();
    if (pthread_create(&s_misc_thread, nullptr, tav_carimpl_misc_thread, nullptr) == 0) {
        s_misc_thread_running = true;
        pthread_setname_np(s_misc_thread, "tav_misc_thread");
    } else {
        // Start-up goes on; the watchdog is then not fed by this program.
        printf("%s pthread_create failed\n", "tav_misc_thread");
    }

    tav_ui_msg_to_velox_init();
    tav_ui_msg_recv_velox_init();

    // The user interface is a client of the record: it reads it whole once, then by parts.
    Tav_ShareInfo_Open(1);
    tav_shareinfo_read_all();

    return tav_carimpl_register_handlers();
}

int tav_carimpl_register_handlers(void)
{
    for (const int id : s_event_ids) {
        tav_ui_msg_recv_velox_reg_handler(id, tav_carimpl_event_handler);
    }
    return tav_ui_msg_recv_velox_reg_handler(KEY_EVENT_ID, tav_carimpl_key_handler);
}

int tav_carimpl_deinit(void)
{
    tav_carimpl_misc_thread_request_exit();
    if (s_misc_thread_running) {
        pthread_join(s_misc_thread, nullptr);
        s_misc_thread_running = false;
    }
    tav_ui_msg_to_velox_deinit();
    tav_ui_msg_recv_velox_deinit();
    return 0;
}

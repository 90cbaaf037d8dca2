// Start and stop of the whole recorder link: the misc thread, the command queue, the
// message receiver, the shared status record and the registration of the handlers.
#include "tav_carimpl.h"
#include "tav_carimpl_cmd.h"
#include "tav_shareinfo.h"
#include "tav_ui_msg_recv_velox.h"
#include "tav_ui_msg_to_velox.h"
#include "velox_protocol.h"

#include <cstdint>
#include <cstdio>
#include <pthread.h>

namespace
{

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
    for (const std::uint32_t id : velox_ui_event_ids) {
        tav_ui_msg_recv_velox_reg_handler(static_cast<int>(id), tav_carimpl_event_handler);
    }
    return tav_ui_msg_recv_velox_reg_handler(static_cast<int>(VELOX_KEY_EVENT_ID), tav_carimpl_key_handler);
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

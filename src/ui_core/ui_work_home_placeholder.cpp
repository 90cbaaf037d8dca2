// Stand-ins for the home work and the entries of its icons and notices while the home page
// is not part of the program: the row goes through its states with no effect on screen and
// the recorder's events for the page are dropped. The home page's library replaces this file.
#include "tav_home.h"
#include "ui_work_rows.h"

TAV_UI_EMPTY_WORK(home)

NoticeSlot sd_overlay;

int start_recording(int)
{
    return 0;
}
void stop_recording(void) {}
int end_emergency(void)
{
    return 0;
}
void update_mic(int) {}
void sdcard_status(int) {}
int home_app_status(int status)
{
    return status == 1 ? 1 : 0;
}
void FatigueReminderStatus(void) {}
int RearCameraStatus(void)
{
    return 0;
}
int ParkModeStatus(void)
{
    return 0;
}

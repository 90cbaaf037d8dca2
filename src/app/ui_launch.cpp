// Start and stop of the UI core: the settings store, the recorder link and the first page.
#include "tav_ui_launch.h"

#include "tav_carimpl.h"
#include "tav_settings.h"
#include "tav_ui_work.h"

#include <cstdio>

int tav_ui_launch(void)
{
    puts("tav_ui_launch ");
    // The store is ready before anything reads a setting.
    Tav_Settings_Start(0);
    tav_carimpl_init();
    // Posted: the home page is built by the main loop's first timer run.
    return tav_ui_open(WORK_ID_HOME);
}

int tav_ui_exit(void)
{
    puts("tav_ui_exit ");
    return tav_carimpl_deinit();
}

// The program's work table: its seven works with their state IDs, the numbers the recorder is
// told when each is opened, and their callbacks. main gives it to the work manager before the
// launch.
#ifndef TAV_APP_WORKS_H
#define TAV_APP_WORKS_H

#include "tav_ui_work.h"

// The table's TAV_UI_WORK_COUNT rows.
UiWork *tav_app_work_table(void);

#endif

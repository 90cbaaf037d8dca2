// The HUD clock work until its page is part of the program: the row goes through its states
// with no effect on screen, and app-status events meant for the HUD are dropped.
#include "ui_work_rows.h"

TAV_UI_EMPTY_WORK(hud)

int hud_app_status(int)
{
    return 0;
}

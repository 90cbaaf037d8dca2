// Start and stop of the UI core: the settings store, the recorder link and the first page.
// The tick source custom_tick_get is declared by the graphics configuration (lv_conf.h).
#ifndef TAV_UI_LAUNCH_H
#define TAV_UI_LAUNCH_H

int tav_ui_launch(void); // result of posting the opening of the home work
int tav_ui_exit(void);   // result of stopping the recorder link

#endif

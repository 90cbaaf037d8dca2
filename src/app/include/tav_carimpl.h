// The recorder link as a whole: its start and stop, and the handlers that turn the
// recorder's events and keys into calls on the pages.
#ifndef TAV_CARIMPL_H
#define TAV_CARIMPL_H

#include "tav_carimpl_page.h"

int tav_carimpl_init(void);   // result of the key handler's registration (0)
int tav_carimpl_deinit(void); // 0
// The registration step of the start: the event handler for every event the user interface
// listens to, then the key handler, last. Result of the key handler's registration (0).
int tav_carimpl_register_handlers(void);
// UiMsgHandler functions registered at start; both return 0.
int tav_carimpl_event_handler(int iMsgID, void *param, int word2);
int tav_carimpl_key_handler(int iMsgID, void *param, int word2);

#endif

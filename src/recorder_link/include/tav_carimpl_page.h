// The main page the recorder last asked for, which routes its app-status events.
#ifndef TAV_CARIMPL_PAGE_H
#define TAV_CARIMPL_PAGE_H

#include <atomic>

// 1 home, 0 HUD; 1 when the program starts and kept across the link's start and stop. Written
// by the event dispatch on the receive thread and by the HUD on the main loop, so it is an
// atomic word.
extern std::atomic<int> page;

#endif

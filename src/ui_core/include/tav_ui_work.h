// Work manager: opening and closing the program's seven works (pages) on the main loop
// whichever thread asks, the look-ups of the shown work and the hand-over of the language's
// positions to it. The table, which names the pages, is the program's, given once at start.
#ifndef TAV_UI_WORK_H
#define TAV_UI_WORK_H

#include "tav_pos_mgr.h"

#include <atomic>
#include <cstdint>

constexpr int WORK_STATE_NONE = 0;   // not created, or destroyed
constexpr int WORK_STATE_SHOWN = 2;  // on screen
constexpr int WORK_STATE_HIDDEN = 3; // created, hidden because another work was opened
constexpr int WORK_ID_NONE = 8;      // the state ID that names no work
constexpr int TAV_UI_WORK_COUNT = 7;
constexpr int TAV_UI_WORK_NAME_LEN = 32;

// State IDs of the works that have pages.
constexpr int WORK_ID_HOME = 1;
constexpr int WORK_ID_HUD = 6;

typedef int (*UiWorkFn)(void);
typedef int (*UiWorkKeyFn)(int code, int value);
typedef void (*UiWorkLangFn)(PosParms parms);

// One row of the work table. `state` is read by the key path on the recorder's receive
// thread while the main loop changes it, so it is an atomic word.
struct UiWork {
    std::uint8_t created;
    std::atomic<int> state;
    int ui_mode;
    int state_id;
    char name[TAV_UI_WORK_NAME_LEN];
    UiWorkFn init;
    UiWorkFn show;
    UiWorkFn hide;
    UiWorkFn destroy;
    UiWorkKeyFn key;
    UiWorkLangFn update_language;
};

// The three request words, each WORK_ID_NONE at start.
extern int lvgl_CurrentStateId;             // main loop only
extern std::atomic<int> lvgl_open_stateID;  // written by any thread, read by the main loop
extern std::atomic<int> lvgl_close_stateID; // likewise

// Store the requested ID and post the main-loop half; any thread. Result of the post.
int tav_ui_open(int state_id);
int tav_ui_close(int state_id);
// The main-loop halves; user data is the address of the request word.
void tav_ui_open_cb(void *user_data);
void tav_ui_close_cb(void *user_data);
// Destroys every work and brings up home; main loop only.
void tav_ui_go_home(void);
// Hides and destroys every created work, leaving no page; main loop only.
void tav_ui_destroy_all(void);

// Look-ups of the shown work (the first row in table order that is shown).
int tav_ui_get_current_work_id(void);                   // WORK_ID_NONE when none
UiWorkKeyFn tav_ui_get_current_work_key_cb(void);       // null when none
UiWorkLangFn get_current_work_update_language_cb(void); // null when none

// Selects the positions of a language code (tav_pos_mgr_set_language) and hands a copy of the
// current block to the shown work's update_language callback, if there is one, whether or not
// the code matched. A null code does nothing. Main loop.
void tav_pos_mgr_update_language(const char *code);

// The table, TAV_UI_WORK_COUNT rows, given by the program before anything is opened (tests
// give their own). Until then no work exists: look-ups find none and openings do nothing.
void tav_ui_work_set_table(UiWork *table);
UiWork *tav_ui_work_table(void); // null until given

#endif

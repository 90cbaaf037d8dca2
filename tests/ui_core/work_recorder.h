// Recording callbacks for the rows of the work table: each call is logged as "<row name>.<callback>"
// (the block update_language received is kept), so tests can compare the calls the
// work manager made with what they expect. The table's own callbacks are put back at the end.
#ifndef TESTS_UI_CORE_WORK_RECORDER_H
#define TESTS_UI_CORE_WORK_RECORDER_H

#include "tav_ui_work.h"

#include <string>
#include <vector>

class WorkRecorder
{
  public:
    WorkRecorder();  // installs the recording callbacks and resets every row and request word
    ~WorkRecorder(); // puts the table's callbacks back and resets again

    WorkRecorder(const WorkRecorder &) = delete;
    WorkRecorder &operator=(const WorkRecorder &) = delete;

    // The calls logged since the last take, in order.
    static std::vector<std::string> take();
    // Key calls are logged as "<row>.key <code> <value>".
    static void log(const std::string &line);
    // The block the last update_language call received.
    static PosParms last_parms();

  private:
    struct Saved {
        UiWorkFn init, show, hide, destroy;
        UiWorkKeyFn key;
        UiWorkLangFn update_language;
    };
    Saved saved_[TAV_UI_WORK_COUNT];
};

// Resets every row to not created and the three request words to WORK_ID_NONE.
void reset_work_table();

#endif

// The callbacks of the work table's rows that have no page yet, and the definition of a work
// that does nothing.
#ifndef TAV_UI_WORK_ROWS_H
#define TAV_UI_WORK_ROWS_H

#include "tav_pos_mgr.h"

// Builds the callback names of a work from one word, so that each work gets the same six
// signatures. The declaring macro leaves out the last semicolon, which the line using it supplies;
// the defining macro ends in a function body and needs none. The two lists must change together:
// if a parameter type differs, C++ sees two overloads, and a caller of the declared one fails at
// link time. The definitions are ordinary functions, not inline, so each name may be defined in
// one source file only.
#define TAV_UI_DECLARE_WORK(name)                                                                            \
    int tav_ui_##name##_init(void);                                                                          \
    int tav_ui_##name##_show(void);                                                                          \
    int tav_ui_##name##_hide(void);                                                                          \
    int tav_ui_##name##_destroy(void);                                                                       \
    int tav_ui_##name##_key(int code, int value);                                                            \
    void tav_ui_##name##_update_language(PosParms parms)

// Defines the six callbacks of a work that does nothing.
#define TAV_UI_EMPTY_WORK(name)                                                                              \
    int tav_ui_##name##_init(void)                                                                           \
    {                                                                                                        \
        return 0;                                                                                            \
    }                                                                                                        \
    int tav_ui_##name##_show(void)                                                                           \
    {                                                                                                        \
        return 0;                                                                                            \
    }                                                                                                        \
    int tav_ui_##name##_hide(void)                                                                           \
    {                                                                                                        \
        return 0;                                                                                            \
    }                                                                                                        \
    int tav_ui_##name##_destroy(void)                                                                        \
    {                                                                                                        \
        return 0;                                                                                            \
    }                                                                                                        \
    int tav_ui_##name##_key(int, int)                                                                        \
    {                                                                                                        \
        return 0;                                                                                            \
    }                                                                                                        \
    void tav_ui_##name##_update_language(PosParms)                                                           \
    {                                                                                                        \
    }

// Declares tav_ui_user_guide_init, _show, _hide, _destroy, _key and _update_language. The word
// given here must be spelled exactly as in the definitions, since it becomes part of the function
// names.
TAV_UI_DECLARE_WORK(user_guide);
TAV_UI_DECLARE_WORK(browser);
TAV_UI_DECLARE_WORK(playback);
// The word is pasted with ##, so it is used as written even if a macro of the same name exists.
TAV_UI_DECLARE_WORK(menu);
// A declaration alone costs nothing and may be repeated, but once a callback is called or its
// address is put in a table, the program links only if its definition exists.
TAV_UI_DECLARE_WORK(factory);

#endif

// Dialog manager: the queue of dialog requests (at most one per type), which of them are on
// screen by level and time, their time-outs, and the routing of keys to the current dialog.
//
// Queueing, deleting, starting and stopping run on the main loop or on a path serialised with
// it; key handling only reads the current dialog under the manager's lock.
#ifndef TAV_DIALOG_MGR_H
#define TAV_DIALOG_MGR_H

#include "lvgl/lvgl.h"

#include <cstdint>

constexpr int TAV_DLG_TYPE_COUNT = 35; // types 0 to 34
constexpr int TAV_DLG_USER_LEN = 40;   // text field, zero-terminated

// Widget styles.
constexpr int DLG_STYLE_NORMAL = 1;      // toast
constexpr int DLG_STYLE_FULL_SCREEN = 2; // full-screen confirmation with an ok button
constexpr int DLG_STYLE_CUSTOM = 3;      // bar along the bottom

// The dialog types the widgets know; every other type borrows the widget its style made last.
constexpr int DLG_TYPE_CONFIRM = 3;     // makes the full-screen confirmation; its ok button deletes it
constexpr int DLG_TYPE_NUMBERED = 7;    // shows its text, two blanks and its data when shown
constexpr int DLG_TYPE_TOAST = 8;       // makes a toast; its text is set again at every show
constexpr int DLG_TYPE_TOAST_FIXED = 9; // makes a toast whose text stays as it was made
constexpr int DLG_TYPE_BAR = 34;        // makes the bottom bar; its text is set again at every show

// Node states.
constexpr int DLG_STATE_WAIT = 1;
constexpr int DLG_STATE_SHOW = 2;
constexpr int DLG_STATE_EXPIRED = 3;
constexpr int DLG_STATE_DELETED = 4;
constexpr int DLG_STATE_KEPT = 7;

struct DlgNode;
// Called when a node times out, with the manager's lock held (it must not call the manager);
// returning 0 keeps the node on screen until it is deleted.
typedef int (*DlgTimeoutFn)(DlgNode *node, int str, int duration);
// Receives the keys while the node is the current dialog.
typedef int (*DlgKeyFn)(int code, int value);

struct DlgNode {
    char user[TAV_DLG_USER_LEN];
    std::int32_t iDlgLevel; // 1 to 3 take part in showing, 3 highest
    std::int32_t iDlgTypeID;
    std::int32_t iDlgStyle;
    std::int32_t eLaystatus;
    std::int32_t iStartDelay; // ms from the request until it may show
    std::uint32_t timestar;   // tick at the request + iStartDelay
    std::int32_t iDuration;   // ms from timestar until it times out; 0: never
    std::uint8_t u8Extra;
    std::uint8_t u8BgOpa;
    std::int32_t data;
    std::int32_t str;
    lv_obj_t *pDlgObj;
    DlgTimeoutFn pfnTimeout;
    DlgKeyFn pfnKey;
    DlgNode *pNext;
};

// Queues a request, or updates the queued request of the same type (its state and widget stay).
void tav_mgr_dialog_node_create(int iDlgLevel, int iDlgTypeID, int iDlgStyle, const char *user,
                                std::uint8_t u8Extra, std::uint8_t u8BgOpa, int str, int iStartDelay,
                                int iDuration, int data, DlgTimeoutFn pfnTimeout, DlgKeyFn pfnKey);

// The arguments of tav_mgr_dialog_node_create as one request, in the same order, so that a
// caller names what it sets and leaves the rest zero:
//   tav_mgr_dialog_request({.iDlgLevel = 1, .iDlgTypeID = DLG_TYPE_TOAST, .iDlgStyle = DLG_STYLE_NORMAL,
//                           .user = "Saved", .u8BgOpa = 255, .iDuration = 3000});
struct DlgRequest {
    int iDlgLevel = 0; // 1 to 3 take part in showing
    int iDlgTypeID = 0;
    int iDlgStyle = 0;
    const char *user = nullptr; // null: "iDlgTypeID_<type>"
    std::uint8_t u8Extra = 0;
    std::uint8_t u8BgOpa = 0;
    int str = 0;
    int iStartDelay = 0;
    int iDuration = 0; // 0: never times out
    int data = 0;
    DlgTimeoutFn pfnTimeout = nullptr;
    DlgKeyFn pfnKey = nullptr;
};
// tav_mgr_dialog_node_create with the request's fields.
void tav_mgr_dialog_request(const DlgRequest &request);
void tav_mgr_dialog_start(void); // the 500 ms pass timer; a second start keeps the running timer
void tav_mgr_dialog_stop(void);
int tav_mgr_dialog_get_state(int iDlgTypeID); // 0 when none is queued
void tav_mgr_dialog_delete(int iDlgTypeID);
// 0 when a dialog took the key, 1 when the key goes on to the current work.
int tav_mgr_dialog_key_handle(int code, int value);
void tav_mgr_dialog_schedule(void);

// Inspection: the current dialog's type (0: none) and the widget of the queued node of a type.
int tav_mgr_dialog_get_current_type(void);
lv_obj_t *tav_mgr_dialog_get_obj(int iDlgTypeID);
// A copy of the queued node of a type: 0, or -1 when none is queued.
int tav_mgr_dialog_get_node(int iDlgTypeID, DlgNode *copy);

#endif

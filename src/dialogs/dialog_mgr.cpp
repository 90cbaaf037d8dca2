// Dialog manager: the request queue, the scheduling pass (time-outs, levels, clean-up), the
// current dialog and the key routing to it.
#include "tav_dialog_mgr.h"

#include "tav_dialog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace
{

constexpr uint32_t PASS_PERIOD_MS = 500;

// Guards the queue and the current dialog. Not recursive: the time-out callback runs with it
// held, and the widget calls it makes must not come back into the manager.
std::mutex s_dlg_lock;
DlgNode *s_dlg_head = nullptr;
DlgNode s_cur_dlg{}; // copy of the node shown last; all zero when none is on screen
int s_cur_type = 0;  // its type; 0 means none
lv_timer_t *s_dlg_timer = nullptr;

DlgNode *find_node(int type)
{
    for (DlgNode *n = s_dlg_head; n != nullptr; n = n->pNext) {
        if (n->iDlgTypeID == type) {
            return n;
        }
    }
    return nullptr;
}

bool is_live(const DlgNode *n)
{
    return n->eLaystatus == DLG_STATE_WAIT || n->eLaystatus == DLG_STATE_SHOW;
}

bool level_shown(int level)
{
    for (const DlgNode *n = s_dlg_head; n != nullptr; n = n->pNext) {
        if (n->iDlgLevel == level && n->eLaystatus == DLG_STATE_SHOW) {
            return true;
        }
    }
    return false;
}

// Copies the text into the node's field, cut to fit without splitting a UTF-8 character, so
// that a long translated text never ends in half a letter.
void set_user(DlgNode *node, const char *text)
{
    std::memset(node->user, 0, sizeof node->user);
    if (text == nullptr) {
        // NOLINTNEXTLINE(cert-err33-c) the name and an int fit in the field
        std::snprintf(node->user, sizeof node->user, "iDlgTypeID_%d", node->iDlgTypeID);
        return;
    }
    size_t len = std::strlen(text);
    if (len >= sizeof node->user) {
        len = sizeof node->user - 1;
        // Step back over continuation bytes to the start of the cut character, and drop it
        // unless it ends exactly at the cut.
        size_t lead = len;
        while (lead > 0 && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80) {
            lead--;
        }
        len = lead;
    }
    std::memcpy(node->user, text, len);
}

// Whether the tick has reached a mark. The tick wraps to 0 after 2^32 ms (about 49.7 days of
// running), so a mark is compared by its distance from now, which holds for marks within
// 2^31 ms (24.8 days) of now on either side of the wrap.
bool tick_reached(uint32_t now, uint32_t mark)
{
    return static_cast<int32_t>(now - mark) >= 0;
}

// Shows every due node of one level; the last one shown becomes the current dialog.
void show_due(int level, uint32_t now)
{
    for (DlgNode *n = s_dlg_head; n != nullptr; n = n->pNext) {
        if (n->iDlgLevel != level || !is_live(n) || !tick_reached(now, n->timestar)) {
            continue;
        }
        tav_dialog_show(n);
        n->eLaystatus = DLG_STATE_SHOW;
        s_cur_dlg = *n;
        s_cur_type = n->iDlgTypeID;
    }
}

void pass_timer_cb(lv_timer_t *)
{
    tav_mgr_dialog_schedule();
}

} // namespace

void tav_mgr_dialog_node_create(int iDlgLevel, int iDlgTypeID, int iDlgStyle, const char *user,
                                std::uint8_t u8Extra, std::uint8_t u8BgOpa, int str, int iStartDelay,
                                int iDuration, int data, DlgTimeoutFn pfnTimeout, DlgKeyFn pfnKey)
{
    if (iDlgTypeID >= TAV_DLG_TYPE_COUNT || iDlgTypeID < 0) {
        std::printf("tav_dialog_create: layer iDlgTypeID %d error!\r\n", iDlgTypeID);
        return;
    }
    std::unique_lock<std::mutex> lock(s_dlg_lock);
    if (s_dlg_head == nullptr) {
        std::puts("tav_mgr_dialog_param_node_find pNode == NULL ");
    }
    DlgNode *node = find_node(iDlgTypeID);
    const bool is_new = node == nullptr;
    if (is_new) {
        node = static_cast<DlgNode *>(std::calloc(1, sizeof(DlgNode)));
        if (node == nullptr) {
            // "errr" is the system's own spelling, relied on by log readers: keep it.
            std::puts("calloc errr ");
            return;
        }
    }
    node->iDlgLevel = iDlgLevel;
    node->iDlgTypeID = iDlgTypeID;
    set_user(node, user);
    if (is_new) {
        node->eLaystatus = DLG_STATE_WAIT;
    }
    node->iStartDelay = iStartDelay;
    node->iDuration = iDuration;
    node->str = str;
    node->data = data;
    node->iDlgStyle = iDlgStyle;
    node->u8Extra = u8Extra;
    node->u8BgOpa = u8BgOpa;
    node->pfnTimeout = pfnTimeout;
    node->pfnKey = pfnKey;
    node->timestar = lv_tick_get() + static_cast<uint32_t>(iStartDelay);
    std::printf(
        "tav_mgr_dialog_node_create:%d, user:%s, str:%d, data:0x%x, timestar:%d timeend:%d  eLaystatus = "
        "%d \r\n",
        node->iDlgTypeID, node->user, node->str, static_cast<unsigned>(node->data),
        static_cast<int>(node->timestar), static_cast<int>(node->timestar + static_cast<uint32_t>(iDuration)),
        node->eLaystatus);
    if (!is_new) {
        std::printf("tav_mgr_dialog_node_create:%d same node, data updated \r\n", iDlgTypeID);
        return;
    }
    node->pDlgObj = tav_dialog_create(node);
    node->pNext = nullptr;
    DlgNode **tail = &s_dlg_head;
    while (*tail != nullptr) {
        tail = &(*tail)->pNext;
    }
    *tail = node;
    lock.unlock();
    tav_mgr_dialog_schedule();
}

void tav_mgr_dialog_schedule(void)
{
    std::lock_guard<std::mutex> lock(s_dlg_lock);

    // Time-outs; a waiting node can time out without ever having been shown.
    for (DlgNode *n = s_dlg_head; n != nullptr; n = n->pNext) {
        if (!is_live(n) || n->iDuration == 0) {
            continue;
        }
        if (tick_reached(lv_tick_get(), n->timestar + static_cast<uint32_t>(n->iDuration))) {
            n->eLaystatus = DLG_STATE_EXPIRED;
            if (n->pfnTimeout != nullptr && n->pfnTimeout(n, n->str, n->iDuration) == 0) {
                n->eLaystatus = DLG_STATE_KEPT;
            }
        }
    }

    // Showing: a shown dialog of level 3 or 2 holds the screen for its own level; a shown
    // level-1 dialog holds nothing.
    const uint32_t now = lv_tick_get();
    if (level_shown(3)) {
        show_due(3, now);
    } else if (level_shown(2)) {
        show_due(2, now);
    } else {
        show_due(3, now);
        if (!level_shown(3)) {
            show_due(2, now);
            if (!level_shown(2)) {
                show_due(1, now);
            }
        }
    }

    // Clean-up: hide every expired or deleted node, then unlink and free them.
    for (DlgNode *n = s_dlg_head; n != nullptr; n = n->pNext) {
        if (n->eLaystatus == DLG_STATE_EXPIRED || n->eLaystatus == DLG_STATE_DELETED) {
            tav_dialog_hide(n);
        }
    }
    for (DlgNode **link = &s_dlg_head; *link != nullptr;) {
        DlgNode *n = *link;
        if (n->eLaystatus == DLG_STATE_EXPIRED || n->eLaystatus == DLG_STATE_DELETED) {
            *link = n->pNext;
            std::free(n);
        } else {
            link = &n->pNext;
        }
    }

    bool any_shown = false;
    for (const DlgNode *n = s_dlg_head; n != nullptr; n = n->pNext) {
        any_shown = any_shown || n->eLaystatus == DLG_STATE_SHOW;
    }
    if (!any_shown) {
        s_cur_dlg = DlgNode{};
        s_cur_type = 0;
    }
}

void tav_mgr_dialog_request(const DlgRequest &request)
{
    tav_mgr_dialog_node_create(request.iDlgLevel, request.iDlgTypeID, request.iDlgStyle, request.user,
                               request.u8Extra, request.u8BgOpa, request.str, request.iStartDelay,
                               request.iDuration, request.data, request.pfnTimeout, request.pfnKey);
}

void tav_mgr_dialog_start(void)
{
    std::puts("tav_mgr_dialog_start ");
    if (s_dlg_timer == nullptr) {
        s_dlg_timer = lv_timer_create(pass_timer_cb, PASS_PERIOD_MS, nullptr);
    }
}

void tav_mgr_dialog_stop(void)
{
    std::puts("tav_mgr_dialog_stop ");
    if (s_dlg_timer != nullptr) {
        lv_timer_del(s_dlg_timer);
        s_dlg_timer = nullptr;
    }
}

int tav_mgr_dialog_get_state(int iDlgTypeID)
{
    std::lock_guard<std::mutex> lock(s_dlg_lock);
    const DlgNode *n = find_node(iDlgTypeID);
    return n != nullptr ? n->eLaystatus : 0;
}

void tav_mgr_dialog_delete(int iDlgTypeID)
{
    {
        std::lock_guard<std::mutex> lock(s_dlg_lock);
        DlgNode *n = find_node(iDlgTypeID);
        if (n == nullptr) {
            return;
        }
        n->eLaystatus = DLG_STATE_DELETED;
    }
    tav_mgr_dialog_schedule();
}

int tav_mgr_dialog_key_handle(int code, int value)
{
    int type = 0;
    DlgKeyFn key_cb = nullptr;
    int duration = 0;
    {
        std::lock_guard<std::mutex> lock(s_dlg_lock);
        type = s_cur_type;
        key_cb = s_cur_dlg.pfnKey;
        duration = s_cur_dlg.iDuration;
    }
    if (type == 0) {
        return 1;
    }
    if (key_cb != nullptr) {
        std::printf("iDlgTypeID = %d, key = [%d,%d]\r\n", type, code, value);
        key_cb(code, value);
        return 0;
    }
    // Without a key callback, a dialog that never times out swallows every key.
    return duration != 0 ? 1 : 0;
}

int tav_mgr_dialog_get_current_type(void)
{
    std::lock_guard<std::mutex> lock(s_dlg_lock);
    return s_cur_type;
}

lv_obj_t *tav_mgr_dialog_get_obj(int iDlgTypeID)
{
    std::lock_guard<std::mutex> lock(s_dlg_lock);
    const DlgNode *n = find_node(iDlgTypeID);
    return n != nullptr ? n->pDlgObj : nullptr;
}

int tav_mgr_dialog_get_node(int iDlgTypeID, DlgNode *copy)
{
    std::lock_guard<std::mutex> lock(s_dlg_lock);
    const DlgNode *n = find_node(iDlgTypeID);
    if (n == nullptr || copy == nullptr) {
        return -1;
    }
    *copy = *n;
    return 0;
}

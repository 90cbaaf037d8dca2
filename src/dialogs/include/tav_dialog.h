// Dialog widgets: the toast, the full-screen confirmation and the bottom bar on the display's
// top layer, made hidden for a queued node and shown and removed by the dialog manager.
// Main loop only.
#ifndef TAV_DIALOG_H
#define TAV_DIALOG_H

#include "tav_dialog_mgr.h"

// The node's widget, hidden, or null. Only some types make their style's widget; the others
// use the one their style made last.
lv_obj_t *tav_dialog_create(DlgNode *node);
// Sets the label text where the type asks for it and shows the node's widget.
void tav_dialog_show(DlgNode *node);
// Hides the node's widget; it is deleted once no queued node uses it any more.
void tav_dialog_hide(DlgNode *node);
// The ok button of the full-screen confirmation: deletes the DLG_TYPE_CONFIRM dialog.
void tav_dialog_ok_event_cb(lv_event_t *e);

#endif

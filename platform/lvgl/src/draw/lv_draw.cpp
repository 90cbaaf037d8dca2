// The drawing front end: start-up of the renderer.
#include "lv_draw.h"

void lv_draw_init(void)
{
    /* The software renderer keeps no global state. */
}

void lv_draw_wait_for_finish(lv_draw_ctx_t *draw_ctx)
{
    if (draw_ctx != nullptr && draw_ctx->wait_for_finish != nullptr) {
        draw_ctx->wait_for_finish(draw_ctx);
    }
}

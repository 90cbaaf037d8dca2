// Showing and hiding one object, and the page object list: (identifier, object) nodes
// that a work may keep to track the objects of its page.
#ifndef TAV_UI_PAGE_H
#define TAV_UI_PAGE_H

#include "lvgl/lvgl.h"

#include <cstddef>
#include <cstdint>

struct PageNode {
    std::uint16_t lv_obj_id;
    lv_obj_t *obj;
    PageNode *next;
};

// Each returns the head of the list after the operation; a null head is the empty list.
PageNode *tav_ui_page_insert_node(PageNode *head, lv_obj_t *obj, int id);
PageNode *tav_ui_page_search_node(PageNode *head, int id);
PageNode *tav_ui_page_delete_node(PageNode *head, int id);
int tav_ui_page_free_node_list(PageNode *head); // always 0; the head is stale afterwards
void tav_ui_page_hide_all(PageNode *head);

// Change the hidden flag only when it has to change; null is ignored.
void show_interface(lv_obj_t *obj);
void hide_interface(lv_obj_t *obj);
// 1 when the object is not hidden, 0 when it is hidden or null.
int ui_obj_get_is_show(lv_obj_t *obj);

// Test seam: the zero-filling allocator of list nodes (nullptr: calloc); it must return
// memory that free() releases, or nullptr.
void tav_ui_page_set_alloc(void *(*alloc)(std::size_t count, std::size_t size));

#endif

// Showing and hiding one object, and the page object list of (identifier, object) nodes.
#include "tav_ui_page.h"

#include <cstdio>
#include <cstdlib>

namespace
{

void *(*s_node_alloc)(std::size_t count, std::size_t size) = nullptr;

PageNode *alloc_node()
{
    void *mem =
        s_node_alloc != nullptr ? s_node_alloc(1, sizeof(PageNode)) : std::calloc(1, sizeof(PageNode));
    // PageNode is a trivial type: zero-filled storage is a valid node with null links.
    return static_cast<PageNode *>(mem);
}

} // namespace

void tav_ui_page_set_alloc(void *(*alloc)(std::size_t count, std::size_t size))
{
    s_node_alloc = alloc;
}

PageNode *tav_ui_page_insert_node(PageNode *head, lv_obj_t *obj, int id)
{
    PageNode *node = alloc_node();
    if (node == nullptr) {
        // "errr" is the system's own spelling, relied on by log readers: keep it.
        puts("calloc errr ");
        puts("pCurNode NULL ");
        return head;
    }
    // Identifiers are kept in 16 bits; the log line shows what the caller passed.
    node->lv_obj_id = static_cast<std::uint16_t>(id);
    node->obj = obj;
    node->next = nullptr;
    printf("pCurNode == ID = %d\t \n", id);
    if (head == nullptr) {
        return node;
    }
    PageNode *last = head;
    while (last->next != nullptr) {
        last = last->next;
    }
    last->next = node;
    return head;
}

PageNode *tav_ui_page_search_node(PageNode *head, int id)
{
    if (head == nullptr) {
        puts("pNode == NULL ");
        return nullptr;
    }
    for (PageNode *node = head; node != nullptr; node = node->next) {
        // The stored 16-bit value against the full argument: an identifier above 65535
        // never matches.
        if (static_cast<int>(node->lv_obj_id) == id) {
            return node;
        }
    }
    return nullptr;
}

PageNode *tav_ui_page_delete_node(PageNode *head, int id)
{
    PageNode *new_head = nullptr;
    PageNode *last_kept = nullptr;
    PageNode *node = head;
    while (node != nullptr) {
        PageNode *next = node->next;
        if (static_cast<int>(node->lv_obj_id) == id) {
            if (last_kept != nullptr) {
                last_kept->next = next;
            }
            std::free(node);
        } else {
            if (last_kept == nullptr) {
                new_head = node;
            }
            last_kept = node;
        }
        node = next;
    }
    return new_head;
}

int tav_ui_page_free_node_list(PageNode *head)
{
    if (head == nullptr) {
        puts("pNode == NULL ");
        return 0;
    }
    PageNode *node = head;
    while (node != nullptr) {
        PageNode *next = node->next;
        std::free(node);
        node = next;
    }
    return 0;
}

void tav_ui_page_hide_all(PageNode *head)
{
    for (PageNode *node = head; node != nullptr; node = node->next) {
        // The blank after the newline is the system's own text, relied on by log readers: keep it.
        printf("hide_all lv_obj_id = %d \n ", node->lv_obj_id);
        hide_interface(node->obj);
    }
}

void show_interface(lv_obj_t *obj)
{
    // Touch the flag only when it changes, so a repeated show costs nothing and redraws nothing.
    if (obj != nullptr && lv_obj_has_flag(obj, LV_OBJ_FLAG_HIDDEN)) {
        lv_obj_clear_flag(obj, LV_OBJ_FLAG_HIDDEN);
    }
}

void hide_interface(lv_obj_t *obj)
{
    if (obj != nullptr && !lv_obj_has_flag(obj, LV_OBJ_FLAG_HIDDEN)) {
        lv_obj_add_flag(obj, LV_OBJ_FLAG_HIDDEN);
    }
}

int ui_obj_get_is_show(lv_obj_t *obj)
{
    if (obj == nullptr) {
        return 0;
    }
    return lv_obj_has_flag(obj, LV_OBJ_FLAG_HIDDEN) ? 0 : 1;
}

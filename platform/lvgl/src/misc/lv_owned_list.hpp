// The library's lists of displays and input devices: newest first, each entry owned.
#ifndef LV_OWNED_LIST_HPP
#define LV_OWNED_LIST_HPP

#include <list>
#include <memory>

/* A list, not a vector: entries are added at the front, and that moves no other entry
 * (GCC 12 at -O3 also took a vector's growth path for a null dereference). */
template <typename T>
using lv_owned_list = std::list<std::unique_ptr<T>>;

/* The entry after item, the first for NULL, NULL after the last or for an unknown item. */
template <typename T>
T *lv_owned_list_next(const lv_owned_list<T> &list, const T *item)
{
    if (item == nullptr) {
        return list.empty() ? nullptr : list.front().get();
    }
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == item) {
            ++it;
            return it == list.end() ? nullptr : it->get();
        }
    }
    return nullptr;
}

#endif /* LV_OWNED_LIST_HPP */

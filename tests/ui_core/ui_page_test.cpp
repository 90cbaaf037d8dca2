// The page object list and the show/hide primitives.
#include "lvgl_test_support.h"
#include "stdout_capture.h"
#include "tav_ui_page.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{

// Fake objects for the list: the list only stores and compares the pointers.
lv_obj_t *fake_obj(int n)
{
    // Gives distinct addresses that are never dereferenced; n must stay within 0 to 15.
    static char storage[16];
    return reinterpret_cast<lv_obj_t *>(&storage[n]);
}

// Reads the identifiers as the nodes store them, in list order; a null head gives an empty vector.
std::vector<int> ids_of(PageNode *head)
{
    std::vector<int> ids;
    for (PageNode *n = head; n != nullptr; n = n->next) {
        ids.push_back(n->lv_obj_id);
    }
    return ids;
}

// The node at position i gets fake_obj(i), so nodes with equal identifiers can still be told apart
// by their object. No identifiers give a null head, which is the empty list.
PageNode *list_of(const std::vector<int> &ids)
{
    PageNode *head = nullptr;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        head = tav_ui_page_insert_node(head, fake_obj(static_cast<int>(i)), ids[i]);
    }
    return head;
}

TEST(PageList, InsertKeepsTheHeadAndAppends)
{
    PageNode *head = tav_ui_page_insert_node(nullptr, fake_obj(0), 5);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->obj, fake_obj(0));
    EXPECT_EQ(head->next, nullptr);
    PageNode *again = tav_ui_page_insert_node(head, fake_obj(1), 3);
    EXPECT_EQ(again, head);
    again = tav_ui_page_insert_node(head, fake_obj(2), 9);
    EXPECT_EQ(again, head);
    EXPECT_EQ(ids_of(head), (std::vector<int>{5, 3, 9}));
    EXPECT_EQ(head->next->next->obj, fake_obj(2));
    tav_ui_page_free_node_list(head);
}

TEST(PageList, SearchFindsTheFirstOfEqualIdentifiers)
{
    // The two nodes with identifier 2 hold objects 1 and 2, so finding object 1 proves that the
    // earlier one is returned.
    PageNode *head = list_of({1, 2, 2, 3});
    PageNode *found = tav_ui_page_search_node(head, 2);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->obj, fake_obj(1));
    EXPECT_EQ(tav_ui_page_search_node(head, 4), nullptr);
    tav_ui_page_free_node_list(head);
}

struct DeleteCase {
    const char *name;
    std::vector<int> before;
    int id;
    std::vector<int> after;
};

void PrintTo(const DeleteCase &c, std::ostream *os)
{
    *os << c.name;
}

class PageListDelete : public ::testing::TestWithParam<DeleteCase>
{
};

TEST_P(PageListDelete, RemovesEveryNodeWithTheIdentifier)
{
    const DeleteCase &c = GetParam();
    PageNode *head = list_of(c.before);
    // Remembered before the deletion, because the head node itself may be freed by it.
    PageNode *second = head != nullptr ? head->next : nullptr;
    head = tav_ui_page_delete_node(head, c.id);
    EXPECT_EQ(ids_of(head), c.after);
    // Applies when the head goes and its neighbour stays: deleting 4 from {4, 1, 4, 2, 4} must
    // make the node of 1 the head. For {6, 6, 6} the second node is deleted too, so its pointer
    // must not be compared.
    if (!c.before.empty() && c.before[0] == c.id && c.before.size() > 1 && c.before[1] != c.id) {
        EXPECT_EQ(head, second) << "the second node becomes the head";
    }
    tav_ui_page_free_node_list(head);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageListDelete,
    ::testing::Values(DeleteCase{"first", {1, 2, 3}, 1, {2, 3}}, DeleteCase{"middle", {1, 2, 3}, 2, {1, 3}},
                      DeleteCase{"last", {1, 2, 3}, 3, {1, 2}}, DeleteCase{"only", {7}, 7, {}},
                      DeleteCase{"absent", {1, 2}, 9, {1, 2}}, DeleteCase{"empty", {}, 1, {}},
                      DeleteCase{"duplicates", {4, 1, 4, 2, 4}, 4, {1, 2}},
                      DeleteCase{"all", {6, 6, 6}, 6, {}}),
    [](const ::testing::TestParamInfo<DeleteCase> &p) { return std::string(p.param.name); });

TEST(PageList, IdentifiersAreKeptInSixteenBits)
{
    StdoutCapture out;
    // 65578 is 65536 + 42, so the node stores 42. The search compares its argument unshortened,
    // which is why 65578 finds nothing and 42 finds the node.
    PageNode *head = tav_ui_page_insert_node(nullptr, fake_obj(0), 65536 + 42);
    const std::string log = out.take();
    EXPECT_EQ(log, "pCurNode == ID = 65578\t \n") << "the log shows the identifier as passed";
    EXPECT_EQ(tav_ui_page_search_node(head, 65536 + 42), nullptr);
    EXPECT_EQ(tav_ui_page_search_node(head, 42), head);
    tav_ui_page_free_node_list(head);
}

TEST(PageList, EmptyListLinesAndResults)
{
    // The two captured lines come from the search and the free, in that order.
    StdoutCapture out;
    EXPECT_EQ(tav_ui_page_search_node(nullptr, 1), nullptr);
    EXPECT_EQ(tav_ui_page_free_node_list(nullptr), 0);
    EXPECT_EQ(tav_ui_page_delete_node(nullptr, 1), nullptr);
    tav_ui_page_hide_all(nullptr);
    EXPECT_EQ(out.take(), "pNode == NULL \npNode == NULL \n") << "delete and hide-all are silent";
}

TEST(PageList, FailedAllocationLeavesTheListAlone)
{
    PageNode *head = list_of({1});
    // Installed after list_of, so the first node comes from the normal allocator and only the
    // second insertion fails. The insertion still returns the old head, so a caller that assigns
    // the result keeps its list.
    tav_ui_page_set_alloc([](std::size_t, std::size_t) -> void * { return nullptr; });
    StdoutCapture out;
    PageNode *after = tav_ui_page_insert_node(head, fake_obj(1), 2);
    const std::string log = out.take();
    // Put back before the checks, so that no later insertion meets the failing allocator.
    tav_ui_page_set_alloc(nullptr);
    EXPECT_EQ(after, head);
    EXPECT_EQ(ids_of(head), (std::vector<int>{1}));
    EXPECT_EQ(log, "calloc errr \npCurNode NULL \n");
    tav_ui_page_free_node_list(head);
}

// Counts the parent's child-changed events: every hidden-flag change of a child sends one.
class ShowHide : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        parent_ = lv_obj_create(display_.screen());
        child_ = lv_obj_create(parent_);
        // Registered after the child exists, so events sent by its creation are not counted and
        // changes_ starts from 0.
        lv_obj_add_event_cb(parent_, count_event, LV_EVENT_CHILD_CHANGED, &changes_);
    }
    void TearDown() override
    {
        // LVGL deletes children with their parent, so child_ and objects a test adds under parent_
        // go too.
        lv_obj_del(parent_);
    }
    static void count_event(lv_event_t *e)
    {
        ++*static_cast<int *>(lv_event_get_user_data(e));
    }

    lvgl_test::MemDisplay display_;
    lv_obj_t *parent_ = nullptr;
    lv_obj_t *child_ = nullptr;
    int changes_ = 0;
};

TEST_F(ShowHide, ChangeTheFlagOnlyWhenItChanges)
{
    // A new object starts visible, so this show must leave the count at 0. The next four calls,
    // hide, hide and show, bring it to 1, 1 and 2.
    show_interface(child_);
    EXPECT_EQ(changes_, 0) << "already shown: no call";
    EXPECT_EQ(ui_obj_get_is_show(child_), 1);

    hide_interface(child_);
    EXPECT_EQ(changes_, 1);
    EXPECT_TRUE(lv_obj_has_flag(child_, LV_OBJ_FLAG_HIDDEN));
    EXPECT_EQ(ui_obj_get_is_show(child_), 0);
    hide_interface(child_);
    EXPECT_EQ(changes_, 1) << "already hidden: no call";

    show_interface(child_);
    EXPECT_EQ(changes_, 2);
    EXPECT_FALSE(lv_obj_has_flag(child_, LV_OBJ_FLAG_HIDDEN));
}

TEST_F(ShowHide, RepeatedShowRedrawsNothing)
{
    // The first refresh draws what creating the objects left pending. Once that record is cleared,
    // a flushed area could only come from the repeated show.
    display_.refresh();
    display_.clear_flushed();
    show_interface(child_);
    display_.refresh();
    EXPECT_TRUE(display_.flushed().empty());
}

TEST_F(ShowHide, NullIsIgnored)
{
    show_interface(nullptr);
    hide_interface(nullptr);
    EXPECT_EQ(ui_obj_get_is_show(nullptr), 0);
}

TEST_F(ShowHide, HideAllHidesEveryObjectAndLogsIt)
{
    lv_obj_t *other = lv_obj_create(parent_);
    PageNode *head = tav_ui_page_insert_node(nullptr, child_, 3);
    // 70000 doesn't fit in 16 bits and is stored as 70000 - 65536 = 4464, the number the log
    // shows.
    head = tav_ui_page_insert_node(head, other, 70000);
    StdoutCapture out;
    tav_ui_page_hide_all(head);
    EXPECT_EQ(out.take(), "hide_all lv_obj_id = 3 \n hide_all lv_obj_id = 4464 \n ");
    EXPECT_EQ(ui_obj_get_is_show(child_), 0);
    EXPECT_EQ(ui_obj_get_is_show(other), 0);
    // Frees the nodes alone; the objects they point to remain for TearDown to delete.
    tav_ui_page_free_node_list(head);
}

} // namespace

// Stand-ins for the pages' entries (home page, HUD), defined by the dispatch tests so that
// every call the recorder link makes on a page is logged as "<function> <argument>".
#ifndef TESTS_UI_CORE_FAKE_PAGES_H
#define TESTS_UI_CORE_FAKE_PAGES_H

#include <string>
#include <vector>

namespace fake_pages
{

// The calls logged since the last take, in order.
std::vector<std::string> take();

} // namespace fake_pages

#endif

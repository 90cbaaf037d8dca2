// Stand-ins for the entries of the pages (home page, HUD), the dialog manager and the
// screenshot, given to the recorder link's handlers (tav_carimpl_set_pages), so that every
// call the link makes on them is logged as "<function> <arguments>".
#ifndef TESTS_UI_CORE_FAKE_PAGES_H
#define TESTS_UI_CORE_FAKE_PAGES_H

#include <string>
#include <vector>

namespace fake_pages
{

// The handlers call the stand-ins from now on; uninstall puts the real entries back.
void install();
void uninstall();
// The calls logged since the last take, in order.
std::vector<std::string> take();
// Whether the dialog manager takes the keys it is offered (false at start).
void set_dialog_takes_keys(bool takes);

} // namespace fake_pages

#endif

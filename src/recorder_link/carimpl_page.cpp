// The main page the recorder last asked for.
#include "tav_carimpl_page.h"

std::atomic<int> page{1};

// The built-in HTML templates, in GBK, as the generator fills them.
#pragma once

#include "text/text.h"

namespace carousel::templates {

const Text& main_template(); // MAIN: the module, its slide list and the slots of the blocks
const Text& slide_li();       // SLIDE_LI: one slide
const Text& arrows();         // ARROWS: the previous and next arrow overlay
const Text& handle_li_back(); // HANDLE_LI_BACK: a marker of the back strip
const Text& handle_li_nav();  // HANDLE_LI_NAV: a marker of the navigation strip
const Text& handles();        // HANDLES: the two handle strips
const Text& thumb_img();      // THUMB_IMG: one thumbnail
const Text& thumbs();         // THUMBS: the two thumbnail strips

} // namespace carousel::templates

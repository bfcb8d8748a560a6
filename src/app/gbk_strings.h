// The window's strings at the edge of the GBK core: every control text goes through here.
#pragma once

#include <QString>
#include <string_view>

#include "text/text.h"

namespace carousel {

// Returns `s` as a GBK text; a character GBK cannot hold becomes "?".
Text gbk_from_qstring(const QString& s);

// Returns the address `s` as a GBK text (to_gbk_address): a character GBK cannot hold becomes
// its UTF-8 bytes, percent-encoded, so that the address still leads where it did, and so do
// `"`, `<`, `>` and control characters; half a surrogate pair standing alone becomes %EF%BF%BD.
Text gbk_address_from_qstring(const QString& s);

// Returns the address `s` as a request sends it: as gbk_address_from_qstring does, without the
// blanks, tabs and line breaks at either end (trim_address).
Text gbk_request_address_from_qstring(const QString& s);

// Returns the GBK text `gbk` as a window string.
QString qstring_from_gbk(std::string_view gbk);

} // namespace carousel

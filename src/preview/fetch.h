// One HTTP GET of an image address, blocking, as the preview of a slide row needs it.
#pragma once

#include <string>
#include <string_view>

namespace carousel {

// Returns the body of an http or https address (GBK text, untrimmed) whatever the status,
// the bytes that arrived when the transfer breaks off, and nothing when no byte arrived, the
// address is empty, does not parse or names another scheme. The fragment is never sent.
std::string fetch_address_bytes(std::string_view address);

} // namespace carousel

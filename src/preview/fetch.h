// One HTTP GET of an image address, blocking, as the preview of a slide row needs it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace carousel {

// Returns the body of an http or https address (GBK text, as typed) whatever the status, the
// bytes that arrived when the transfer breaks off, and nothing when no byte arrived, the
// address is empty, does not parse or names another scheme. The request goes to the address
// without blanks, tabs, CR and LF at either end, and never carries the fragment. A body is
// kept up to kMaxBodyBytes: there the transfer stops, as one that broke off.
inline constexpr std::size_t kMaxBodyBytes = std::size_t{64} << 20;
std::string fetch_address_bytes(std::string_view address);

} // namespace carousel

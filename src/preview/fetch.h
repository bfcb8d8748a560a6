// One HTTP GET of an image address, blocking, as the preview of a slide row needs it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace carousel {

// The most of a body that a fetch keeps. A shop's slide picture is a few megabytes; the limit
// leaves a wide margin and keeps an address from taking all of the program's memory.
inline constexpr std::size_t kMaxBodyBytes = std::size_t{64} << 20;

// Returns the body of an http or https address (GBK text, as typed) whatever the status, the
// bytes that arrived when the transfer breaks off, and nothing when no byte arrived, the
// address is empty, does not parse or names another scheme. The request goes to the address
// without blanks, tabs, CR and LF at either end, and never carries the fragment. At
// kMaxBodyBytes the transfer stops and counts as one that broke off, as it does when the
// connection takes over 5 s to open, when under a byte a second arrives for 5 s, and when the
// whole request takes 30 s.
std::string fetch_address_bytes(std::string_view address);

} // namespace carousel

// Compares byte strings such as pictures without printing them whole when they differ.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace carousel::test_support {

// Succeeds when `got` and `expected` hold the same bytes; a failure names the sizes and the
// first byte that differs.
inline testing::AssertionResult same_bytes(std::string_view got, std::string_view expected)
{
    if (got == expected) {
        return testing::AssertionSuccess();
    }
    const auto difference = std::ranges::mismatch(got, expected).in1 - got.begin();
    return testing::AssertionFailure()
           << "got " << got.size() << " bytes, expected " << expected.size()
           << "; they first differ at byte " << difference;
}

} // namespace carousel::test_support

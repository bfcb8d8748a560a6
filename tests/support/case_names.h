// Names for the rows of GoogleTest parameter tables that carry a `name` field: a test name
// that GoogleTest and ctest accept, and the name in failure messages in place of a dump of
// the row's bytes.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace carousel {
// The tables live in each test file's unnamed namespace of carousel; PrintTo must stand in
// that same namespace for GoogleTest's printer to find it by argument-dependent lookup.
namespace {

// Turns a row's name into a test name, every character but letters and digits becoming "_".
struct CaseName {
    template <typename Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const
    {
        std::string name;
        for (const char c : std::string_view(info.param.name)) {
            const bool alnum =
                (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            name.push_back(alnum ? c : '_');
        }
        return name;
    }
};

template <typename Row>
requires requires(const Row& row)
{
    row.name;
}
void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

} // namespace
} // namespace carousel

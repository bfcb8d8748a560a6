// The templates are the bytes of the generated module: every line length, line ending and
// placeholder position below is what the filled HTML depends on.
#include "generator/templates.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "generator_test_support.h"

namespace carousel {
namespace {

using generator_test::endings_of;
using generator_test::gbk;
using generator_test::lines_of;
using generator_test::positions_of;

struct Placeholder {
    std::string_view word; // UTF-8
    int bytes;
    std::vector<int> positions;
};

struct TemplateCase {
    const char* name;
    const Text& (*text)();
    int bytes;
    std::vector<int> line_bytes;
    std::vector<Text> endings;
    std::vector<Placeholder> placeholders;
};

const Text crlf = "\r\n";
const Text crcrlf = "\r\r\n";

const std::vector<TemplateCase>& template_cases()
{
    static const std::vector<TemplateCase> cases{
        {"MAIN",
         templates::main_template,
         950,
         {43, 536, 200, 9, 63, 14, 10, 0, 21, 0, 14, 10, 6},
         {crlf, crlf, crlf, crlf, crlf, crlf, crlf, crlf, crlf, crlf, crlf, crlf, ""},
         {{"模块高", 6, {20}},
          {"轮播特效", 8, {223}},
          {"easeOutStrong", 13, {243}},
          {"轮播时间", 8, {269}},
          {"版本宽", 6, {557}},
          {"图高", 4, {573, 699}},
          {"图宽", 4, {685}},
          {"扩展", 4, {740}},
          {"箭头式", 6, {789}},
          {"图片单元", 8, {866}},
          {"控制柄式  缩略图式", 18, {894}}}},
        {"SLIDE_LI",
         templates::slide_li,
         122,
         {122},
         {""},
         {{"图宽", 4, {20}}, {"图高", 4, {34}}, {"链接地址", 8, {66}}, {"图片地址", 8, {102}}}},
        {"ARROWS",
         templates::arrows,
         1233,
         {292, 286, 71, 36, 14, 10, 282, 66, 27, 7, 13, 9, 96},
         {crlf, crlf, crlf, crlf, crlf, crlf, crlf, crlf, crlf, crlf, crlf, crlf, ""},
         {{"箭头间距", 8, {185}},
          {"左边距", 6, {230}},
          {"上边距", 6, {243}},
          {"半间距", 6, {470, 893}},
          {"左箭头地址", 10, {678}},
          {"右箭头地址", 10, {1087}},
          {"图高", 4, {1158}},
          {"图宽", 4, {1171}}}},
        {"HANDLE_LI_BACK",
         templates::handle_li_back,
         139,
         {139},
         {""},
         {{"控制柄地址", 10, {101}}}},
        {"HANDLE_LI_NAV", templates::handle_li_nav, 138, {138}, {""}, {{"控制柄地址", 10, {101}}}},
        {"HANDLES",
         templates::handles,
         551,
         {164, 75, 11, 5, 9, 163, 85, 11, 12},
         {crlf, crlf, crlf, crlf, crlf, crlf, crlf, crlf, ""},
         {{"控制柄单元1", 11, {244}}, {"控制柄单元2", 11, {527}}}},
        {"THUMB_IMG",
         templates::thumb_img,
         232,
         {211, 18},
         {crcrlf, ""},
         {{"缩略图高", 8, {22}},
          {"颜色", 4, {68, 98, 127, 158}},
          {"边框", 4, {73, 103, 132, 163}},
          {"缩略图地址", 10, {220}}}},
        {"THUMBS",
         templates::thumbs,
         602,
         {189, 60, 17, 12, 18, 181, 7, 68, 12, 18},
         {crlf, crcrlf, crlf, crlf, crlf, crlf, crcrlf, crlf, crlf, ""},
         {{"缩略图单元", 10, {276, 573}}}},
    };
    return cases;
}

class TemplateBytes : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(TemplateBytes, HasItsLengthInGbkBytes)
{
    EXPECT_EQ(text_length(GetParam().text()), GetParam().bytes);
}

TEST_P(TemplateBytes, HasItsLinesWithTheirLengthsAndEndings)
{
    const Text& t = GetParam().text();
    std::vector<int> line_bytes;
    for (const Text& line : lines_of(t)) {
        line_bytes.push_back(text_length(line));
    }
    EXPECT_EQ(line_bytes, GetParam().line_bytes);
    EXPECT_EQ(endings_of(t), GetParam().endings);
}

TEST_P(TemplateBytes, HoldsEachPlaceholderWordExactlyWhereTheFillsExpectIt)
{
    const Text& t = GetParam().text();
    for (const Placeholder& placeholder : GetParam().placeholders) {
        const Text word = gbk(placeholder.word);
        EXPECT_EQ(text_length(word), placeholder.bytes) << placeholder.word;
        EXPECT_EQ(positions_of(t, word), placeholder.positions) << placeholder.word;
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, TemplateBytes, ::testing::ValuesIn(template_cases()),
                         [](const auto& row) {
                             Text name = row.param.name;
                             std::erase(name, '_');
                             return name;
                         });

TEST(MainTemplate, WritesTheDashOfItsTitleAsTheGbkEmDash)
{
    const Text& t = templates::main_template();
    const Text before = gbk("云织画坊");
    const int p = find_text(t, before, 1);
    ASSERT_NE(p, -1);
    EXPECT_EQ(t.substr(static_cast<std::size_t>(p - 1) + before.size(), 2), "\xA1\xAA");
    EXPECT_EQ(t.substr(static_cast<std::size_t>(p - 1) + before.size() + 2, 8), gbk("澜栖橙瓴"));
}

TEST(MainTemplate, KeepsTheBlanksAroundItsSlots)
{
    const std::vector<Text> lines = lines_of(templates::main_template());
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[3], "   " + gbk("箭头式"));
    EXPECT_EQ(lines[5], "    " + gbk("图片单元") + "  ");
    EXPECT_EQ(lines[6], "</ul>     ");
    EXPECT_EQ(lines[8], "  " + gbk("控制柄式  缩略图式") + " ");
}

TEST(HandleItems, DifferOnlyInTheBackgroundOffset)
{
    const Text& back = templates::handle_li_back();
    const Text& nav = templates::handle_li_nav();
    const std::size_t common = 122; // up to and including "no-repeat "
    EXPECT_EQ(back.substr(0, common), nav.substr(0, common));
    EXPECT_EQ(back.substr(common), " 0 -20px\" /></li>");
    EXPECT_EQ(nav.substr(common), "0px 0px\" /></li>");
}

TEST(ArrowsTemplate, OpensItsNextArrowLinesWithTabs)
{
    const std::vector<Text> lines = lines_of(templates::arrows());
    ASSERT_EQ(lines.size(), 13u);
    const std::vector<std::size_t> tabs{0, 0, 0, 0, 0, 0, 1, 1, 2, 1, 0, 0, 1};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].find_first_not_of('\t'), tabs[i]) << "line " << i + 1;
    }
}

} // namespace
} // namespace carousel

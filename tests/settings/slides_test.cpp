/*
 * Checks that save_slides writes slide settings as a GBK-encoded INI-style file, with a count key
 * and numbered image and link keys under one section, and that read_saved_count and read_saved_row
 * read the same values back. Each test gets its own TempDir through the SlidesFile fixture, so
 * nothing carries over between tests. The tests cover the exact byte layout, rewrites that keep
 * rows and unrelated lines, how values are changed on the way back, missing files and keys, and
 * failed saves that leave the disk as it was.
 */
#include "settings/slides.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "settings/profile_file.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "text/gbk.h"

namespace carousel {
namespace {

namespace fs = std::filesystem;
using test_support::file_bytes;
using test_support::put_file;
using test_support::TempDir;

// Keys in the file are GBK bytes, so the UTF-8 test literals are converted first. Order is kept,
// so entry i becomes file row i + 1.
std::vector<SavedRow> gbk_rows(const std::vector<std::pair<std::string, std::string>>& utf8)
{
    std::vector<SavedRow> rows;
    for (const auto& [image, link] : utf8) {
        rows.push_back({to_gbk(image), to_gbk(link)});
    }
    return rows;
}

class SlidesFile : public ::testing::Test {
protected:
    // The path comes from settings_file on the temp folder; the entries check below shows the file
    // is named config.ini.
    fs::path file() const { return settings_file(folder_.path()); }

    // Rows are 1-based. The row number is streamed into each failure message so a mismatch shows
    // which row failed.
    void expect_row(int row, const std::string& image, const std::string& link) const
    {
        const SavedRow saved = read_saved_row(file(), row);
        EXPECT_EQ(saved.image, image) << "row " << row;
        EXPECT_EQ(saved.link, link) << "row " << row;
    }

    TempDir folder_;
};

TEST_F(SlidesFile, FirstSaveOfThreeSlidesWritesTheExampleFile)
{
    // Expected layout: CRLF endings, no blanks around '=', the count first, then image and link
    // paired per row. An empty link is still written as a key with an empty value.
    const auto rows = gbk_rows({{"/img/slide1.jpg", "/item/101.htm"},
                                {"/img/slide2.jpg", ""},
                                {"/img/slide3.jpg", "/item/103.htm"}});
    ASSERT_TRUE(save_slides(file(), "3", rows));

    // Only the settings file may exist afterwards, so no temporary or backup file is left behind.
    EXPECT_EQ(folder_.entries(), std::vector<std::string>{"config.ini"});
    const std::string bytes = file_bytes(file());
    EXPECT_EQ(bytes, to_gbk("[全屏轮播]\r\n"
                            "轮播张数=3\r\n"
                            "图片地址1=/img/slide1.jpg\r\n"
                            "链接地址1=/item/101.htm\r\n"
                            "图片地址2=/img/slide2.jpg\r\n"
                            "链接地址2=\r\n"
                            "图片地址3=/img/slide3.jpg\r\n"
                            "链接地址3=/item/103.htm\r\n"));
    // The section line in GBK bytes, not in the source's UTF-8.
    EXPECT_EQ(bytes.substr(0, 12), "[\xC8\xAB\xC6\xC1\xC2\xD6\xB2\xA5]\r\n");
}

TEST_F(SlidesFile, SavedSlidesReadBack)
{
    const auto rows = gbk_rows({{"/a.jpg", "/a.htm"}, {"", "/b.htm"}, {"/图片.jpg", ""}});
    // The count is stored as the given string, so "3.7" comes back unchanged rather than as a
    // number.
    ASSERT_TRUE(save_slides(file(), "3.7", rows));
    EXPECT_EQ(read_saved_count(file()), "3.7");
    for (int row = 1; row <= 3; ++row) {
        // The vector is 0-based while file rows start at 1, hence row - 1.
        expect_row(row, rows[static_cast<std::size_t>(row - 1)].image,
                   rows[static_cast<std::size_t>(row - 1)].link);
    }
}

TEST_F(SlidesFile, SaveOfThreeAfterFiveKeepsRowsFourAndFive)
{
    ASSERT_TRUE(save_slides(file(), "5",
                            gbk_rows({{"/old1.jpg", "/old1.htm"},
                                      {"/old2.jpg", "/old2.htm"},
                                      {"/old3.jpg", "/old3.htm"},
                                      {"/old4.jpg", "/old4.htm"},
                                      {"/old5.jpg", "/old5.htm"}})));
    // A save with count 3 overwrites rows 1 to 3 and the count but does not delete rows 4 and 5.
    // Row 6 was never written, so it reads empty.
    ASSERT_TRUE(save_slides(
        file(), "3",
        gbk_rows({{"/new1.jpg", "/new1.htm"}, {"/new2.jpg", ""}, {"/new3.jpg", "/new3.htm"}})));

    EXPECT_EQ(read_saved_count(file()), "3");
    expect_row(1, "/new1.jpg", "/new1.htm");
    expect_row(2, "/new2.jpg", "");
    expect_row(3, "/new3.jpg", "/new3.htm");
    expect_row(4, "/old4.jpg", "/old4.htm");
    expect_row(5, "/old5.jpg", "/old5.htm");
    expect_row(6, "", "");
}

TEST_F(SlidesFile, SaveKeepsOtherSectionsCommentsAndBlankLines)
{
    // The existing file has a comment, other sections, blanks around '=', blank lines and a quoted
    // value. All of these must survive byte for byte.
    put_file(file(), to_gbk("; 店铺设置\r\n"
                            "[其他]\r\n"
                            "a = 1 \r\n"
                            "\r\n"
                            "[全屏轮播]\r\n"
                            "; 轮播图\r\n"
                            "轮播张数=2\r\n"
                            "图片地址1=/old.jpg\r\n"
                            "\r\n"
                            "[后面]\r\n"
                            "b=\"2\"\r\n"));
    ASSERT_TRUE(save_slides(file(), "2", gbk_rows({{"/a.jpg", "/a.htm"}, {"/b.jpg", "/b.htm"}})));
    // The existing image key 1 is updated where it stands. The missing keys are added in row order
    // after it, before the blank line that ends the section.
    EXPECT_EQ(file_bytes(file()), to_gbk("; 店铺设置\r\n"
                                         "[其他]\r\n"
                                         "a = 1 \r\n"
                                         "\r\n"
                                         "[全屏轮播]\r\n"
                                         "; 轮播图\r\n"
                                         "轮播张数=2\r\n"
                                         "图片地址1=/a.jpg\r\n"
                                         "链接地址1=/a.htm\r\n"
                                         "图片地址2=/b.jpg\r\n"
                                         "链接地址2=/b.htm\r\n"
                                         "\r\n"
                                         "[后面]\r\n"
                                         "b=\"2\"\r\n"));
}

// saved is written as both the image and the link of row 1. restored is what reading either one
// must give back.
struct SavedValueCase {
    const char* name;
    std::string saved;
    std::string restored;
};

// Edge blanks and enclosing quotes are lost on read. Each CR and LF is written as a blank. A
// 12000-character value reads back as 10239 characters.
const std::vector<SavedValueCase> kSavedValueCases = {
    {"query_string_whole", "/item.htm?id=101&spm=a1z10.1", "/item.htm?id=101&spm=a1z10.1"},
    {"edge_blanks_lost", "  /a.jpg  ", "/a.jpg"},
    {"enclosing_double_quotes_lost", "\"/a.jpg\"", "/a.jpg"},
    {"enclosing_single_quotes_lost", "'/a.jpg'", "/a.jpg"},
    {"line_breaks_written_as_blanks", "/a.jpg\r\n[x]\r\nk=1", "/a.jpg  [x]  k=1"},
    {"empty", "", ""},
    {"cut_to_read_limit", std::string(12000, 'a'), std::string(10239, 'a')},
};

class SlidesValue : public SlidesFile, public ::testing::WithParamInterface<SavedValueCase> {};

TEST_P(SlidesValue, RestoresAsTheFileFormatReadsIt)
{
    const SavedValueCase& c = GetParam();
    // Row 2 and the count are checked so that an odd value in row 1 cannot be shown to disturb its
    // neighbours.
    ASSERT_TRUE(save_slides(file(), "2", std::vector<SavedRow>{{c.saved, c.saved}, {"/b", "/b"}}));
    expect_row(1, c.restored, c.restored);
    expect_row(2, "/b", "/b");
    EXPECT_EQ(read_saved_count(file()), "2");
    // No value can start a section of its own.
    EXPECT_EQ(read_profile_string(file(), "x", "k"), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, SlidesValue, ::testing::ValuesIn(kSavedValueCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SlidesFile, NothingSavedReadsEmptyAndCreatesNoFile)
{
    // Reading when no file exists gives empty strings and must not create the file.
    EXPECT_EQ(read_saved_count(file()), "");
    expect_row(1, "", "");
    EXPECT_EQ(folder_.entries(), std::vector<std::string>{});
}

TEST_F(SlidesFile, MissingRowKeyReadsEmpty)
{
    // The count says 4, but only image key 4 exists, so the link for row 4 reads empty.
    put_file(file(), to_gbk("[全屏轮播]\r\n轮播张数=4\r\n图片地址4=/d.jpg\r\n"));
    EXPECT_EQ(read_saved_count(file()), "4");
    expect_row(4, "/d.jpg", "");
}

TEST_F(SlidesFile, SaveToReadOnlyFileFailsAndKeepsIt)
{
    const std::string before = to_gbk("[全屏轮播]\r\n轮播张数=2\r\n");
    put_file(file(), before);
    // Mode 0444 makes the file read-only. The save must then return false, leave the old bytes and
    // count, and add no other file.
    fs::permissions(file(), fs::perms(0444));
    EXPECT_FALSE(save_slides(file(), "3", gbk_rows({{"/a", "/b"}, {"/c", "/d"}, {"/e", "/f"}})));
    EXPECT_EQ(file_bytes(file()), before);
    EXPECT_EQ(read_saved_count(file()), "2");
    EXPECT_EQ(folder_.entries(), std::vector<std::string>{"config.ini"});
}

TEST_F(SlidesFile, SaveIntoMissingProgramFolderFails)
{
    // The parent folder does not exist, so the save fails and creates neither the folder nor the
    // file.
    const fs::path missing = settings_file(folder_.path() / "gone");
    EXPECT_FALSE(save_slides(missing, "2", gbk_rows({{"/a", "/b"}, {"/c", "/d"}})));
    EXPECT_FALSE(fs::exists(missing));
}

TEST(SlidesNotice, SaveFailedNoticeIsGbk)
{
    // The notice is returned as GBK bytes. It matches the UTF-8 text only after from_gbk, and it
    // differs from the raw UTF-8 literal.
    EXPECT_EQ(from_gbk(save_failed_notice()), "数据保存失败，请检查程序目录是否可写！");
    EXPECT_NE(save_failed_notice(), "数据保存失败，请检查程序目录是否可写！");
}

} // namespace
} // namespace carousel

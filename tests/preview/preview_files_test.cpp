/*
 * Checks the preview file helpers: the name of each row's temp_imageN.jpg in the images folder,
 * making that folder, reading and writing whole files, and deleting the previews. It also checks
 * preview_row, which fetches bytes through a Fetcher, stores them in the row's file and returns
 * them with their measured size. ProgramDir gives each test its own temporary program directory
 * with the images folder made, and FakeFetch stands in for the network. In the failure cases the
 * result matches what the row's file holds afterwards, not what was fetched.
 */
#include "preview/preview_files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/other_user.h"
#include "support/same_bytes.h"
#include "support/temp_dir.h"

namespace carousel {
namespace {

namespace fs = std::filesystem;
using test_support::file_bytes;
using test_support::put_file;
using test_support::same_bytes;
using test_support::TempDir;

const fs::path kFixtures = fs::path(CAROUSEL_TEST_DATA) / "preview";

// A program directory of its own, with the images folder made as at start.
class ProgramDir : public testing::Test {
protected:
    // Runs before every ProgramDir test, so each one starts with dir()/images already present.
    void SetUp() override { ensure_preview_folder(dir()); }
    const fs::path& dir() const { return temp_.path(); }
    fs::path images() const { return dir() / "images"; }

    // The file names carry the sizes that the preview tests later expect from measuring these
    // bytes.
    const std::string jpeg_950x500_ = file_bytes(kFixtures / "photo_950x500.jpg");
    const std::string jpeg_750x300_ = file_bytes(kFixtures / "photo_750x300.jpg");

private:
    TempDir temp_;
};

// A fetch that answers every address with fixed bytes and remembers what it was asked.
struct FakeFetch {
    std::string bytes;
    std::vector<std::string> asked;
    Fetcher fetcher()
    {
        // The lambda captures this, so the FakeFetch must outlive the Fetcher it hands out; each
        // test keeps it alive for the whole preview_row call.
        return [this](std::string_view address) {
            asked.emplace_back(address);
            return bytes;
        };
    }
};

TEST(PreviewFile, OfEachRowIsTempImageNDotJpgInTheImagesFolder)
{
    const fs::path dir = "/opt/carousel";
    // Rows are numbered from 1 up to kPreviewRows, and row n maps to images/temp_imagen.jpg below
    // the given directory.
    for (int row = 1; row <= kPreviewRows; ++row) {
        EXPECT_EQ(preview_file(dir, row),
                  fs::path("/opt/carousel/images/temp_image" + std::to_string(row) + ".jpg"));
    }
    EXPECT_EQ(preview_folder(dir), fs::path("/opt/carousel/images"));
}

TEST_F(ProgramDir, EnsuringThePreviewFolderMakesItOnceAndKeepsWhatItHolds)
{
    EXPECT_TRUE(fs::is_directory(images()));
    put_file(images() / "kept.txt", "kept");
    // A second call on an existing folder must neither fail nor empty it.
    ensure_preview_folder(dir());
    EXPECT_EQ(file_bytes(images() / "kept.txt"), "kept");
}

TEST(EnsuringThePreviewFolder, LeavesAFileOfThatNameAlone)
{
    const TempDir temp;
    put_file(temp.path() / "images", "not a folder");
    // A plain file already called images is neither replaced by a folder nor changed.
    ensure_preview_folder(temp.path());
    EXPECT_TRUE(fs::is_regular_file(temp.path() / "images"));
    EXPECT_EQ(file_bytes(temp.path() / "images"), "not a folder");
}

TEST(EnsuringThePreviewFolder, IgnoresAProgramDirectoryThatIsMissing)
{
    const TempDir temp;
    const fs::path missing = temp.path() / "gone";
    EXPECT_NO_THROW(ensure_preview_folder(missing));
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(ProgramDir, WritingAWholeFileReplacesEverythingItHeld)
{
    const fs::path file = images() / "f.bin";
    // The explicit length 25 keeps the zero byte, which a C string would end at. The shorter and
    // empty writes that follow prove the old content is truncated, and even an empty write leaves
    // a file of size 0.
    ASSERT_TRUE(write_whole_file(file, std::string("long content\0with a zero", 25)));
    EXPECT_EQ(file_bytes(file), std::string("long content\0with a zero", 25));
    ASSERT_TRUE(write_whole_file(file, "short"));
    EXPECT_EQ(file_bytes(file), "short");
    ASSERT_TRUE(write_whole_file(file, ""));
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::file_size(file), 0u);
}

TEST_F(ProgramDir, WritingWhereNoFileCanBeOpenedFailsAndChangesNothing)
{
    fs::create_directory(images() / "a folder");
    // A directory cannot be opened as a file, so the write reports false and the directory is left
    // as it was.
    EXPECT_FALSE(write_whole_file(images() / "a folder", "bytes"));
    EXPECT_TRUE(fs::is_directory(images() / "a folder"));

    // The parent folder is missing, and the write neither creates it nor succeeds.
    EXPECT_FALSE(write_whole_file(dir() / "missing" / "f.jpg", "bytes"));
    EXPECT_FALSE(fs::exists(dir() / "missing"));
}

TEST_F(ProgramDir, ReadingAWholeFileGivesEveryByteAndNothingForWhatIsNoFile)
{
    EXPECT_TRUE(same_bytes(read_whole_file(kFixtures / "photo_950x500.jpg"), jpeg_950x500_));
    // A missing file and a directory both read as an empty string, the same as an empty file
    // would.
    EXPECT_EQ(read_whole_file(images() / "missing.jpg"), "");
    EXPECT_EQ(read_whole_file(images()), "");
}

TEST_F(ProgramDir, DeletingThePreviewFilesRemovesTheSixAndNothingElse)
{
    // Only odd rows get a file, so deleting has to cope with rows whose files are absent.
    for (int row = 1; row <= kPreviewRows; row += 2) {
        put_file(preview_file(dir(), row), "preview");
    }
    // Follows the preview naming pattern but is not one of the rows' files, so it must survive the
    // delete.
    put_file(images() / "temp_image7.jpg", "not a preview file");
    put_file(images() / "mine.jpg", "the user's");

    delete_preview_files(dir());

    for (int row = 1; row <= kPreviewRows; ++row) {
        EXPECT_FALSE(fs::exists(preview_file(dir(), row))) << row;
    }
    EXPECT_TRUE(fs::is_directory(images()));
    EXPECT_EQ(file_bytes(images() / "temp_image7.jpg"), "not a preview file");
    EXPECT_EQ(file_bytes(images() / "mine.jpg"), "the user's");
}

TEST_F(ProgramDir, PreviewingARowStoresTheFetchedBytesAndMeasuresThem)
{
    FakeFetch fetch{jpeg_950x500_, {}};
    // Leading and trailing blanks and an inner space; the fetch has to receive the address exactly
    // as given.
    const std::string address = " http://shop.example/a b.jpg ";
    const PreviewResult result = preview_row(dir(), 3, address, fetch.fetcher());

    EXPECT_EQ(fetch.asked, std::vector<std::string>{address}); // untrimmed, as typed
    EXPECT_TRUE(same_bytes(file_bytes(preview_file(dir(), 3)), jpeg_950x500_));
    EXPECT_EQ(result.size, (ImageSize{950, 500}));
    EXPECT_TRUE(same_bytes(result.picture, jpeg_950x500_));
}

TEST_F(ProgramDir, PreviewingOneRowLeavesTheOtherRowsFiles)
{
    // Two previews into different rows; the second must neither overwrite nor delete the first
    // row's file.
    FakeFetch first{jpeg_950x500_, {}};
    preview_row(dir(), 3, "a", first.fetcher());
    FakeFetch second{jpeg_750x300_, {}};
    const PreviewResult result = preview_row(dir(), 1, "b", second.fetcher());

    EXPECT_EQ(result.size, (ImageSize{750, 300}));
    EXPECT_TRUE(same_bytes(file_bytes(preview_file(dir(), 1)), jpeg_750x300_));
    EXPECT_TRUE(same_bytes(file_bytes(preview_file(dir(), 3)), jpeg_950x500_));
}

TEST_F(ProgramDir, PreviewingWithNothingFetchedEmptiesTheFile)
{
    put_file(preview_file(dir(), 2), jpeg_950x500_);
    // A default FakeFetch returns an empty string. The row's file is truncated rather than left
    // holding the earlier picture, and nothing is measured.
    FakeFetch nothing;
    const PreviewResult result = preview_row(dir(), 2, "", nothing.fetcher());

    EXPECT_TRUE(fs::exists(preview_file(dir(), 2)));
    EXPECT_EQ(fs::file_size(preview_file(dir(), 2)), 0u);
    EXPECT_EQ(result.size, ImageSize{});
    EXPECT_EQ(result.picture, "");
}

TEST_F(ProgramDir, PreviewingBytesThatCannotBeHeldEndsAsAFailedDownload)
{
    put_file(preview_file(dir(), 2), jpeg_950x500_); // an earlier preview
    // Throwing std::bad_alloc stands in for a download too large to hold. preview_row must not let
    // it escape and ends as it would with an empty download, emptying the row's file.
    const Fetcher unholdable = [](std::string_view) -> std::string { throw std::bad_alloc(); };

    PreviewResult result;
    EXPECT_NO_THROW(result = preview_row(dir(), 2, "a", unholdable));

    EXPECT_EQ(result.size, ImageSize{});
    EXPECT_EQ(result.picture, "");
    EXPECT_TRUE(fs::exists(preview_file(dir(), 2)));
    EXPECT_EQ(fs::file_size(preview_file(dir(), 2)), 0u);
}

TEST_F(ProgramDir, PreviewingWithoutTheImagesFolderMeasuresNothingAndMakesNoFolder)
{
    // Without the images folder the write fails, and the result is empty even though the fetch
    // returned a full JPEG.
    fs::remove_all(images());
    FakeFetch fetch{jpeg_950x500_, {}};
    const PreviewResult result = preview_row(dir(), 4, "a", fetch.fetcher());

    EXPECT_EQ(result.size, ImageSize{}); // the fetched picture never reached the disk
    EXPECT_EQ(result.picture, "");
    EXPECT_FALSE(fs::exists(images()));
}

TEST_F(ProgramDir, PreviewingOntoAFolderOfThePreviewFilesNameMeasuresNothing)
{
    // A directory at the preview file's path blocks the write, and it must still be a directory
    // afterwards.
    fs::create_directory(preview_file(dir(), 5));
    FakeFetch fetch{jpeg_950x500_, {}};
    const PreviewResult result = preview_row(dir(), 5, "a", fetch.fetcher());

    EXPECT_EQ(result.size, ImageSize{});
    EXPECT_EQ(result.picture, "");
    EXPECT_TRUE(fs::is_directory(preview_file(dir(), 5)));
}

// Root may write any file, so the preview runs as another user.
TEST_F(ProgramDir, PreviewingOntoAFileThatCannotBeWrittenMeasuresItsEarlierContent)
{
    const fs::path file = preview_file(dir(), 6);
    put_file(file, jpeg_750x300_);
    // Read-only for everyone, while both folders are opened fully, so the other user can reach the
    // file but not write it.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir(), fs::perms::all); // let the other user into the folder
    fs::permissions(images(), fs::perms::all);

    // The callback's return value becomes run.result. kFileWritable marks a file system that lets
    // the other user write the file anyway, and then the case cannot be tested.
    enum Outcome { kEarlierContent = 10, kOtherResult = 11, kFileWritable = 12 };
    const test_support::OtherUserRun run = test_support::run_as_other_user(dir(), [&] {
        if (access(file.c_str(), W_OK) == 0) {
            return kFileWritable;
        }
        FakeFetch fetch{jpeg_950x500_, {}};
        const PreviewResult result = preview_row(dir(), 6, "a", fetch.fetcher());
        const bool earlier = result.size == ImageSize{750, 300} && result.picture == jpeg_750x300_;
        return earlier ? kEarlierContent : kOtherResult;
    });
    // A non-empty not_run means the run as another user could not be made, so the case is skipped
    // rather than failed.
    if (!run.not_run.empty()) {
        GTEST_SKIP() << run.not_run;
    }
    if (run.result == kFileWritable) {
        GTEST_SKIP() << "the file system lets another user write a read-only file";
    }
    EXPECT_EQ(run.result, kEarlierContent);
    // The failed write must leave the file's earlier bytes in place, and those bytes are what the
    // preview reported.
    EXPECT_TRUE(same_bytes(file_bytes(file), jpeg_750x300_));
}

} // namespace
} // namespace carousel

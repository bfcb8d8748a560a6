/*
 * Builds the settings' GBK section and key names, each converted once into a function-local
 * static, and passes them to the profile-file functions. save_slides gathers the count and every
 * row's image and link into one list, so a save is one write_profile_strings call. Reads fetch one
 * key per call.
 */
#include "settings/slides.h"

#include <utility>
#include <vector>

#include "settings/profile_file.h"
#include "text/gbk.h"

namespace carousel {
namespace {

const Text& section_name()
{
    static const Text name = to_gbk("全屏轮播");
    return name;
}

const Text& count_key()
{
    static const Text key = to_gbk("轮播张数");
    return key;
}

Text image_key(int row)
{
    static const Text stem = to_gbk("图片地址");
    return join_texts(stem, to_text(row));
}

Text link_key(int row)
{
    static const Text stem = to_gbk("链接地址");
    return join_texts(stem, to_text(row));
}

} // namespace

std::filesystem::path settings_file(const std::filesystem::path& program_dir)
{
    return program_dir / "config.ini";
}

bool save_slides(const std::filesystem::path& file, const Text& count_text,
                 std::span<const SavedRow> rows)
{
    std::vector<std::pair<Text, Text>> entries;
    // One count entry plus two per row; six rows reserve 13.
    entries.reserve(1 + 2 * rows.size());
    entries.emplace_back(count_key(), count_text);
    // Rows are numbered from 1, the same numbering read_saved_row takes.
    int row = 0;
    for (const SavedRow& saved : rows) {
        ++row;
        entries.emplace_back(image_key(row), saved.image);
        entries.emplace_back(link_key(row), saved.link);
    }
    return write_profile_strings(file, section_name(), entries);
}

Text read_saved_count(const std::filesystem::path& file)
{
    return read_profile_string(file, section_name(), count_key());
}

SavedRow read_saved_row(const std::filesystem::path& file, int row)
{
    // Each of the two reads opens and scans the file anew.
    return {read_profile_string(file, section_name(), image_key(row)),
            read_profile_string(file, section_name(), link_key(row))};
}

const Text& save_failed_notice()
{
    static const Text notice = to_gbk("数据保存失败，请检查程序目录是否可写！");
    return notice;
}

} // namespace carousel

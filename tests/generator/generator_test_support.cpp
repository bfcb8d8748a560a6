/*
 * Implements the generator tests' shared helpers: GBK conversion, splitting text into lines and
 * endings, finding word positions, checking div balance, two ready-made forms, and cutting out
 * what a navigation block put in its placeholder's place. lines_of and endings_of both take their
 * results from one split_lines pass, so index i of one always pairs with index i of the other.
 * inserted_navigation_block fills the main template, runs the given block on it, and works out the
 * inserted span from how much the text grew.
 */
#include "generator_test_support.h"

#include <cstddef>
#include <string>
#include <utility>

#include "generator/detail.h"
#include "text/gbk.h"

namespace carousel::generator_test {

Text gbk(std::string_view utf8)
{
    return to_gbk(utf8);
}

namespace {

struct Line {
    Text text;
    Text ending;
};

// Splits after each LF and always pushes the piece after the last LF, even when it is empty:
// "a\r\n" gives the lines "a" and "" with the endings "\r\n" and "".
std::vector<Line> split_lines(const Text& t)
{
    std::vector<Line> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t lf = t.find('\n', start);
        if (lf == Text::npos) {
            lines.push_back({t.substr(start), ""});
            return lines;
        }
        std::size_t end = lf;
        // The end > start guard keeps the CR run within the current line, so a line made only of
        // CRs gets empty text and all its CRs go to the ending.
        while (end > start && t[end - 1] == '\r') {
            --end;
        }
        lines.push_back({t.substr(start, end - start), t.substr(end, lf + 1 - end)});
        start = lf + 1;
    }
}

// A blank or '>' must follow "<div", so "<divider" is not counted; a "<div" with no byte after it
// is not an opening either.
bool is_div_opening(const Text& t, std::size_t at)
{
    if (t.compare(at, 4, "<div") != 0 || at + 4 >= t.size()) {
        return false;
    }
    const char next = t[at + 4];
    return next == ' ' || next == '>' || next == '\t' || next == '\r' || next == '\n';
}

} // namespace

std::vector<Text> lines_of(const Text& t)
{
    std::vector<Text> texts;
    for (Line& line : split_lines(t)) {
        texts.push_back(std::move(line.text));
    }
    return texts;
}

std::vector<Text> endings_of(const Text& t)
{
    std::vector<Text> endings;
    for (Line& line : split_lines(t)) {
        endings.push_back(std::move(line.ending));
    }
    return endings;
}

std::vector<int> positions_of(const Text& t, const Text& word)
{
    std::vector<int> positions;
    // Each search resumes right after the previous match, so overlapping occurrences are skipped,
    // not counted.
    for (int p = find_text(t, word, 1); p != -1; p = find_text(t, word, p + text_length(word))) {
        positions.push_back(p);
    }
    return positions;
}

bool divs_balance(const Text& t)
{
    int open = 0;
    // open counts the unclosed tags while the scan goes byte by byte; "</div><div>" fails at its
    // first close, even though its counts match.
    for (std::size_t at = 0; at < t.size(); ++at) {
        if (is_div_opening(t, at)) {
            ++open;
        } else if (t.compare(at, 6, "</div>") == 0) {
            if (--open < 0) {
                return false;
            }
        }
    }
    return open == 0;
}

CarouselForm filled_form(int slides)
{
    CarouselForm form;
    form.slide_count = std::to_string(slides);
    form.slide_width = "1920";
    form.slide_height = "500";
    // Fills every row of form.rows whatever `slides` is; only slide_count limits how many the
    // generator uses.
    for (std::size_t i = 0; i < form.rows.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        form.rows[i].image = "https://img.alicdn.com/imgextra/i1/2206/O1CN01slide" + n + "_big.jpg";
        form.rows[i].thumbnail =
            "https://img.alicdn.com/imgextra/i1/2206/O1CN01slide" + n + "_60x60.jpg";
        form.rows[i].link = "https://detail.tmall.com/item.htm?id=6123456789" + n + "&spm=a1z10";
    }
    form.left_arrow = "https://img.alicdn.com/imgextra/i4/2206/O1CN01arrow_left.png";
    form.right_arrow = "https://img.alicdn.com/imgextra/i4/2206/O1CN01arrow_right.png";
    return form;
}

CarouselForm empty_form(int slides)
{
    CarouselForm form;
    form.slide_count = std::to_string(slides);
    // These boxes come prefilled in a default form; rows and arrows are left as the default form
    // has them.
    form.gap.clear();
    form.interval.clear();
    form.arrow_spacing.clear();
    form.thumbnail_height.clear();
    form.thumbnail_border.clear();
    return form;
}

Text inserted_navigation_block(const CarouselForm& form,
                               Text (*insert_block)(const Text&, const CarouselForm&))
{
    const Text before = detail::fill_main_template(form);
    const Text after = insert_block(before, form);
    const Text& slot = detail::navigation_placeholder();
    // find_text counts from 1, so p - 1 below is the slot's 0-based byte index.
    const int p = find_text(before, slot, 1);
    EXPECT_NE(p, -1);
    const auto at = static_cast<std::size_t>(p - 1);
    // The text grew by the insertion minus the removed slot: with before 1000 bytes, a 12-byte
    // slot and after 1500 bytes, the span is 1500 + 12 - 1000 = 512 bytes.
    const std::size_t length = after.size() + slot.size() - before.size();
    EXPECT_EQ(after.substr(0, at), before.substr(0, at)) << "the text in front must stay";
    EXPECT_EQ(after.substr(at + length), before.substr(at + slot.size()))
        << "the text behind must stay";
    return after.substr(at, length);
}

} // namespace carousel::generator_test

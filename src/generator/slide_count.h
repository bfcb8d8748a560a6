// The slide-count rules that the generator, its blocks and the save/restore button share.
#pragma once

#include <optional>
#include <string_view>

namespace carousel {

// The count is read afresh from the count box's edit text at every use.
double read_slide_count(std::string_view count_text);

// True when the count is at least two, allowing 1e-7 below it.
bool passes_count_gate(double count);

// The number of slide rows a count covers: its whole part, toward zero.
int slide_rows(double count);

// The slide rows a count puts to use, from 1 on, never more than the window's six: the whole
// number it stands for where generation accepts it, otherwise its whole part. Generation,
// saving and restoring all go by it, so that they agree on one count.
int rows_in_use(double count);

// True when `row` is the count's last slide, |row - count| <= 1e-7.
bool is_last_slide(int row, double count);

// The whole number of slides a count stands for, when it lies within 1e-7 of a whole number
// from 2 to 6; nothing otherwise.
std::optional<int> whole_slide_count(double count);

} // namespace carousel

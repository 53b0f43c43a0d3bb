#pragma once

#include <string>
#include <string_view>

#include "plan/channel_line_layout.h"

namespace vexar {

// The number text of each field of a channel line as the run reads it: the
// part of the field's columns that is its number, without the blanks before
// it. Empty where the field holds no number.
ChannelFieldTexts fieldNumberTexts(std::string_view line);

// What a field's columns hold after its number, which the run does not
// read, without the blanks around it: the text that laying out drops.
std::string_view textAfterNumber(std::string_view line, const ChannelField& field);

// The channel line laid out as vexar writes it: each text right-aligned in
// its field's columns. What the line holds in the columns that no field
// reads stays where it is, a tab there becoming the one blank the run reads
// it as; from the column after the last field on, the line stays byte for
// byte. A line that ends before that column loses its trailing blanks.
std::string layOutOver(std::string_view line, const ChannelFieldTexts& texts);

}  // namespace vexar

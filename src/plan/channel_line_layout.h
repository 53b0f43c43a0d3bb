#pragma once

#include <array>
#include <string>
#include <string_view>

#include "plan/channel_fields.h"

namespace vexar {

// The texts of a channel line's fields, in the order of kChannelFields;
// an empty text leaves its field blank.
using ChannelFieldTexts = std::array<std::string, std::size(kChannelFields)>;

// The channel line that holds each text right-aligned in its field's
// columns, blanks elsewhere, without trailing blanks or a line end. Each
// text fits its field's width.
std::string layOutChannelLine(const ChannelFieldTexts& texts);

// The line with the text right-aligned in the field's columns and every other
// byte as it was; a line that ends before the field's last column is first
// filled with blanks up to it. The text fits the field's width.
std::string withFieldText(std::string_view line, const ChannelField& field, std::string_view text);

// The four header lines of a plan that vexar writes, each ended by CR LF:
// the title, each field's heading over its columns, the units, and a ruler
// of dashes over every field.
std::string planHeaderLines(std::string_view title);

}  // namespace vexar

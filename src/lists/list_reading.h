#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lists/channel_list.h"
#include "lists/csv_text.h"

namespace vexar {

// What a channel list gives: its channels in row order, the findings of the
// rows that it cannot give as channels, and the notes of the columns that
// the plan has nothing for.
struct ChannelListReading {
  std::vector<ListedChannel> channels;
  // "LINE: error: why" and "LINE: note: what", each with its line, in order.
  struct Finding {
    int line = 0;  // 0 for the file as a whole
    bool error = true;
    std::string text;
  };
  std::vector<Finding> findings;
  std::vector<IgnoredColumn> columnsNotKept;
  // The line of the header, which is no row; 0 where none was read.
  int headerLine = 0;
};

// Reads a CHIRP export (its header has Location and Frequency columns, in
// any order) or the plan's own CSV (its columns by name, in any order and
// letter case), record by record. With renumber the
// channels are 1, 2, 3 ... in row order.
ChannelListReading readChannelList(CsvReader& csv, bool renumber);

// Whether the first record of the bytes is a header that readChannelList
// takes: CHIRP's or the plan's own CSV's.
bool readsAsListHeader(std::string_view bytes);

}  // namespace vexar

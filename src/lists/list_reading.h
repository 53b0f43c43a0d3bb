#pragma once

#include <cstddef>
#include <functional>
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
  // How many channels the rows gave; each went to the caller as it was read.
  std::size_t channels = 0;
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

// Told each channel as its row is read, after the findings of its row.
using ListedChannelVisit =
    std::function<void(const ListedChannel& channel, const ChannelListReading& sofar)>;

// Reads a CHIRP export (its header has Location and Frequency columns, in
// any order) or the plan's own CSV (its columns by name, in any order and
// letter case), record by record, and gives each channel to the visit; no
// row is held. With renumber the channels are 1, 2, 3 ... in row order.
ChannelListReading readChannelList(CsvReader& csv, bool renumber, const ListedChannelVisit& visit);

// Whether the first record of the bytes is a header that readChannelList
// takes: CHIRP's or the plan's own CSV's.
bool readsAsListHeader(std::string_view bytes);

}  // namespace vexar

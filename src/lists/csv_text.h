#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexar {

// One record of a CSV file with the line it starts on, counted from 1, and
// its fields unquoted; empty fields at its end are dropped.
struct CsvRecord {
  int line = 0;
  std::vector<std::string> fields;
};

// A CSV file read: its separator and its records, the header first. A byte
// order mark before the header is passed over; lines end in LF or CR LF; a
// line that starts with "#" is a comment and a blank line is nothing; fields
// are quoted as RFC 4180 has them.
struct CsvText {
  char separator = ',';
  std::vector<CsvRecord> records;
  // Where a quoted field is not closed by the end of the file: its line.
  std::optional<int> unclosedQuote;
  // The comment lines before the header, each with its line and without its line end.
  struct Comment {
    int line = 0;
    std::string text;
  };
  std::vector<Comment> leadingComments;
};

// The separator is a semicolon when the header holds one outside quotes,
// else a comma.
CsvText readCsvText(std::string_view bytes);

}  // namespace vexar

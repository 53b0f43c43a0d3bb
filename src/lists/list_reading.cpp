#include "lists/list_reading.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "check/frequency_gap.h"
#include "lists/plan_csv_row.h"
#include "text/escaped_text.h"
#include "synth/radio_constants.h"
#include "tone/tone_table.h"

namespace vexar {
namespace {

constexpr int kHzDecimals = 6;   // of MHz
constexpr int kStepDecimals = 3;  // of kHz
constexpr int kToneDecimals = 1;  // of Hz
constexpr int kLargestChannel = 127;

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A decimal number without sign as a whole number of 10^-decimals; none for
// text that is no such number or holds finer digits than that.
std::optional<std::int64_t> decimalUnits(const std::string& text, int decimals, char point) {
  std::int64_t value = 0;
  int placesTaken = -1;  // -1 before the point
  bool digit = false;
  for (const char c : text) {
    if (c == point && placesTaken < 0) {
      placesTaken = 0;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    digit = true;
    if (placesTaken >= decimals) {
      if (c != '0') return std::nullopt;
      continue;
    }
    if (value > 100000000000000) return std::nullopt;
    value = value * 10 + (c - '0');
    if (placesTaken >= 0) ++placesTaken;
  }
  if (!digit) return std::nullopt;
  for (int i = std::max(placesTaken, 0); i < decimals; ++i) value *= 10;
  return value;
}


// The standard tones, in tenths of Hz.
const std::vector<int>& standardTones() {
  static const std::vector<int> tones = [] {
    std::vector<int> all;
    const ToneTable table = loadToneTable();
    for (std::size_t row = 1; row < table.rows.size(); ++row) {
      const std::optional<std::int64_t> tenths =
          decimalUnits(toneFrequencyText(table.rows[row]), kToneDecimals, '.');
      all.push_back(static_cast<int>(*tenths));
    }
    return all;
  }();
  return tones;
}

// The fields of one row, by column name.
class RowReader {
 public:
  RowReader(const CsvText& csv, const CsvRecord& record, ChannelListReading& reading)
      : csv_(csv), record_(record), reading_(reading) {}

  void refuse(const std::string& why) {
    reading_.findings.push_back({record_.line, true, why});
    refused_ = true;
  }
  bool refused() const { return refused_; }

  // A number of the column; a field that cannot be one is refused.
  std::optional<std::int64_t> number(const std::string& column, const std::string& text,
                                     int decimals) {
    if (csv_.separator == ',' && text.find(',') != std::string::npos &&
        decimalUnits(text, decimals, ',')) {
      std::string pointed = text;
      std::replace(pointed.begin(), pointed.end(), ',', '.');
      refuse(column + " \"" + text + "\" has a decimal comma in a comma-separated file: write " +
             pointed + ", or separate the fields with semicolons");
      return std::nullopt;
    }
    const std::optional<std::int64_t> value =
        decimalUnits(text, decimals, csv_.separator == ';' ? ',' : '.');
    if (!value && decimalUnits(text, decimals + 9, csv_.separator == ';' ? ',' : '.')) {
      refuse(column + " \"" + text + "\" is finer than the radio's 1 Hz");
    } else if (!value) {
      refuse(column + " \"" + text + "\" is not a number");
    }
    return value;
  }

  // A tone of the column, 0 for none; one that is none of the 38 is refused
  // with the nearest of them.
  int tone(const std::string& column, const std::string& text) {
    if (text.empty()) return 0;
    const std::optional<std::int64_t> tenths = number(column, text, kToneDecimals + 2);
    if (!tenths) return 0;
    const std::vector<int>& tones = standardTones();
    if (*tenths % 100 == 0 &&
        std::find(tones.begin(), tones.end(), *tenths / 100) != tones.end()) {
      return static_cast<int>(*tenths / 100);
    }
    int nearest = tones.front();
    for (const int candidate : tones) {
      if (std::llabs(candidate * 100 - *tenths) < std::llabs(nearest * 100 - *tenths)) {
        nearest = candidate;
      }
    }
    refuse(column + " " + text + " Hz is none of the radio's 38 standard tones: the nearest is " +
           decimalText(nearest, kToneDecimals) + (nearest % 10 == 0 ? ".0" : "") + " Hz");
    return 0;
  }

  std::optional<int> channelNumber(const std::string& column, const std::string& text) {
    const std::optional<std::int64_t> value = number(column, text, 0);
    if (!value) return std::nullopt;
    if (*value > kLargestChannel) {
      refuse(column + " " + text +
             " is beyond 127: the second tone goes to slot 128 + channel, and the tone "
             "slots end at 255 (--renumber numbers the rows 1, 2, 3 ...)");
      return std::nullopt;
    }
    return static_cast<int>(*value);
  }

 private:
  const CsvText& csv_;
  const CsvRecord& record_;
  ChannelListReading& reading_;
  bool refused_ = false;
};

std::string lowerCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The plan's own CSV names its columns in any order and letter case.
bool isPlanCsvHeader(const CsvRecord& header) {
  for (const char* column : kPlanCsvColumns) {
    const bool found = std::any_of(header.fields.begin(), header.fields.end(),
                                   [column](const std::string& field) {
                                     return lowerCase(trimmed(field)) == column;
                                   });
    if (!found) return false;
  }
  return true;
}

// The header's columns by name, with the index of each; the plan's own
// CSV's names in lower case.
std::map<std::string, std::size_t> columnsOf(const CsvRecord& header) {
  const bool plan = isPlanCsvHeader(header);
  std::map<std::string, std::size_t> columns;
  for (std::size_t i = 0; i < header.fields.size(); ++i) {
    const std::string name = trimmed(header.fields[i]);
    columns.emplace(plan ? lowerCase(name) : name, i);
  }
  return columns;
}

class ListReader {
 public:
  ListReader(const CsvText& csv, bool renumber, ChannelListReading& reading)
      : csv_(csv), renumber_(renumber), reading_(reading), columns_(columnsOf(csv.records[0])) {}

  std::string field(const CsvRecord& record, const std::string& column) const {
    const auto found = columns_.find(column);
    if (found == columns_.end()) return chirpDefault(column);
    return found->second < record.fields.size() ? trimmed(record.fields[found->second]) : "";
  }

  bool has(const std::string& column) const { return columns_.count(column) != 0; }

  void readRows() {
    const bool chirp = trimmed(csv_.records[0].fields[0]) == kChirpColumns[0];
    if (chirp) noteIgnoredColumns();
    if (!chirp && !readPlanCsvHeader()) return;
    for (std::size_t i = 1; i < csv_.records.size(); ++i) {
      const CsvRecord& record = csv_.records[i];
      if (record.fields.size() > csv_.records[0].fields.size()) {
        reading_.findings.push_back(
            {record.line, true,
             "the row has " + std::to_string(record.fields.size()) + " fields, the header " +
                 std::to_string(csv_.records[0].fields.size())});
        continue;
      }
      RowReader row(csv_, record, reading_);
      std::optional<ListedChannel> channel = chirp ? chirpChannel(record, row) : planChannel(record, row);
      if (!channel || row.refused()) continue;
      channel->line = record.line;
      if (renumber_) channel->channel = static_cast<int>(reading_.channels.size()) + 1;
      reading_.channels.push_back(*channel);
    }
  }

 private:
  static std::string chirpDefault(const std::string& column) {
    for (std::size_t i = 0; i < std::size(kChirpColumns); ++i) {
      if (column == kChirpColumns[i]) return kChirpDefaults[i];
    }
    return "";
  }

  void noteIgnoredColumns() {
    for (const IgnoredColumn& ignored : kChirpIgnoredColumns) {
      const std::string column = ignored.name;
      if (!has(column)) continue;
      const std::size_t index = columns_.at(column);
      for (std::size_t i = 1; i < csv_.records.size(); ++i) {
        const CsvRecord& record = csv_.records[i];
        const std::string value =
            index < record.fields.size() ? trimmed(record.fields[index]) : std::string();
        if (!value.empty() && value != chirpDefault(column)) {
          reading_.columnsNotKept.push_back(ignored);
          break;
        }
      }
    }
  }

  std::optional<ListedChannel> chirpChannel(const CsvRecord& record, RowReader& row) {
    const std::string frequency = field(record, "Frequency");
    const std::optional<std::int64_t> zero = decimalUnits(frequency, kHzDecimals, '.');
    if (frequency.empty() || (zero && *zero == 0)) return std::nullopt;  // CHIRP skips it too
    ListedChannel channel;
    channel.tonesByDirection = true;
    if (!renumber_) {
      const std::optional<int> number = row.channelNumber("Location", field(record, "Location"));
      if (number) channel.channel = *number;
    }
    const std::optional<std::int64_t> rx = row.number("Frequency", frequency, kHzDecimals);
    if (!rx) return std::nullopt;
    channel.rxHz = channel.txHz = *rx;
    const std::string duplex = field(record, "Duplex");
    if (!duplex.empty()) {
      const std::optional<std::int64_t> offset =
          row.number("Offset", field(record, "Offset"), kHzDecimals);
      if (duplex == "+" && offset) {
        channel.txHz = *rx + *offset;
      } else if (duplex == "-" && offset) {
        channel.txHz = *rx - *offset;
      } else if (duplex == "split" && offset) {
        channel.txHz = *offset;
      } else if (duplex == "off") {
        row.refuse("Duplex off: the plan has no channel that does not transmit");
      } else if (offset) {
        row.refuse("Duplex \"" + duplex + "\" is none of \"\", +, -, split");
      }
    }
    if (channel.txHz < 0) row.refuse("the transmit frequency comes out below 0 MHz");
    const std::string step = field(record, "TStep");
    if (!step.empty()) channel.stepHz = row.number("TStep", step, kStepDecimals);
    // A list with only one of the tone columns uses it both ways, as CHIRP does.
    std::string r = field(record, "rToneFreq");
    std::string c = field(record, "cToneFreq");
    if (has("rToneFreq") && !has("cToneFreq")) c = r;
    if (has("cToneFreq") && !has("rToneFreq")) r = c;
    const DirectedTones tones =
        tonesOfChirpMode(field(record, "Tone"), field(record, "CrossMode"), r, c);
    if (!tones.refusal.empty()) {
      row.refuse(tones.refusal);
      return std::nullopt;
    }
    channel.transmitTone = row.tone(tones.transmit == r ? "rToneFreq" : "cToneFreq", tones.transmit);
    channel.receiveTone = row.tone("cToneFreq", tones.receive);
    return channel;
  }

  // The plan's own CSV: notes the columns it does not read; false when its
  // text columns are given in part, which would leave fields unsaid.
  bool readPlanCsvHeader() {
    const CsvRecord& header = csv_.records[0];
    std::vector<std::string> missingTexts;
    for (const char* column : kPlanCsvTextColumns) {
      if (!has(column)) missingTexts.push_back(column);
    }
    textColumns_ = missingTexts.empty();
    if (!textColumns_ && missingTexts.size() < std::size(kPlanCsvTextColumns)) {
      std::string names;
      for (const std::string& name : missingTexts) names += (names.empty() ? "" : ", ") + name;
      reading_.findings.push_back(
          {header.line, true,
           "the header has some of the text columns but not " + names +
               ": the text columns go together, all six or none"});
      return false;
    }
    for (const std::string& field : header.fields) {
      const std::string name = lowerCase(trimmed(field));
      const auto known = [&name](const char* column) { return name == column; };
      if (name.empty() || std::any_of(std::begin(kPlanCsvColumns), std::end(kPlanCsvColumns), known) ||
          std::any_of(std::begin(kPlanCsvTextColumns), std::end(kPlanCsvTextColumns), known)) {
        continue;
      }
      reading_.findings.push_back(
          {header.line, false,
           "the column \"" + escapedText(trimmed(field)) + "\" is not the plan's: it is not read"});
    }
    return true;
  }

  // A row that gives the field texts of its line: the texts are the line,
  // and its number columns are only checked against them.
  std::optional<ListedChannel> planTextsChannel(const CsvRecord& record, RowReader& row) {
    std::array<std::string, 6> texts;
    std::array<std::string, 6> numbers;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      texts[i] = field(record, kPlanCsvTextColumns[i]);
      numbers[i] = field(record, kPlanCsvColumns[i]);
    }
    ChannelFieldTexts lineTexts;
    if (const std::optional<std::string> why = planCsvTextsRefusal(texts, numbers, lineTexts)) {
      row.refuse(*why);
      return std::nullopt;
    }
    ListedChannel channel;
    channel.texts = lineTexts;
    return channel;
  }

  std::optional<ListedChannel> planChannel(const CsvRecord& record, RowReader& row) {
    if (textColumns_) {
      const bool anyText = std::any_of(
          std::begin(kPlanCsvTextColumns), std::end(kPlanCsvTextColumns),
          [this, &record](const char* column) { return !field(record, column).empty(); });
      if (anyText) return planTextsChannel(record, row);
    }
    ListedChannel channel;
    if (!renumber_) {
      const std::optional<int> number = row.channelNumber("channel", field(record, "channel"));
      if (number) channel.channel = *number;
    }
    const std::optional<std::int64_t> tx = row.number("tx_mhz", field(record, "tx_mhz"), kHzDecimals);
    const std::optional<std::int64_t> rx = row.number("rx_mhz", field(record, "rx_mhz"), kHzDecimals);
    const std::optional<std::int64_t> step =
        row.number("step_khz", field(record, "step_khz"), kStepDecimals);
    if (!tx || !rx || !step) return std::nullopt;
    channel.txHz = *tx;
    channel.rxHz = *rx;
    channel.stepHz = *step;
    channel.transmitTone = row.tone("first_tone_hz", field(record, "first_tone_hz"));
    channel.receiveTone = row.tone("second_tone_hz", field(record, "second_tone_hz"));
    return channel;
  }

  const CsvText& csv_;
  bool renumber_;
  ChannelListReading& reading_;
  std::map<std::string, std::size_t> columns_;
  // Whether the plan's own CSV has its text columns.
  bool textColumns_ = false;
};

}  // namespace

ChannelListReading readChannelList(const CsvText& csv, bool renumber) {
  ChannelListReading reading;
  if (csv.unclosedQuote) {
    reading.findings.push_back({*csv.unclosedQuote, true, "a quoted field is not closed"});
    return reading;
  }
  if (csv.records.empty()) {
    reading.findings.push_back({0, true, "the file is empty: no header, no rows"});
    return reading;
  }
  const CsvRecord& header = csv.records[0];
  if (header.fields.empty() ||
      (trimmed(header.fields[0]) != kChirpColumns[0] && !isPlanCsvHeader(header))) {
    reading.findings.push_back(
        {header.line, true,
         "the header is neither CHIRP's (its first column Location) nor the plan's "
         "(channel,tx_mhz,rx_mhz,step_khz,first_tone_hz,second_tone_hz)"});
    return reading;
  }
  ListReader(csv, renumber, reading).readRows();
  if (reading.channels.empty() && reading.findings.empty()) {
    reading.findings.push_back({header.line, true, "the file has no channel rows"});
  }
  return reading;
}

}  // namespace vexar

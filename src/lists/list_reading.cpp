#include "lists/list_reading.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>

#include "converted/frequency_gap.h"
#include "lists/cell_text.h"
#include "lists/list_number.h"
#include "lists/plan_csv_row.h"
#include "plan/channel_fields.h"
#include "synth/radio_constants.h"
#include "tone/tone_table.h"

namespace vexar {
namespace {

constexpr int kHzDecimals = 6;   // of MHz
constexpr int kStepDecimals = 3;  // of kHz
constexpr int kToneDecimals = 1;  // of Hz
constexpr std::int64_t kLargestChannel = 127;
constexpr std::size_t kChannelWidth = kChannelFields[kChannelNumberField].width;
// The largest number that the channel field's columns hold.
constexpr std::size_t kLargestRenumbered = [] {
  std::size_t largest = 1;
  for (std::size_t digit = 0; digit < kChannelWidth; ++digit) largest *= 10;
  return largest - 1;
}();
// A frequency field of 8 columns has no room for a decimal at 1,000,000 MHz.
constexpr std::int64_t kLargestFrequencyHz = 999'999'999'999;
// Far beyond what any field holds, yet far from overflowing.
constexpr std::int64_t kLargestUnits = 100'000'000'000'000'000;
constexpr const char* kTooHighForTheField = "too high for the field: written in kHz or Hz?";

// What a number column holds and what is said of a value it cannot hold.
struct NumberColumn {
  const char* name;
  int decimals;
  std::int64_t largest;
  const char* tooLarge;  // after "is "
  const char* negative;  // after "is negative: "
};

constexpr const char* kChannelBeyond =
    "beyond 127: the second tone goes to slot 128 + channel, and the tone slots end at 255 "
    "(--renumber numbers the rows 1, 2, 3 ...)";
constexpr NumberColumn kLocation = {"Location", 0, kLargestChannel, kChannelBeyond,
                                    "channels run from 0 to 127"};
constexpr NumberColumn kChannel = {"channel", 0, kLargestChannel, kChannelBeyond,
                                   "channels run from 0 to 127"};
constexpr NumberColumn kFrequency = {"Frequency", kHzDecimals, kLargestFrequencyHz,
                                     kTooHighForTheField, "a frequency is above 0"};
constexpr NumberColumn kOffset = {"Offset", kHzDecimals, kLargestFrequencyHz, kTooHighForTheField,
                                  "Duplex + or - gives the offset's direction"};
constexpr NumberColumn kTransmitMhz = {"tx_mhz", kHzDecimals, kLargestFrequencyHz,
                                       kTooHighForTheField, "a frequency is above 0"};
constexpr NumberColumn kReceiveMhz = {"rx_mhz", kHzDecimals, kLargestFrequencyHz,
                                      kTooHighForTheField, "a frequency is above 0"};
constexpr NumberColumn kTStep = {"TStep", kStepDecimals, kLargestUnits, "too large for the field",
                                 "a step is above 0"};
constexpr NumberColumn kStepKHz = {"step_khz", kStepDecimals, kLargestUnits,
                                   "too large for the field", "a step is above 0"};
// Tones are read to a thousandth of Hz so that a finer one is told as none of the 38.
constexpr int kToneReadDecimals = kToneDecimals + 2;

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A number's text as a message shows it: as it is where it is short (its
// bytes are digits and a point), else cut short.
std::string numberCell(const std::string& text) {
  return text.size() <= kLongestCellShown ? text : quotedCell(text);
}

// The standard tones, in tenths of Hz.
const std::vector<int>& standardTones() {
  static const std::vector<int> tones = [] {
    std::vector<int> all;
    const ToneTable table = loadToneTable();
    for (std::size_t row = 1; row < table.rows.size(); ++row) {
      const ListNumber tenths =
          readListNumber(toneFrequencyText(table.rows[row]), kToneDecimals, ".", kLargestUnits);
      all.push_back(static_cast<int>(tenths.units));
    }
    return all;
  }();
  return tones;
}

// The fields of one row, by column name.
class RowReader {
 public:
  RowReader(char separator, const CsvRecord& record, ChannelListReading& reading)
      : separator_(separator), record_(record), reading_(reading) {}

  void refuse(const std::string& why) {
    // Reading of the row can go on after this, so one row may give several findings; readRows
    // drops it at the end.
    reading_.findings.push_back({record_.line, true, why});
    refused_ = true;
  }
  bool refused() const { return refused_; }

  // A number of the column; a field that cannot be one is refused. A
  // semicolon-separated file may write its decimals with a comma or a point.
  std::optional<std::int64_t> number(const NumberColumn& column, const std::string& text) {
    const std::string name = column.name;
    if (separator_ == ',' && text.find(',') != std::string::npos &&
        readListNumber(text, column.decimals, ",", kLargestUnits).kind !=
            ListNumber::Kind::notANumber) {
      std::string pointed = text;
      std::replace(pointed.begin(), pointed.end(), ',', '.');
      refuse(name + " " + quotedCell(text) +
             " has a decimal comma in a comma-separated file: write " + numberCell(pointed) +
             ", or separate the fields with semicolons");
      return std::nullopt;
    }
    const ListNumber value =
        readListNumber(text, column.decimals, separator_ == ';' ? ",." : ".", column.largest);
    switch (value.kind) {
      case ListNumber::Kind::number: return value.units;
      case ListNumber::Kind::negative:
        refuse(name + " " + quotedCell(text) + " is negative: " + column.negative);
        break;
      case ListNumber::Kind::tooLarge:
        refuse(name + " " + numberCell(text) + " is " + column.tooLarge);
        break;
      case ListNumber::Kind::finer:
        refuse(name + " " + quotedCell(text) + " is finer than the radio's 1 Hz");
        break;
      case ListNumber::Kind::notANumber:
        refuse(name + " " + quotedCell(text) + " is not a number");
        break;
    }
    return std::nullopt;
  }

  // A tone of the column, 0 for none; one that is none of the 38 is refused
  // with the nearest of them.
  int tone(const std::string& column, const std::string& text) {
    if (text.empty()) return 0;
    const NumberColumn toneColumn = {column.c_str(), kToneReadDecimals, kLargestUnits,
                                     "too large for the field", "a tone is above 0"};
    const std::optional<std::int64_t> thousandths = number(toneColumn, text);
    if (!thousandths) return 0;
    const std::vector<int>& tones = standardTones();
    if (*thousandths % 100 == 0 &&
        std::find(tones.begin(), tones.end(), *thousandths / 100) != tones.end()) {
      return static_cast<int>(*thousandths / 100);
    }
    int nearest = tones.front();
    for (const int candidate : tones) {
      if (std::llabs(candidate * 100 - *thousandths) < std::llabs(nearest * 100 - *thousandths)) {
        nearest = candidate;
      }
    }
    refuse(column + " " + numberCell(text) +
           " Hz is none of the radio's 38 standard tones: the nearest is " +
           decimalText(nearest, kToneDecimals) + (nearest % 10 == 0 ? ".0" : "") + " Hz");
    return 0;
  }

  std::optional<int> channelNumber(const NumberColumn& column, const std::string& text) {
    const std::optional<std::int64_t> value = number(column, text);
    if (!value) return std::nullopt;
    return static_cast<int>(*value);
  }

 private:
  char separator_;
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

// "32,750 characters".
std::string longestLineText() {
  const std::string digits = std::to_string(kLongestListLine);
  return digits.substr(0, digits.size() - 3) + "," + digits.substr(digits.size() - 3) +
         " characters";
}

bool isChirpHeader(const CsvRecord& header) {
  const std::map<std::string, std::size_t> columns = columnsOf(header);
  return columns.count("Location") != 0 && columns.count("Frequency") != 0;
}

class ListReader {
 public:
  ListReader(char separator, const CsvRecord& header, bool renumber, ChannelListReading& reading,
             const ListedChannelVisit& visit)
      : separator_(separator),
        header_(header),
        chirp_(!isPlanCsvHeader(header)),
        renumber_(renumber),
        reading_(reading),
        visit_(visit),
        columns_(columnsOf(header)) {}

  std::string field(const CsvRecord& record, const std::string& column) const {
    // A column the header lacks reads as CHIRP's default, so a missing CrossMode is Tone->Tone. A
    // field the row lacks is empty instead, since readCsvText drops empty fields at a record's
    // end.
    const auto found = columns_.find(column);
    if (found == columns_.end()) return chirpDefault(column);
    return found->second < record.fields.size() ? trimmed(record.fields[found->second]) : "";
  }

  bool has(const std::string& column) const { return columns_.count(column) != 0; }

  // Reads the header before the rows; false when no row can be read after it.
  bool readHeader() { return chirp_ || readPlanCsvHeader(); }

  void readRow(const CsvRecord& record) {
    if (record.tooLongLine != 0) {
      reading_.findings.push_back(
          {record.tooLongLine, true, "the line is longer than " + longestLineText()});
      return;
    }
    if (record.fields.size() > header_.fields.size()) {
      reading_.findings.push_back({record.line, true,
                                   "the row has " + std::to_string(record.fields.size()) +
                                       " fields, the header " +
                                       std::to_string(header_.fields.size())});
      return;
    }
    if (chirp_) noteIgnoredColumns(record);
    RowReader row(separator_, record, reading_);
    std::optional<ListedChannel> channel =
        chirp_ ? chirpChannel(record, row) : planChannel(record, row);
    if (!channel || row.refused()) return;
    if (renumber_ && reading_.channels >= kLargestRenumbered) {
      row.refuse("--renumber would number the row " + std::to_string(reading_.channels + 1) +
                 ", wider than the channel field's " + std::to_string(kChannelWidth) + " columns");
      return;
    }
    channel->line = record.line;
    ++reading_.channels;
    if (renumber_) channel->channel = static_cast<int>(reading_.channels);
    visit_(*channel, reading_);
  }

  // The notes of the columns not kept, in CHIRP's order.
  void finish() {
    for (const IgnoredColumn& ignored : kChirpIgnoredColumns) {
      if (columnsNotKept_.count(ignored.name) != 0) reading_.columnsNotKept.push_back(ignored);
    }
  }

 private:
  // What CHIRP writes where a column is missing, in the file's number form.
  std::string chirpDefault(const std::string& column) const {
    for (std::size_t i = 0; i < std::size(kChirpColumns); ++i) {
      if (column != kChirpColumns[i]) continue;
      std::string text = kChirpDefaults[i];
      if (separator_ == ';') std::replace(text.begin(), text.end(), '.', ',');
      return text;
    }
    return "";
  }

  void noteIgnoredColumns(const CsvRecord& record) {
    for (const IgnoredColumn& ignored : kChirpIgnoredColumns) {
      const std::string column = ignored.name;
      if (!has(column)) continue;
      const std::size_t index = columns_.at(column);
      const std::string value =
          index < record.fields.size() ? trimmed(record.fields[index]) : std::string();
      if (!value.empty() && value != chirpDefault(column)) columnsNotKept_.insert(column);
    }
  }

  // The transmit frequency of the Duplex and Offset; none where the row is refused.
  std::optional<std::int64_t> transmitHz(const CsvRecord& record, RowReader& row,
                                         std::int64_t rxHz) {
    const std::string duplex = field(record, "Duplex");
    if (duplex.empty()) return rxHz;
    if (duplex == "off") {
      row.refuse("Duplex off: the plan has no channel that does not transmit");
      return std::nullopt;
    }
    if (duplex != "+" && duplex != "-" && duplex != "split") {
      row.refuse("Duplex " + quotedCell(duplex) + " is none of \"\", +, -, split");
      return std::nullopt;
    }
    const std::string offsetText = field(record, "Offset");
    const std::optional<std::int64_t> offset = row.number(kOffset, offsetText);
    if (!offset) return std::nullopt;
    const std::int64_t tx = duplex == "+"   ? rxHz + *offset
                            : duplex == "-" ? rxHz - *offset
                                            : *offset;
    const std::string gives = "Duplex " + duplex + " with Offset " + quotedCell(offsetText) +
                              " gives a transmit frequency ";
    if (tx < 0) {
      row.refuse(gives + "below 0 MHz");
    } else if (tx == 0) {
      row.refuse(gives +
                 "of 0 MHz: the plan has no channel that does not transmit, as for "
                 "Duplex off");
    } else if (tx > kLargestFrequencyHz) {
      row.refuse(gives + "of " + decimalText(tx, kHzDecimals) + " MHz, " + kTooHighForTheField);
    } else {
      return tx;
    }
    return std::nullopt;
  }

  std::optional<ListedChannel> chirpChannel(const CsvRecord& record, RowReader& row) {
    const std::string frequency = field(record, "Frequency");
    const ListNumber zero =
        readListNumber(frequency, kHzDecimals, separator_ == ';' ? ",." : ".", kLargestUnits);
    if (frequency.empty() || (zero.kind == ListNumber::Kind::number && zero.units == 0)) {
      return std::nullopt;  // CHIRP skips it too
    }
    ListedChannel channel;
    channel.tonesByDirection = true;
    if (!renumber_) {
      const std::optional<int> number = row.channelNumber(kLocation, field(record, "Location"));
      if (number) channel.channel = *number;
    }
    const std::optional<std::int64_t> rx = row.number(kFrequency, frequency);
    if (!rx) return std::nullopt;
    channel.rxHz = *rx;
    const std::optional<std::int64_t> tx = transmitHz(record, row, *rx);
    if (!tx) return std::nullopt;
    channel.txHz = *tx;
    const std::string step = field(record, "TStep");
    if (!step.empty()) channel.stepHz = row.number(kTStep, step);
    // A list with only one of the tone columns uses it both ways, as CHIRP does.
    std::string r = field(record, "rToneFreq");
    std::string c = field(record, "cToneFreq");
    std::string rName = "rToneFreq";
    std::string cName = "cToneFreq";
    if (has(rName) && !has(cName)) {
      c = r;
      cName = rName;
    }
    if (has(cName) && !has(rName)) {
      r = c;
      rName = cName;
    }
    const DirectedTones tones =
        tonesOfChirpMode(field(record, "Tone"), field(record, "CrossMode"), r, c);
    if (!tones.refusal.empty()) {
      row.refuse(tones.refusal);
      return std::nullopt;
    }
    const std::string transmitName = tones.transmitFromR ? rName : cName;
    channel.transmitTone = row.tone(transmitName, tones.transmit);
    // A tone read from the same column is read, and refused, once.
    channel.receiveTone = transmitName == cName && tones.receive == tones.transmit
                              ? channel.transmitTone
                              : row.tone(cName, tones.receive);
    return channel;
  }

  // The plan's own CSV: notes the columns it does not read; false when its
  // text columns are given in part, which would leave fields unsaid.
  bool readPlanCsvHeader() {
    std::vector<std::string> missingTexts;
    for (const char* column : kPlanCsvTextColumns) {
      if (!has(column)) missingTexts.push_back(column);
    }
    textColumns_ = missingTexts.empty();
    if (!textColumns_ && missingTexts.size() < std::size(kPlanCsvTextColumns)) {
      std::string names;
      for (const std::string& name : missingTexts) names += (names.empty() ? "" : ", ") + name;
      reading_.findings.push_back(
          {header_.line, true,
           "the header has some of the text columns but not " + names +
               ": the text columns go together, all six or none"});
      return false;
    }
    for (const std::string& field : header_.fields) {
      const std::string name = lowerCase(trimmed(field));
      const auto known = [&name](const char* column) { return name == column; };
      if (name.empty() || std::any_of(std::begin(kPlanCsvColumns), std::end(kPlanCsvColumns), known) ||
          std::any_of(std::begin(kPlanCsvTextColumns), std::end(kPlanCsvTextColumns), known)) {
        continue;
      }
      reading_.findings.push_back(
          {header_.line, false,
           "the column " + quotedCell(trimmed(field)) + " is not the plan's: it is not read"});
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
      const std::optional<int> number = row.channelNumber(kChannel, field(record, "channel"));
      if (number) channel.channel = *number;
    }
    const std::optional<std::int64_t> tx = row.number(kTransmitMhz, field(record, "tx_mhz"));
    const std::optional<std::int64_t> rx = row.number(kReceiveMhz, field(record, "rx_mhz"));
    const std::optional<std::int64_t> step = row.number(kStepKHz, field(record, "step_khz"));
    if (!tx || !rx || !step) return std::nullopt;
    channel.txHz = *tx;
    channel.rxHz = *rx;
    channel.stepHz = *step;
    channel.transmitTone = row.tone("first_tone_hz", field(record, "first_tone_hz"));
    channel.receiveTone = row.tone("second_tone_hz", field(record, "second_tone_hz"));
    return channel;
  }

  char separator_;
  const CsvRecord& header_;
  bool chirp_;
  bool renumber_;
  ChannelListReading& reading_;
  const ListedChannelVisit& visit_;
  std::map<std::string, std::size_t> columns_;
  std::set<std::string> columnsNotKept_;
  // Whether the plan's own CSV has its text columns.
  bool textColumns_ = false;
};

}  // namespace

ChannelListReading readChannelList(CsvReader& csv, bool renumber, const ListedChannelVisit& visit) {
  ChannelListReading reading;
  const std::optional<CsvRecord> header = csv.next();
  if (csv.unclosedQuote()) {
    reading.findings.push_back({*csv.unclosedQuote(), true, "a quoted field is not closed"});
    return reading;
  }
  if (!header) {
    reading.findings.push_back({0, true, "the file is empty: no header, no rows"});
    return reading;
  }
  if (header->tooLongLine != 0) {
    reading.findings.push_back(
        {header->tooLongLine, true, "the line is longer than " + longestLineText()});
    return reading;
  }
  if (!isChirpHeader(*header) && !isPlanCsvHeader(*header)) {
    reading.findings.push_back(
        {header->line, true,
         "the header is neither CHIRP's (with Location and Frequency columns, in any order) nor "
         "the plan's (channel,tx_mhz,rx_mhz,step_khz,first_tone_hz,second_tone_hz)"});
    return reading;
  }
  reading.headerLine = header->line;
  ListReader reader(csv.separator(), *header, renumber, reading, visit);
  if (!reader.readHeader()) return reading;
  while (const std::optional<CsvRecord> record = csv.next()) reader.readRow(*record);
  if (csv.unclosedQuote()) {
    reading.findings.push_back({*csv.unclosedQuote(), true, "a quoted field is not closed"});
  }
  reader.finish();
  if (reading.channels == 0 && reading.findings.empty()) {
    reading.findings.push_back({header->line, true, "the file has no channel rows"});
  }
  return reading;
}

bool readsAsListHeader(std::string_view bytes) {
  TextSource source(bytes);
  CsvReader csv(source);
  const std::optional<CsvRecord> header = csv.next();
  return header && header->tooLongLine == 0 && (isChirpHeader(*header) || isPlanCsvHeader(*header));
}

}  // namespace vexar

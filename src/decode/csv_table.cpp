#include "decode/csv_table.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "synth/made_text.h"
#include "decode/image_lines.h"
#include "decode/synth_image_records.h"
#include "image/image_scan.h"

namespace vexar {
namespace {

// One side of a CSV row: its stream of records while it lasts.
struct CsvSide {
  // Points into settings.files, so the settings must outlive the side.
  const DecodeFile* file = nullptr;
  std::optional<SynthImageRecords> records;
};

// The next record of the side, with findings reported; none once it ended.
std::optional<SynthEntry> nextRecord(Report& report, CsvSide& side) {
  if (!side.records) return std::nullopt;
  std::optional<SynthEntry> entry = side.records->next();
  while (entry) {
    if (const std::optional<std::string> finding = synthFinding(*entry)) {
      report.finding(side.file->name, *finding);
    }
    if (isRecord(*entry)) return entry;
    entry = side.records->next();
  }
  // Dropping the stream makes later calls return none at once, so the longer side goes on alone.
  // With 3 receive and 2 transmit records, row 3 has empty transmit fields.
  side.records.reset();
  return std::nullopt;
}

// The dividers of a whole record whose half bytes all read back; none for
// anything else, whose fields stay empty.
const StoredDividers* soundDividers(const std::optional<SynthEntry>& entry) {
  // The pointer reaches into the caller's entry, which must therefore stay alive while the
  // dividers are used.
  if (!entry || entry->kind != SynthEntry::Kind::record || entry->record.badNibble) return nullptr;
  return &entry->record.dividers;
}

// R, N and A, or three empty fields.
void addDividers(std::vector<std::string>& fields, const StoredDividers* dividers) {
  if (!dividers) {
    fields.insert(fields.end(), 3, std::string());
    return;
  }
  for (const std::uint32_t value : {dividers->r, dividers->n, dividers->a}) {
    fields.push_back(std::to_string(value));
  }
}

std::string madeFrequency(const StoredDividers* dividers, bool receive) {
  return dividers ? madeFrequencyText(dividers->r, dividers->n, dividers->a,
                                      receive ? Synthesizer::receive : Synthesizer::transmit, 6)
                        .value_or("")
                  : "";
}

}  // namespace

void reportCsvTable(Report& report, platform::FileSystem& files, const DecodeSettings& settings) {
  CsvSide rx;
  CsvSide tx;
  reportEachImage(report, files, settings,
                  [&](const DecodeFile& file, const ImageSummary& summary) {
                    CsvSide& side = file.kind == ImageKind::receive ? rx : tx;
                    side.file = &file;
                    side.records.emplace(files, file.name, summary);
                  });
  report.table(
      {"record", "rx_mhz", "tx_mhz", "step_khz", "rx_r", "rx_n", "rx_a", "tx_r", "tx_n", "tx_a"});
  for (;;) {
    const std::optional<SynthEntry> rxEntry = nextRecord(report, rx);
    const std::optional<SynthEntry> txEntry = nextRecord(report, tx);
    if (!rxEntry && !txEntry) break;
    if (rxEntry && txEntry) {
      if (const std::optional<std::string> finding = pairFinding(*rxEntry, *txEntry)) {
        report.finding(tx.file->name, *finding);
      }
    }
    const std::uint64_t number = rxEntry ? rxEntry->number : txEntry->number;
    const StoredDividers* rxDividers = soundDividers(rxEntry);
    const StoredDividers* txDividers = soundDividers(txEntry);
    const StoredDividers* stepDividers = rxDividers ? rxDividers : txDividers;
    std::vector<std::string> fields = {std::to_string(number), madeFrequency(rxDividers, true),
                                       madeFrequency(txDividers, false),
                                       stepDividers ? madeStepText(stepDividers->r, 4).value_or("")
                                                    : ""};
    addDividers(fields, rxDividers);
    addDividers(fields, txDividers);
    report.row(fields);
  }
}

}  // namespace vexar

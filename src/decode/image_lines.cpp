#include "decode/image_lines.h"

#include <algorithm>
#include <cstdint>

#include "synth/made_text.h"
#include "errors/failure_words.h"
#include "image/image_reader.h"
#include "run/run_steps.h"
#include "synth/radio_constants.h"
#include "text/counted_text.h"
#include "text/hex_text.h"
#include "tone/tone_table.h"

namespace vexar {
namespace {

constexpr auto kLargestSwallowCount = static_cast<std::uint32_t>(kLargestA);
constexpr auto kLargestReferenceDivider = static_cast<std::uint32_t>(kLargestR);

// Codes beyond this many are more than the tone slots 1 to 255 can give.
constexpr std::uint64_t kToneSlots = 255;

std::string bytesText(std::uint64_t count) { return countedText(count, "byte", "bytes"); }

// Four hex digits hold a sum kept modulo 65536, eight hold a 32-bit CRC.
std::string figures(const ImageChecksums& checksums) {
  return "sum " + hexNumber(checksums.sum(), 4) + ", CRC-32 " + hexNumber(checksums.crc32(), 8);
}

// The kind as decode's JSON names it.
const char* kindName(ImageKind kind) {
  switch (kind) {
    case ImageKind::receive: return "receive";
    case ImageKind::transmit: return "transmit";
    case ImageKind::tone: return "tone";
  }
  return "";
}

const char* kindText(ImageKind kind) {
  switch (kind) {
    case ImageKind::receive: return "receive synthesizer image";
    case ImageKind::transmit: return "transmit synthesizer image";
    case ImageKind::tone: return "tone image";
  }
  return "";
}

// Takes one record for each plan line after the header, so the plan line is the record's number
// plus kHeaderLines. The offset follows from records of 8 bytes: record 3 stands at offset 16.
std::string recordName(const SynthEntry& entry) {
  return "record " + std::to_string(entry.number) + " (plan line " +
         std::to_string(entry.number + kHeaderLines) + ", offset " +
         std::to_string(entry.offset) + ")";
}

// The file's line with its size, sum and CRC-32, and the figures over the
// chip. False when the file cannot be read, which is a finding.
bool reportFigures(Report& report, const DecodeFile& file, const ImageSummary& summary,
                   const std::optional<Chip>& chip) {
  if (summary.error != 0) {
    report.image(file.name, kindName(file.kind), nullptr);
    report.detail(file.name + ":");
    report.finding(file.name, "cannot be read: " + std::string(failureText(summary.error).view()));
    return false;
  }
  report.image(file.name, kindName(file.kind), &summary.checksums);
  const std::uint64_t size = summary.checksums.size();
  report.detail(file.name + ": " + kindText(file.kind) + ", " + bytesText(size) + ", " +
                figures(summary.checksums) + " (the sum: all bytes added, mod 65536)");
  if (!chip) return true;
  if (size > chip->size) {
    report.finding(file.name, "larger than a " + std::string(chip->name) + " (" +
                                  bytesText(chip->size) + ")");
    return true;
  }
  ImageChecksums padded = summary.checksums;
  padded.addFill(0xFF, chip->size - size);
  report.detail("  as a " + std::string(chip->name) + ", padded with 0xFF to " +
                bytesText(chip->size) + ": " + figures(padded));
  return true;
}

// A line for each tone code and for the fill, or the finding.
void reportToneImage(Report& report, platform::FileSystem& files, const DecodeFile& file,
                     const ImageSummary& summary) {
  const ToneTable table = loadToneTable();
  ImageReader reader(files, file.name);
  // Codes stand one to a byte from offset 0, up to the fill or the last slot, whichever comes
  // first. An image of nothing but 0xFF has none.
  const std::uint64_t codes = std::min(summary.contentEnd, kToneSlots);
  for (std::uint64_t offset = 0; offset < codes; ++offset) {
    unsigned char code = 0;
    if (reader.take(&code, 1) == 0) break;
    const std::string name = "code " + std::to_string(offset + 1) + " (offset " +
                             std::to_string(offset) + "): " + hexNumber(code, 2);
    if (const std::optional<std::size_t> row = toneRowOfCode(table, code)) {
      report.detail("  " + name + ", " + toneFrequencyText(table.rows[*row]) + " Hz");
    } else {
      report.finding(file.name, name + " is no tone code");
    }
  }
  // The surplus is told as one finding, not one for each byte: a contentEnd of 260 gives 5 bytes
  // beyond the slots, after the first 255 codes have been listed.
  if (summary.contentEnd > kToneSlots) {
    report.finding(file.name, bytesText(summary.contentEnd - kToneSlots) +
                                  " beyond the 255 tone slots, from offset 255 on");
  }
  report.detail("  then " + bytesText(summary.checksums.size() - summary.contentEnd) +
                " of 0xFF fill");
}

// A run's R is 0 to 32767 (from a 16-bit step ratio) and its A 0 to 64 (the
// remainder of a ratio below 64 (N + 1)); what lies beyond, told as found.
std::optional<std::string> dividersNoRunWrites(const StoredDividers& dividers) {
  // Both limits can be passed at once, and the second text then leaves out its verb: A 70 with R
  // 40000 gives "A 70 is above 64 and R 40000 above 32767", while R 40000 alone gives "R 40000 is
  // above 32767".
  std::string beyond;
  if (dividers.a > kLargestSwallowCount) {
    beyond = "A " + std::to_string(dividers.a) + " is above " + std::to_string(kLargestSwallowCount);
  }
  if (dividers.r > kLargestReferenceDivider) {
    beyond += (beyond.empty() ? "R " : " and R ") + std::to_string(dividers.r) + " " +
              (beyond.empty() ? "is " : "") + "above " + std::to_string(kLargestReferenceDivider);
  }
  if (beyond.empty()) return std::nullopt;
  return beyond;
}

}  // namespace

std::optional<std::string> pairFinding(const SynthEntry& receive, const SynthEntry& transmit) {
  // A truncated record, or one with a byte above 15, has no dividers fit to compare, and
  // synthFinding tells of it anyway, so such a pair gives nothing.
  const auto whole = [](const SynthEntry& entry) {
    return entry.kind == SynthEntry::Kind::record && !entry.record.badNibble;
  };
  if (!whole(receive) || !whole(transmit)) return std::nullopt;
  const std::uint32_t rxR = receive.record.dividers.r;
  const std::uint32_t txR = transmit.record.dividers.r;
  if (rxR == txR) return std::nullopt;
  // The text names the transmit record, so callers report it under the transmit image's file.
  return recordName(transmit) + ": R " + std::to_string(txR) + ", but R " + std::to_string(rxR) +
         " in the receive record of the line; a run gives both records of a line the same R";
}

std::optional<std::string> synthFinding(const SynthEntry& entry) {
  switch (entry.kind) {
    case SynthEntry::Kind::record: {
      std::string bytes;
      for (const unsigned char byte : entry.bytes) bytes += " " + hexByte(byte);
      // Tested before the dividers, which mean nothing when a half byte does not read back.
      // badNibble counts from 0, so index 2 is told as byte 3.
      if (entry.record.badNibble) {
        const std::size_t bad = *entry.record.badNibble;
        return recordName(entry) + ": byte " + std::to_string(bad + 1) + " is " +
               hexNumber(entry.bytes[bad], 2) + ", above 15; the bytes:" + bytes;
      }
      const std::optional<std::string> unwritten = dividersNoRunWrites(entry.record.dividers);
      if (!unwritten) return std::nullopt;
      return recordName(entry) + ": " + *unwritten + ", which no run writes; the bytes:" + bytes;
    }
    case SynthEntry::Kind::truncatedRecord:
      return recordName(entry) + ": truncated, " + std::to_string(entry.byteCount) + " of 8 bytes";
    case SynthEntry::Kind::noTrailer:
      return "no trailer 00 FF FF at offset " + std::to_string(entry.offset) + "; then " +
             bytesText(entry.fillBytes) + " of 0xFF fill";
    // The trailer is the regular end and no finding, even with bytes of an older image behind it.
    case SynthEntry::Kind::trailer: return std::nullopt;
  }
  return std::nullopt;
}

namespace {

// The entry's line, or its finding.
void reportSynthEntry(Report& report, const DecodeFile& file, const SynthEntry& entry,
                      bool receive) {
  if (const std::optional<std::string> finding = synthFinding(entry)) {
    report.finding(file.name, *finding);
  } else if (entry.kind == SynthEntry::Kind::trailer) {
    report.detail("  trailer 00 FF FF at offset " + std::to_string(entry.offset) +
                  "; behind it " + bytesText(entry.olderBytes) + " of an older image, then " +
                  bytesText(entry.fillBytes) + " of 0xFF fill");
  } else {
    const StoredDividers& d = entry.record.dividers;
    std::string text = "  " + recordName(entry) + ": R " + std::to_string(d.r) + ", N " +
                       std::to_string(d.n) + ", A " + std::to_string(d.a);
    const std::optional<std::string> step = madeStepText(d.r, 4);
    text += step ? ", step " + *step + " kHz, " + *madeFrequencyText(d.r, d.n, d.a, receive ? Synthesizer::receive : Synthesizer::transmit, 6) + " MHz"
                 : ", no step or frequency (R is 0)";
    report.detail(text);
  }
}

}  // namespace

void reportSynthImage(Report& report, platform::FileSystem& files, const DecodeFile& file,
                      const ImageSummary& summary, SynthImageRecords* receiveRecords) {
  SynthImageRecords records(files, file.name, summary);
  const bool receive = file.kind == ImageKind::receive;
  while (const std::optional<SynthEntry> entry = records.next()) {
    reportSynthEntry(report, file, *entry, receive);
    // The receive stream moves on for records only, truncated ones included. Skipping one here
    // would shift every later pair by a line.
    if (!receiveRecords || !isRecord(*entry)) continue;
    // Once the receive records run out, the remaining transmit records are listed without a
    // comparison.
    if (const std::optional<SynthEntry> partner = receiveRecords->nextRecord()) {
      if (const std::optional<std::string> finding = pairFinding(*partner, *entry)) {
        report.finding(file.name, *finding);
      }
    }
  }
}

void reportEachImage(Report& report, platform::FileSystem& files, const DecodeSettings& settings,
                     const SynthImageHandler& onSynthImage) {
  for (const DecodeFile& file : settings.files) {
    const ImageSummary summary = summarizeImage(files, file.name);
    if (!reportFigures(report, file, summary, settings.chip)) continue;
    if (file.kind == ImageKind::tone) {
      reportToneImage(report, files, file, summary);
    } else {
      // The summary lasts for this turn of the loop only, so a handler that needs it later must
      // copy it; the file belongs to the settings and can be kept by address.
      onSynthImage(file, summary);
    }
  }
}

}  // namespace vexar

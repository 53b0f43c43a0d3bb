#include "recover/image_contents.h"

#include <optional>

#include "decode/image_lines.h"
#include "decode/synth_image_records.h"
#include "files/read_failure.h"
#include "image/image_reader.h"
#include "image/image_scan.h"
#include "text/counted_text.h"
#include "text/escaped_text.h"

namespace vexar {
namespace {

// Tone codes beyond the 255 slots are kept no further: such an image is
// refused whatever they are.
constexpr std::size_t kToneSlots = 255;

std::string fileText(const std::string& name, const std::string& why) {
  return escapedText(name) + ": " + why;
}

// The records that the walk meets from here to its end.
std::uint64_t recordsLeft(SynthImageRecords& records) {
  std::uint64_t count = 0;
  while (records.nextRecord()) ++count;
  return count;
}

}  // namespace

SynthContents readSynthContents(platform::FileSystem& files, const std::string& receive,
                                const std::string& transmit) {
  SynthContents contents;
  const ImageSummary receiveSummary = summarizeImage(files, receive);
  const ImageSummary transmitSummary = summarizeImage(files, transmit);
  if (receiveSummary.error != 0) {
    contents.refusal = readFailureText(files, receive, receiveSummary.error);
    return contents;
  }
  if (transmitSummary.error != 0) {
    contents.refusal = readFailureText(files, transmit, transmitSummary.error);
    return contents;
  }
  SynthImageRecords receiveRecords(files, receive, receiveSummary);
  SynthImageRecords transmitRecords(files, transmit, transmitSummary);
  for (;;) {
    const std::optional<SynthEntry> rx = receiveRecords.next();
    const std::optional<SynthEntry> tx = transmitRecords.next();
    // Each walk gives its end before it gives nothing.
    if (!rx || !tx) break;
    for (const auto& [name, entry] : {std::pair{&receive, &*rx}, std::pair{&transmit, &*tx}}) {
      if (const std::optional<std::string> finding = synthFinding(*entry)) {
        contents.refusal = fileText(*name, *finding);
        return contents;
      }
    }
    const bool rxEnds = rx->kind == SynthEntry::Kind::trailer;
    const bool txEnds = tx->kind == SynthEntry::Kind::trailer;
    if (rxEnds && txEnds) return contents;
    if (rxEnds != txEnds) {
      const std::uint64_t common = contents.pairs.size();
      const std::uint64_t rxCount = rxEnds ? common : common + 1 + recordsLeft(receiveRecords);
      const std::uint64_t txCount = txEnds ? common : common + 1 + recordsLeft(transmitRecords);
      contents.refusal = escapedText(receive) + " holds " +
                         countedText(rxCount, "record", "records") + " and " +
                         escapedText(transmit) + " " + std::to_string(txCount) +
                         "; a run writes one of each for every plan line";
      return contents;
    }
    if (const std::optional<std::string> finding = pairFinding(*rx, *tx)) {
      contents.refusal = fileText(transmit, *finding);
      return contents;
    }
    contents.pairs.push_back({rx->bytes, tx->bytes, rx->record.dividers, tx->record.dividers});
  }
  return contents;
}

ToneCodes readToneCodes(platform::FileSystem& files, const std::string& name, unsigned char fill) {
  ToneCodes tones;
  ImageReader reader(files, name);
  std::string kept;
  std::uint64_t offset = 0;
  unsigned char block[4096];
  while (std::size_t got = reader.take(block, sizeof block)) {
    for (std::size_t i = 0; i < got; ++i, ++offset) {
      if (offset <= kToneSlots) kept.push_back(static_cast<char>(block[i]));
      if (block[i] != fill) tones.count = offset + 1;
    }
  }
  if (reader.error() != 0) {
    tones.refusal = readFailureText(files, name, reader.error());
    return tones;
  }
  tones.codes = kept.substr(
      0, static_cast<std::size_t>(std::min<std::uint64_t>(tones.count, kToneSlots + 1)));
  return tones;
}

}  // namespace vexar

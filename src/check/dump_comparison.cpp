#include "check/dump_comparison.h"

#include <string_view>
#include <vector>

#include "check/plan_images.h"
#include "errors/failure_words.h"
#include "image/image_reader.h"
#include "run/run_steps.h"
#include "synth/synth_record.h"
#include "text/hex_text.h"

namespace vexar {
namespace {

// Differences of one chip beyond these are counted, not told.
constexpr int kToldDifferences = 10;

constexpr std::string_view kRecordByteMeanings[kSynthRecordSize] = {
    "A bits 0-3", "A bits 4-7", "N bits 0-3",  "N bits 4-7",
    "N bits 8-15", "R bits 0-3", "R bits 4-7", "R bits 8-15"};

// One chip against its image: which bytes the plan gives, and what they mean.
struct ChipImage {
  std::string_view label;  // the image's base name
  const std::string* name;
  const std::string* image;
  bool synthesizer;
};

std::string toneCodeMeaning(std::uint64_t offset, const PlanImages& plan) {
  std::string meaning = "tone code " + std::to_string(offset + 1);
  if (offset >= plan.toneCodes.size()) return meaning;
  const ToneCodeSource& source = plan.toneCodes[static_cast<std::size_t>(offset)];
  return meaning + " (slot " + std::to_string(source.slot) + ", plan line " +
         std::to_string(source.planLine) + ", " +
         (source.slot < kSecondToneSlotOffset ? "first" : "second") + " tone)";
}

std::string meaningAt(const ChipImage& chip, std::uint64_t offset, const PlanImages& plan) {
  const std::uint64_t size = chip.image->size();
  if (offset >= size) return "fill";
  if (!chip.synthesizer) return toneCodeMeaning(offset, plan);
  const std::uint64_t records = (size - kSynthTrailer.size()) / kSynthRecordSize;
  if (offset >= records * kSynthRecordSize) {
    return "trailer byte " + std::to_string(offset - records * kSynthRecordSize + 1);
  }
  const std::uint64_t record = offset / kSynthRecordSize;
  const std::size_t byte = static_cast<std::size_t>(offset % kSynthRecordSize);
  std::string meaning = "record " + std::to_string(record + 1);
  if (record < plan.recordLines.size()) {
    meaning += " (plan line " + std::to_string(plan.recordLines[record]) + ")";
  }
  return meaning + ", byte " + std::to_string(byte + 1) + " (" +
         std::string(kRecordByteMeanings[byte]) + ")";
}

// Appends the chip's report lines; true when the chip holds what it should.
bool compareChip(platform::FileSystem& files, const ChipImage& chip, unsigned char fill,
                 const PlanImages& plan, std::string& report) {
  const std::string prefix = std::string(chip.label) + ": ";
  ImageReader reader(files, *chip.name);
  if (reader.error() != 0) {
    report += prefix + "cannot read " + *chip.name + ": " +
              std::string(failureText(reader.error()).view()) + "\n";
    return false;
  }
  std::vector<unsigned char> block(kImageBlockSize);
  std::uint64_t differences = 0;
  std::uint64_t offset = 0;
  while (const std::size_t got = reader.take(block.data(), block.size())) {
    for (std::size_t i = 0; i < got; ++i, ++offset) {
      const unsigned char expected = offset < chip.image->size()
                                         ? static_cast<unsigned char>((*chip.image)[offset])
                                         : fill;
      if (block[i] == expected) continue;
      if (++differences <= kToldDifferences) {
        report += prefix + "offset " + hexNumber(offset, 4) + ": " + meaningAt(chip, offset, plan) +
                  ": chip " + hexByte(block[i]) + ", plan " + hexByte(expected) + "\n";
      }
    }
  }
  if (reader.error() != 0) {
    report += prefix + "reading " + *chip.name + " failed at offset " + hexNumber(offset, 4) +
              ": " + std::string(failureText(reader.error()).view()) + "\n";
    return false;
  }
  if (offset < chip.image->size()) {
    report += prefix + "the chip ends at offset " + hexNumber(offset, 4) + ", inside the plan's " +
              std::to_string(chip.image->size()) + "-byte image\n";
    return false;
  }
  if (differences > kToldDifferences) {
    report += prefix + std::to_string(differences - kToldDifferences) + " more differences\n";
  }
  if (differences == 0) {
    report += prefix + "matches: " + std::to_string(chip.image->size()) + " bytes, then " +
              std::to_string(offset - chip.image->size()) + " fill bytes " + hexByte(fill) + "\n";
  }
  return differences == 0;
}

}  // namespace

DumpComparison compareDumpsWithPlan(platform::FileSystem& files, const ChipDumps& dumps,
                                    unsigned char fill) {
  const PlanImages plan = computePlanImages(files);
  DumpComparison comparison;
  if (plan.failure) {
    comparison.report = "the plan does not convert: the run stops with error " +
                        std::to_string(plan.failure->number) + " ('vexar check' tells why)\n";
    comparison.status = plan.failure->number;
    return comparison;
  }
  const ChipImage chips[] = {{kReceiveBaseName, &dumps.receive, &plan.receive, true},
                             {kTransmitBaseName, &dumps.transmit, &plan.transmit, true},
                             {kToneBaseName, &dumps.tone, &plan.tone, false}};
  bool allMatch = true;
  for (const ChipImage& chip : chips) {
    allMatch = compareChip(files, chip, fill, plan, comparison.report) && allMatch;
  }
  comparison.status = allMatch ? 0 : 1;
  return comparison;
}

int verifyDumps(platform::FileSystem& files, const ChipDumps& dumps, unsigned char fill,
                const platform::StandardStreams& streams) {
  const DumpComparison comparison = compareDumpsWithPlan(files, dumps, fill);
  streams.output(comparison.report);
  return comparison.status;
}

}  // namespace vexar

#include "check/dump_comparison.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/run_stop_json.h"
#include "converted/converted_plan.h"
#include "errors/failure_words.h"
#include "image/image_reader.h"
#include "run/run_steps.h"
#include "synth/synth_record.h"
#include "text/hex_text.h"
#include "text/json_text.h"

namespace vexar {
namespace {

// Differences of one chip beyond these are counted, not told, in text; JSON
// tells every one.
constexpr std::size_t kToldDifferences = 10;
constexpr std::size_t kEveryDifference = std::numeric_limits<std::size_t>::max();

constexpr std::string_view kRecordByteMeanings[kSynthRecordSize] = {
    "A bits 0-3",  "A bits 4-7", "N bits 0-3", "N bits 4-7",
    "N bits 8-15", "R bits 0-3", "R bits 4-7", "R bits 8-15"};

// One chip against its image: which bytes the plan gives, and what they mean.
struct ChipImage {
  std::string_view label;  // the image's base name
  // Both pointers borrow from the caller's dumps and from the local plan, so a ChipImage must not
  // outlive either of them.
  const std::string* name;
  const std::string* image;
  bool synthesizer;
};

// Where a byte of a chip lies in what the plan gives.
struct BytePlace {
  enum class Kind { record, trailer, toneCode, fill };
  Kind kind = Kind::fill;
  // The record or the tone code, from 1; the trailer's byte, from 1.
  std::uint64_t number = 0;
  // The byte of a record, from 0.
  std::size_t byte = 0;
  std::optional<int> slot;
  // The plan line that gave the record or the tone code.
  std::optional<int> line;
};

BytePlace placeAt(const ChipImage& chip, std::uint64_t offset, const PlanImages& plan) {
  BytePlace place;
  const std::uint64_t size = chip.image->size();
  if (offset >= size) return place;
  if (!chip.synthesizer) {
    place.kind = BytePlace::Kind::toneCode;
    place.number = offset + 1;
    if (offset < plan.toneCodes.size()) {
      const ToneCodeSource& source = plan.toneCodes[static_cast<std::size_t>(offset)];
      place.slot = source.slot;
      place.line = source.planLine;
    }
    return place;
  }
  const std::uint64_t records = (size - kSynthTrailer.size()) / kSynthRecordSize;
  if (offset >= records * kSynthRecordSize) {
    place.kind = BytePlace::Kind::trailer;
    place.number = offset - records * kSynthRecordSize + 1;
    return place;
  }
  const std::uint64_t record = offset / kSynthRecordSize;
  place.kind = BytePlace::Kind::record;
  place.number = record + 1;
  place.byte = static_cast<std::size_t>(offset % kSynthRecordSize);
  if (record < plan.recordLines.size()) {
    place.line = plan.recordLines[static_cast<std::size_t>(record)];
  }
  return place;
}

std::string placeText(const BytePlace& place) {
  switch (place.kind) {
    case BytePlace::Kind::fill: return "fill";
    case BytePlace::Kind::trailer: return "trailer byte " + std::to_string(place.number);
    case BytePlace::Kind::toneCode: {
      const std::string meaning = "tone code " + std::to_string(place.number);
      if (!place.slot) return meaning;
      return meaning + " (slot " + std::to_string(*place.slot) + ", plan line " +
             std::to_string(*place.line) + ", " +
             (*place.slot < kSecondToneSlotOffset ? "first" : "second") + " tone)";
    }
    case BytePlace::Kind::record: {
      std::string meaning = "record " + std::to_string(place.number);
      if (place.line) meaning += " (plan line " + std::to_string(*place.line) + ")";
      return meaning + ", byte " + std::to_string(place.byte + 1) + " (" +
             std::string(kRecordByteMeanings[place.byte]) + ")";
    }
  }
  return "";
}

struct ChipDifference {
  std::uint64_t offset = 0;
  unsigned char got = 0;
  unsigned char want = 0;
};

// What reading a chip's dump against its image found.
struct ChipOutcome {
  bool opened = true;
  // The failure of opening or reading the dump, 0 for none.
  int readError = 0;
  // The offset up to which the dump was read.
  std::uint64_t end = 0;
  // The first differences, as many as were to be kept, and the count of all.
  std::vector<ChipDifference> differences;
  std::uint64_t count = 0;
};

bool matches(const ChipImage& chip, const ChipOutcome& outcome) {
  return outcome.readError == 0 && outcome.end >= chip.image->size() && outcome.count == 0;
}

// The image's bytes, then the fill byte, against the dump's.
ChipOutcome readChip(platform::FileSystem& files, const ChipImage& chip, unsigned char fill,
                     std::size_t kept) {
  ChipOutcome outcome;
  ImageReader reader(files, *chip.name);
  if (reader.error() != 0) {
    outcome.opened = false;
    outcome.readError = reader.error();
    return outcome;
  }
  std::vector<unsigned char> block(kImageBlockSize);
  std::uint64_t& offset = outcome.end;
  while (const std::size_t got = reader.take(block.data(), block.size())) {
    for (std::size_t i = 0; i < got; ++i, ++offset) {
      const unsigned char expected =
          offset < chip.image->size()
              ? static_cast<unsigned char>((*chip.image)[static_cast<std::size_t>(offset)])
              : fill;
      if (block[i] == expected) continue;
      if (++outcome.count <= kept) outcome.differences.push_back({offset, block[i], expected});
    }
  }
  outcome.readError = reader.error();
  return outcome;
}

// Appends the chip's report lines.
void tellChip(const ChipImage& chip, const ChipOutcome& outcome, unsigned char fill,
              const PlanImages& plan, std::string& report) {
  const std::string prefix = std::string(chip.label) + ": ";
  const auto failure = [&outcome] { return std::string(failureText(outcome.readError).view()); };
  if (!outcome.opened) {
    report += prefix + "cannot read " + *chip.name + ": " + failure() + "\n";
    return;
  }
  for (const ChipDifference& difference : outcome.differences) {
    report += prefix + "offset " + hexNumber(difference.offset, 4) + ": " +
              placeText(placeAt(chip, difference.offset, plan)) + ": chip " +
              hexByte(difference.got) + ", plan " + hexByte(difference.want) + "\n";
  }
  if (outcome.readError != 0) {
    report += prefix + "reading " + *chip.name + " failed at offset " + hexNumber(outcome.end, 4) +
              ": " + failure() + "\n";
    return;
  }
  if (outcome.end < chip.image->size()) {
    report += prefix + "the chip ends at offset " + hexNumber(outcome.end, 4) +
              ", inside the plan's " + std::to_string(chip.image->size()) + "-byte image\n";
    return;
  }
  if (outcome.count > kToldDifferences) {
    report += prefix + std::to_string(outcome.count - kToldDifferences) + " more differences\n";
  }
  if (outcome.count == 0) {
    report += prefix + "matches: " + std::to_string(chip.image->size()) + " bytes, then " +
              std::to_string(outcome.end - chip.image->size()) + " fill bytes " + hexByte(fill) +
              "\n";
  }
}

template <typename Value>
nlohmann::ordered_json orNull(const std::optional<Value>& value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

void writeChip(JsonWriter& json, const ChipImage& chip, const ChipOutcome& outcome,
               const PlanImages& plan) {
  json.beginObject();
  json.member("name", std::string(chip.label));
  json.member("file", jsonText(*chip.name));
  json.member("matches", matches(chip, outcome));
  json.beginArray("differences");
  for (const ChipDifference& difference : outcome.differences) {
    const BytePlace place = placeAt(chip, difference.offset, plan);
    json.beginObject();
    json.member("offset", difference.offset);
    json.member("want", static_cast<unsigned>(difference.want));
    json.member("got", static_cast<unsigned>(difference.got));
    if (chip.synthesizer) {
      json.member("record", place.kind == BytePlace::Kind::record
                                ? nlohmann::ordered_json(place.number)
                                : nlohmann::ordered_json(nullptr));
    } else {
      json.member("slot", orNull(place.slot));
    }
    json.member("line", orNull(place.line));
    json.end();
  }
  json.end();
  const bool endedEarly =
      outcome.opened && (outcome.readError != 0 || outcome.end < chip.image->size());
  json.member("read_error", outcome.readError != 0 ? nlohmann::ordered_json(outcome.readError)
                                                   : nlohmann::ordered_json(nullptr));
  json.member("ends_at",
              endedEarly ? nlohmann::ordered_json(outcome.end) : nlohmann::ordered_json(nullptr));
  json.end();
}

}  // namespace

DumpComparison compareDumpsWithPlan(platform::FileSystem& files, const ChipDumps& dumps,
                                    unsigned char fill, bool json) {
  const ConvertedPlan converted = convertPlanFile(files, std::string(kPlanName), noLinesHeld());
  const PlanImages& plan = converted.images;
  DumpComparison comparison;
  JsonWriter document(comparison.report);
  if (json) {
    document.beginObject();
    document.beginArray("images");
  }
  if (plan.failure) {
    comparison.status = plan.failure->number;
    if (json) {
      document.end();
      writeRunStop(document, "stop", *plan.failure, converted.stop);
      document.end();
    } else {
      comparison.report = "the plan does not convert: the run stops with error " +
                          std::to_string(plan.failure->number) + " ('vexar check' tells why)\n";
    }
    return comparison;
  }
  const ChipImage chips[] = {{kReceiveBaseName, &dumps.receive, &plan.receive, true},
                             {kTransmitBaseName, &dumps.transmit, &plan.transmit, true},
                             {kToneBaseName, &dumps.tone, &plan.tone, false}};
  bool allMatch = true;
  for (const ChipImage& chip : chips) {
    const ChipOutcome outcome =
        readChip(files, chip, fill, json ? kEveryDifference : kToldDifferences);
    if (json) {
      writeChip(document, chip, outcome, plan);
    } else {
      tellChip(chip, outcome, fill, plan, comparison.report);
    }
    allMatch = matches(chip, outcome) && allMatch;
  }
  if (json) {
    document.end();
    document.member("stop", nullptr);
    document.end();
  }
  comparison.status = allMatch ? 0 : 1;
  return comparison;
}

int verifyDumps(platform::FileSystem& files, const ChipDumps& dumps, unsigned char fill,
                bool json, const platform::StandardStreams& streams) {
  const DumpComparison comparison = compareDumpsWithPlan(files, dumps, fill, json);
  streams.output(comparison.report);
  return comparison.status;
}

}  // namespace vexar

#pragma once

#include <optional>
#include <string>

#include "decode/decode_images.h"
#include "decode/report.h"
#include "decode/synth_image_records.h"
#include "image/image_scan.h"
#include "platform/file_system.h"

namespace vexar {

// What makes the entry something no run writes; none for a sound one.
std::optional<std::string> synthFinding(const SynthEntry& entry);

// The file's line with its size, sum and CRC-32, and the figures over the
// chip. False when the file cannot be read, which is a finding.
bool reportFigures(Report& report, const DecodeFile& file, const ImageSummary& summary,
                   const std::optional<Chip>& chip);

// A line for each record and for the trailer, or the finding.
void reportSynthImage(Report& report, platform::FileSystem& files, const DecodeFile& file,
                      const ImageSummary& summary);

// A line for each tone code and for the fill, or the finding.
void reportToneImage(Report& report, platform::FileSystem& files, const DecodeFile& file,
                     const ImageSummary& summary);

}  // namespace vexar

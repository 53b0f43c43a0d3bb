#pragma once

#include <functional>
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

// A line for each record and for the trailer, or the finding.
void reportSynthImage(Report& report, platform::FileSystem& files, const DecodeFile& file,
                      const ImageSummary& summary);

// Given each synthesizer image that can be read, after its figures.
using SynthImageHandler = std::function<void(const DecodeFile& file, const ImageSummary& summary)>;

// Each file in turn: its figures, then the tone image's lines or the
// synthesizer image handed on.
void reportEachImage(Report& report, platform::FileSystem& files, const DecodeSettings& settings,
                     const SynthImageHandler& onSynthImage);

}  // namespace vexar

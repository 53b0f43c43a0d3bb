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

// What makes the receive and transmit records of one plan line something no
// run writes: a different R; none for a sound pair or a record not whole.
std::optional<std::string> pairFinding(const SynthEntry& receive, const SynthEntry& transmit);

// A line for each record and for the trailer, or the finding. With the
// receive image's records beside a transmit image, each transmit record is
// held against the receive record of its line.
void reportSynthImage(Report& report, platform::FileSystem& files, const DecodeFile& file,
                      const ImageSummary& summary, SynthImageRecords* receiveRecords = nullptr);

// Given each synthesizer image that can be read, after its figures.
using SynthImageHandler = std::function<void(const DecodeFile& file, const ImageSummary& summary)>;

// Each file in turn: its figures, then the tone image's lines or the
// synthesizer image handed on.
void reportEachImage(Report& report, platform::FileSystem& files, const DecodeSettings& settings,
                     const SynthImageHandler& onSynthImage);

}  // namespace vexar

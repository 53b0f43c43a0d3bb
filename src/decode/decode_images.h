#pragma once

#include <optional>
#include <string>
#include <vector>

#include "image/chips.h"
#include "platform/file_system.h"
#include "platform/system.h"

namespace vexar {

enum class ImageKind { receive, transmit, tone };

struct DecodeFile {
  ImageKind kind;
  std::string name;
};

struct DecodeSettings {
  std::vector<DecodeFile> files;
  bool csv = false;
  // One JSON document of the images' figures, the CSV's rows and the findings.
  bool json = false;
  // The figures also over each image as burned into this chip, padded with 0xFF.
  std::optional<Chip> chip;
};

// Tells what the images hold, as text, as a CSV table of the records or as JSON.
// Returns 1 when something in them is not what a run writes (a finding),
// else 0. Any bytes at all give findings at worst.
int decodeImages(platform::FileSystem& files, const DecodeSettings& settings,
                 const platform::StandardStreams& streams = {});

}  // namespace vexar

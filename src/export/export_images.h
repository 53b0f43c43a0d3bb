#pragma once

#include <string>

#include "image/chips.h"
#include "platform/file_system.h"
#include "platform/system.h"

namespace vexar {

enum class ExportFormat { binary, intelHex, motorola };

struct ExportSettings {
  Chip chip;
  ExportFormat format = ExportFormat::binary;
  unsigned char fill = 0xFF;
  // The folder of the copies; empty for the working directory.
  std::string directory;
};

// Writes each image padded to the chip, as VexarRx.<chip>.<bin|hex|srec>
// and so on, replacing older copies of those names: the synthesizer images
// up to their trailer, the tone image whole. When any image cannot be read,
// has no trailer or does not fit the chip, says why and writes nothing.
// Returns 0, or 1 after such a refusal or a failed write. The images
// themselves are only read.
int exportImages(platform::FileSystem& files, const ExportSettings& settings,
                 const platform::StandardStreams& streams = {});

}  // namespace vexar

#pragma once

#include "decode/decode_images.h"
#include "decode/report.h"
#include "platform/file_system.h"

namespace vexar {

// The records of the receive and transmit images side by side, one row of
// the table each (CSV or JSON); everything else that decode tells is left
// out, but for the findings and, in JSON, the images' figures.
void reportCsvTable(Report& report, platform::FileSystem& files, const DecodeSettings& settings);

}  // namespace vexar

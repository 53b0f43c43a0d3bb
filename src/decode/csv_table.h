#pragma once

#include "decode/decode_images.h"
#include "decode/report.h"
#include "platform/file_system.h"

namespace vexar {

// The records of the receive and transmit images side by side, one CSV row
// each, after the header; everything else that decode tells is left out,
// but for the findings.
void reportCsvTable(Report& report, platform::FileSystem& files, const DecodeSettings& settings);

}  // namespace vexar

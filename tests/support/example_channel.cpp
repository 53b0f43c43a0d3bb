/*
 * Builds the expected synthesizer images as hexadecimal text, by joining copies of a record with
 * single blanks and adding the trailer.
 */
#include "support/example_channel.h"

namespace vexar {

std::string repeatedRecord(std::string_view record, int count) {
  std::string records;
  for (int i = 0; i < count; ++i) {
    // Only between records, so that no blank leads or trails.
    if (!records.empty()) records += ' ';
    records += record;
  }
  return records;
}

namespace {

std::string imageOf(std::string_view record, int lines) {
  // Without lines the trailer stands alone, with no blank before it.
  return lines == 0 ? std::string(kTrailer)
                    : repeatedRecord(record, lines) + " " + std::string(kTrailer);
}

}  // namespace

std::string exampleReceiveImage(int lines) { return imageOf(kExampleReceiveRecord, lines); }

std::string exampleTransmitImage(int lines) { return imageOf(kExampleTransmitRecord, lines); }

}  // namespace vexar

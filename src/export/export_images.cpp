#include "export/export_images.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "errors/run_error.h"
#include "export/intel_hex.h"
#include "export/s_records.h"
#include "image/image_reader.h"
#include "image/image_scan.h"
#include "platform/system.h"
#include "run/run_steps.h"

namespace vexar {
namespace {

struct ExportedImage {
  std::string_view name;
  std::string_view baseName;
  bool synthesizer;
  std::uint64_t length = 0;
  std::vector<unsigned char> padded{};  // the chip's content
};

const char* extension(ExportFormat format) {
  switch (format) {
    case ExportFormat::binary: return "bin";
    case ExportFormat::intelHex: return "hex";
    case ExportFormat::motorola: return "srec";
  }
  return "";
}

// The length to export, or the reason why the image cannot be exported.
std::string measure(platform::FileSystem& files, ExportedImage& image, const Chip& chip) {
  if (image.synthesizer) {
    const TrailerSearch search = findTrailer(files, image.name);
    if (search.error != 0) return "cannot be read (error " + std::to_string(search.error) + ")";
    if (!search.found) return "has no trailer 00 FF FF: it is not a finished image";
    image.length = search.end;
  } else {
    const ImageSummary summary = summarizeImage(files, image.name);
    if (summary.error != 0) return "cannot be read (error " + std::to_string(summary.error) + ")";
    image.length = summary.checksums.size();
  }
  if (image.length > chip.size) {
    return "holds " + std::to_string(image.length) + " bytes, more than the " +
           std::to_string(chip.size) + " of a " + std::string(chip.name);
  }
  return "";
}

// Reads the image into the chip's content; false when it no longer holds
// the bytes measured.
bool readPadded(platform::FileSystem& files, ExportedImage& image, const ExportSettings& settings) {
  image.padded.assign(settings.chip.size, settings.fill);
  ImageReader reader(files, image.name);
  const auto length = static_cast<std::size_t>(image.length);
  return reader.take(image.padded.data(), length) == length;
}

// Writes the whole text to the file of that name, new or cut to nothing
// first; 0 or the error number.
int writeFile(platform::FileSystem& files, const std::string& name, const std::string& text) {
  platform::OpenResult opened = files.createNew(name);
  if (opened.nameTaken) {
    opened = files.openExisting(name, platform::FileAccess::writeOnly);
    if (opened.error == 0) opened.error = opened.file->setEnd(0);
  }
  if (opened.error != 0) return opened.error;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::uint64_t written = 0;
  while (written < text.size()) {
    const platform::IoResult result = opened.file->writeAt(
        written, bytes + written, static_cast<std::size_t>(text.size() - written));
    if (result.error != 0) return result.error;
    if (result.count == 0) return error::kDiskFull;
    written += result.count;
  }
  return opened.file->close();
}

}  // namespace

int exportImages(platform::FileSystem& files, const ExportSettings& settings) {
  std::vector<ExportedImage> images = {{kReceiveImageName, kReceiveBaseName, true},
                                       {kTransmitImageName, kTransmitBaseName, true},
                                       {kToneImageName, kToneBaseName, false}};
  std::string refusals;
  for (ExportedImage& image : images) {
    std::string reason = measure(files, image, settings.chip);
    if (reason.empty() && !readPadded(files, image, settings)) reason = "changed while it was read";
    if (!reason.empty()) {
      refusals += "vexar export: " + std::string(image.name) + " " + reason + "\n";
    }
  }
  if (!refusals.empty()) {
    platform::writeStandardError(refusals + "vexar export: nothing written\n");
    return 1;
  }
  std::string written;
  for (const ExportedImage& image : images) {
    const std::vector<unsigned char>& bytes = image.padded;
    const std::string fileName = std::string(image.baseName) + "." +
                                 std::string(settings.chip.name) + "." +
                                 extension(settings.format);
    const std::string text =
        settings.format == ExportFormat::intelHex ? intelHex(bytes)
        : settings.format == ExportFormat::motorola
            ? motorolaSRecords(bytes, fileName)
            : std::string(bytes.begin(), bytes.end());
    const std::string path =
        settings.directory.empty() ? fileName : settings.directory + "/" + fileName;
    if (const int error = writeFile(files, path, text)) {
      platform::writeStandardOutput(written);
      platform::writeStandardError("vexar export: cannot write " + path + " (error " +
                                   std::to_string(error) + ")\n");
      return 1;
    }
    written += path + ": " + std::to_string(image.length) + " bytes of " +
               std::string(image.name) + ", padded to " + std::to_string(bytes.size()) + "\n";
  }
  platform::writeStandardOutput(written);
  return 0;
}

}  // namespace vexar

#include "export/export_images.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "errors/failure_words.h"
#include "export/intel_hex.h"
#include "export/s_records.h"
#include "files/replaced_files.h"
#include "image/image_reader.h"
#include "image/image_scan.h"
#include "platform/system.h"
#include "run/run_steps.h"

namespace vexar {
namespace {

// measure sets length, which readPadded needs before it can fill padded. synthesizer tells whether
// the image's end is found by its trailer.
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

// The first entry of the path, from its start on, that is there but is no
// folder (a file, a pipe, a device); empty when there is none.
std::string entryThatIsNoFolder(platform::FileSystem& files, const std::string& path) {
  for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string entry = path.substr(0, end);
    const platform::EntryKind kind = files.entryKind(entry);
    if (kind == platform::EntryKind::soleFile || kind == platform::EntryKind::fileWithOtherNames ||
        kind == platform::EntryKind::special) {
      return entry;
    }
    if (end == std::string::npos) return "";
  }
}

// Why the folder of -o cannot be made, in words.
std::string unmadeFolderText(platform::FileSystem& files, const std::string& folder, int error) {
  const std::string entry = entryThatIsNoFolder(files, folder);
  if (entry == folder) return folder + " is not a folder; -o names the folder the copies go into";
  return "cannot make the folder " + folder + ": " +
         (entry.empty() ? std::string(failureText(error).view()) : entry + " is not a folder");
}

std::string cannotBeRead(int error) {
  return "cannot be read: " + std::string(failureText(error).view());
}

// The length to export, or the reason why the image cannot be exported.
std::string measure(platform::FileSystem& files, ExportedImage& image, const Chip& chip) {
  if (image.synthesizer) {
    const TrailerSearch search = findTrailer(files, image.name);
    if (search.error != 0) return cannotBeRead(search.error);
    if (!search.found) return "has no trailer 00 FF FF: it is not a finished image";
    // What the file holds beyond this end is not exported.
    image.length = search.end;
  } else {
    // The tone image is not searched for a trailer: its whole size counts.
    const ImageSummary summary = summarizeImage(files, image.name);
    if (summary.error != 0) return cannotBeRead(summary.error);
    image.length = summary.checksums.size();
  }
  // A length equal to the chip's size is allowed. readPadded relies on this limit, as it reads
  // length bytes into a buffer of exactly that size.
  if (image.length > chip.size) {
    return "holds " + std::to_string(image.length) + " bytes, more than the " +
           std::to_string(chip.size) + " of a " + std::string(chip.name);
  }
  return "";
}

// Reads the image into the chip's content; false when it no longer holds
// the bytes measured.
bool readPadded(platform::FileSystem& files, ExportedImage& image, const ExportSettings& settings) {
  // The fill goes in first and the image over its start: 300 bytes in a chip of 2048 leave 1748
  // fill bytes behind them.
  image.padded.assign(settings.chip.size, settings.fill);
  ImageReader reader(files, image.name);
  const auto length = static_cast<std::size_t>(image.length);
  return reader.take(image.padded.data(), length) == length;
}


}  // namespace

int exportImages(platform::FileSystem& files, const ExportSettings& settings,
                 const platform::StandardStreams& streams) {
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
  if (refusals.empty() && !settings.directory.empty()) {
    if (const int error = platform::makeFolders(settings.directory)) {
      refusals += "vexar export: " + unmadeFolderText(files, settings.directory, error) + "\n";
    }
  }
  if (!refusals.empty()) {
    streams.errors(refusals + nothingWrittenText("export"));
    return 1;
  }
  std::vector<FileToWrite> targets;
  std::vector<std::string> lines;  // what standard output tells of each once it is written
  for (const ExportedImage& image : images) {
    const std::vector<unsigned char>& bytes = image.padded;
    const std::string fileName = std::string(image.baseName) + "." +
                                 std::string(settings.chip.name) + "." +
                                 extension(settings.format);
    std::string text = settings.format == ExportFormat::intelHex ? intelHex(bytes)
                       : settings.format == ExportFormat::motorola
                           ? motorolaSRecords(bytes, fileName)
                           : std::string(bytes.begin(), bytes.end());
    std::string path = settings.directory.empty() || settings.directory.back() == '/'
                           ? settings.directory + fileName
                           : settings.directory + "/" + fileName;
    lines.push_back(path + ": " + std::to_string(image.length) + " bytes of " +
                    std::string(image.name) + ", padded to " + std::to_string(bytes.size()) +
                    "\n");
    targets.push_back({std::move(path), std::move(text)});
  }
  const WrittenOutputs written = writeOutputFiles(files, "export", targets);
  const ReplacementFailure& failure = written.failure;
  std::string told;
  for (std::size_t i = 0; i < (failure.error != 0 ? failure.replaced : targets.size()); ++i) {
    told += lines[i];
  }
  streams.output(told);
  if (failure.error != 0) {
    streams.errors(written.errors + (failure.replaced == 0 ? nothingWrittenText("export") : ""));
    return 1;
  }
  return 0;
}

}  // namespace vexar

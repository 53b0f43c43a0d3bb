#include "export/export_images.h"

#include <cstdint>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "errors/failure_words.h"
#include "errors/run_error.h"
#include "export/intel_hex.h"
#include "export/s_records.h"
#include "files/image_copy.h"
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

constexpr char kNothingWritten[] = "vexar export: nothing written\n";

std::string cannotBeRead(int error) {
  return "cannot be read: " + std::string(failureText(error).view());
}

// The length to export, or the reason why the image cannot be exported.
std::string measure(platform::FileSystem& files, ExportedImage& image, const Chip& chip) {
  if (image.synthesizer) {
    const TrailerSearch search = findTrailer(files, image.name);
    if (search.error != 0) return cannotBeRead(search.error);
    if (!search.found) return "has no trailer 00 FF FF: it is not a finished image";
    image.length = search.end;
  } else {
    const ImageSummary summary = summarizeImage(files, image.name);
    if (summary.error != 0) return cannotBeRead(summary.error);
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

// One file that the export makes, written first into a copy beside it.
struct Target {
  std::string path;
  std::string text;
  std::string line;  // what standard output tells of it once it is written
  std::string copy{};
  bool copyMade = false;
};

// "cannot write PATH: permission denied (error 75)".
std::string writeFailure(const Target& target, int error) {
  return "vexar export: cannot write " + target.path + ": " +
         std::string(failureText(error).view()) + "\n";
}

// Writes the whole text into a new copy beside the target, which must be
// missing or a file of its own that can be written, and closes the copy: 0
// or the error number. The copy keeps the permissions of the file it is to
// replace.
int writeCopy(platform::FileSystem& files, Target& target) {
  // The rename would put the copy in place of a link and leave a file's
  // other names with the old bytes; opening a pipe would wait for a reader.
  if (files.entryKind(target.path) == platform::EntryKind::other) return error::kAccessDenied;
  std::optional<std::string_view> original;
  platform::OpenResult existing = files.openExisting(target.path, platform::FileAccess::writeOnly);
  if (existing.error == 0) {
    if (const int error = existing.file->close()) return error;
    original = target.path;
  } else if (existing.error != error::kFileNotFound) {
    return existing.error;
  }
  platform::OpenResult opened =
      createCopyBeside(files, target.path, original, platform::FileAccess::readWrite, target.copy);
  if (opened.error != 0) return opened.error;
  target.copyMade = true;
  if (const int error = opened.file->setEnd(0)) return error;
  const auto* bytes = reinterpret_cast<const unsigned char*>(target.text.data());
  std::uint64_t written = 0;
  while (written < target.text.size()) {
    const platform::IoResult result = opened.file->writeAt(
        written, bytes + written, static_cast<std::size_t>(target.text.size() - written));
    if (result.error != 0) return result.error;
    if (result.count == 0) return error::kDiskFull;
    written += result.count;
  }
  if (const int error = opened.file->flushToDisk()) return error;
  return opened.file->close();
}

// How the writing of the targets ended: error 0, or the target that failed
// with its error and the number of targets replaced before it (only a
// rename can fail after the first replacement).
struct WriteFailure {
  std::size_t target = 0;
  int error = 0;
  std::size_t replaced = 0;
};

// Writes every target into its copy, then renames the copies over the
// targets. The copies that replaced no target are removed again.
WriteFailure writeTargets(platform::FileSystem& files, std::vector<Target>& targets) {
  const auto removeCopies = [&](std::size_t replaced) {
    for (std::size_t i = replaced; i < targets.size(); ++i) {
      if (targets[i].copyMade) files.removeCopy(targets[i].copy);
    }
  };
  try {
    for (std::size_t i = 0; i < targets.size(); ++i) {
      if (const int error = writeCopy(files, targets[i])) {
        removeCopies(0);
        return {i, error, 0};
      }
    }
    std::vector<platform::CopyReplacement> replacements;
    for (const Target& target : targets) replacements.push_back({target.copy, target.path});
    const platform::IoResult replaced = files.replaceWithCopies(replacements);
    if (replaced.error != 0) {
      removeCopies(replaced.count);
      return {replaced.count, replaced.error, replaced.count};
    }
  } catch (const std::bad_alloc&) {
    removeCopies(0);
    throw;
  }
  return {};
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
  if (refusals.empty() && !settings.directory.empty()) {
    if (const int error = platform::makeFolders(settings.directory)) {
      refusals += "vexar export: cannot make the folder " + settings.directory + ": " +
                  std::string(failureText(error).view()) + "\n";
    }
  }
  if (!refusals.empty()) {
    platform::writeStandardError(refusals + kNothingWritten);
    return 1;
  }
  std::vector<Target> targets;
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
    std::string line = path + ": " + std::to_string(image.length) + " bytes of " +
                       std::string(image.name) + ", padded to " + std::to_string(bytes.size()) +
                       "\n";
    targets.push_back({std::move(path), std::move(text), std::move(line)});
  }
  const WriteFailure failure = writeTargets(files, targets);
  std::string written;
  for (std::size_t i = 0; i < (failure.error != 0 ? failure.replaced : targets.size()); ++i) {
    written += targets[i].line;
  }
  platform::writeStandardOutput(written);
  if (failure.error != 0) {
    platform::writeStandardError(writeFailure(targets[failure.target], failure.error) +
                                 (failure.replaced == 0 ? kNothingWritten : ""));
    return 1;
  }
  return 0;
}

}  // namespace vexar

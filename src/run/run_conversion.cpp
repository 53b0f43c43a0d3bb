#include "run/run_conversion.h"

#include <new>
#include <string>
#include <vector>

#include "errors/run_error.h"
#include "files/atomic_images.h"
#include "files/image_copy.h"
#include "files/run_files.h"
#include "plan/channel_line.h"
#include "synth/dividers.h"
#include "synth/synth_record.h"
#include "tone/tone_map.h"
#include "tone/tone_table.h"

namespace vexar {
namespace {

constexpr std::string_view kReceiveImageName = "VexarRx.Bin";
constexpr std::string_view kTransmitImageName = "VexarTx.Bin";
constexpr std::string_view kToneImageName = "VexarPL.Bin";
constexpr std::string_view kPlanName = "Vexar.Chn";
constexpr int kHeaderLines = 4;
constexpr int kSecondToneSlotOffset = 128;

void showAndAppendRecord(ConsoleScreen& screen, ImageFile& image, const DividerSet& dividers,
                         ErrorPlace bytePlace) {
  const SynthRecord record = encodeSynthRecord(dividers);
  screen.showDividerLine(dividers);
  appendSynthRecord(image, record, bytePlace);
}

void convertChannelLine(std::string_view line, RunFiles& files, const ToneTable& table,
                        ToneMap& map, ConsoleScreen& screen) {
  const ChannelRecord record = parseChannelLine(line);
  screen.showChannelLine(record);
  const std::int16_t r = computeReferenceDivider(record.step);
  showAndAppendRecord(screen, *files.receiveImage,
                      computeDividers(r, record.rxFrequency, record.step, Synthesizer::receive),
                      ErrorPlace::receiveRecordByte);
  showAndAppendRecord(screen, *files.transmitImage,
                      computeDividers(r, record.txFrequency, record.step, Synthesizer::transmit),
                      ErrorPlace::transmitRecordByte);
  assignToneSlot(table, map, record.firstTone, record.channel);
  assignToneSlot(table, map, record.secondTone, kSecondToneSlotOffset + record.channel);
}

// An atomic run writes through copies, which leave the images as they are
// until the run has got through its last append.
ImageFile openImage(platform::FileSystem& fileSystem, std::string_view name,
                    const RunSettings& settings, RunFiles& files) {
  return settings.atomic ? openImageCopy(fileSystem, name, files.copies)
                         : openImageFile(fileSystem, name);
}

// After a rename of the commit failed: which images were replaced by then
// and which are as before.
void showReplacedImages(ConsoleScreen& screen, const std::vector<ImageCopy>& copies) {
  std::string replaced;
  std::string asBefore;
  for (const ImageCopy& copy : copies) (copy.replaced ? replaced : asBefore) += " " + copy.image;
  screen.endLine();
  screen.showText("Images replaced:" + (replaced.empty() ? std::string(" none") : replaced) +
                  "; left as before:" + asBefore);
}

void convertPlan(platform::FileSystem& fileSystem, platform::Keyboard& keyboard,
                 ConsoleScreen& screen, const RunSettings& settings, RunFiles& files) {
  screen.clearScreen();
  const ToneTable table = loadToneTable();
  ToneMap map;
  files.receiveImage = openImage(fileSystem, kReceiveImageName, settings, files);
  files.transmitImage = openImage(fileSystem, kTransmitImageName, settings, files);
  files.toneImage = openImage(fileSystem, kToneImageName, settings, files);
  files.plan = openChannelPlan(fileSystem, kPlanName);
  for (int i = 0; i < kHeaderLines; ++i) readPlanLine(*files.plan);
  while (!atEndOfPlan(*files.plan)) {
    convertChannelLine(readPlanLine(*files.plan), files, table, map, screen);
  }
  appendToImage(*files.receiveImage, kSynthTrailer);
  appendToImage(*files.transmitImage, kSynthTrailer);
  writeToneImage(map, *files.toneImage);
  if (settings.fresh) {
    cutImage(*files.receiveImage);
    cutImage(*files.transmitImage);
  }
  if (settings.atomic) replaceImagesWithCopies(fileSystem, files);
  screen.showCompletion();
  screen.flush();
  if (settings.waitForKey) keyboard.waitForKey();
  closeAllFiles(files);
}

}  // namespace

int runConversion(platform::FileSystem& fileSystem, platform::Keyboard& keyboard,
                  ConsoleScreen& screen, const RunSettings& settings) {
  RunFiles files;
  RunError failure{};
  try {
    convertPlan(fileSystem, keyboard, screen, settings, files);
    return 0;
  } catch (const RunError& raised) {
    failure = raised;
  } catch (const std::bad_alloc&) {
    failure = RunError{error::kOutOfMemory, ErrorPlace::outOfMemory};
  } catch (...) {
    // Nothing else should be thrown; should it be, the run still ends with a
    // report and closed files, as a failure without a code.
    failure = RunError{error::kInternalError, ErrorPlace::unexpectedFailure};
  }
  screen.showErrorReport(failure);
  if (failure.place == ErrorPlace::replaceImage) showReplacedImages(screen, files.copies);
  screen.flush();
  closeAllFiles(files, CloseFailure::stopClosing);
  removeImageCopies(fileSystem, files);
  // A window that closes with the process would take the report with it.
  if (settings.waitForKey && keyboard.windowClosesAtExit()) keyboard.waitForKey();
  return failure.number;
}

}  // namespace vexar

/*
 * Holds the steps that turn plan lines into the three images, with or without a screen.
 * openRunFiles comes first; convertPlanLines then skips the header, converts line by line and
 * calls finishImages. The two synthesizer images grow with each line, while tones gather in the
 * ToneMap and are written once at the end. An exception leaves the loop at once, so records
 * appended earlier stay and the trailers are not added.
 */
#include "run/run_steps.h"

#include "errors/run_error.h"
#include "files/image_copy.h"
#include "plan/channel_line.h"
#include "synth/dividers.h"
#include "synth/synth_record.h"

namespace vexar {
namespace {

void showAndAppendRecord(ConsoleScreen* screen, ImageFile& image, const DividerSet& dividers,
                         Synthesizer synthesizer) {
  // Encoded before anything is shown or appended, so a failure here leaves both the screen and the
  // image without this record.
  const SynthRecord record = encodeSynthRecord(dividers, synthesizer);
  if (screen) screen->showDividerLine(dividers);
  appendSynthRecord(image, record, synthesizer);
}

}  // namespace

void openRunFiles(platform::FileSystem& fileSystem, bool throughCopies, RunFiles& files,
                  std::size_t planBlockSize) {
  const auto openImage = [&](std::string_view name) {
    return throughCopies ? openImageCopy(fileSystem, name, files.copies)
                         : openImageFile(fileSystem, name);
  };
  // The images are opened before the plan, so a plan that cannot be opened is noticed with the
  // images already open.
  files.receiveImage = openImage(kReceiveImageName);
  files.transmitImage = openImage(kTransmitImageName);
  files.toneImage = openImage(kToneImageName);
  files.plan = openChannelPlan(fileSystem, kPlanName, planBlockSize);
}

void convertChannelLine(std::string_view line, ImageFile& receiveImage, ImageFile& transmitImage,
                        const ToneTable& table, ToneMap& map, ConsoleScreen* screen,
                        ChannelStep& step) {
  // The caller's step is filled as the line advances rather than returned at the end, so after an
  // exception it still holds the values reached, and firstToneStored tells whether the first tone
  // got into the map.
  step = ChannelStep();
  const ChannelRecord& record = step.record = parseChannelLine(line);
  if (screen) screen->showChannelLine(record);
  const std::int16_t r = computeReferenceDivider(record.step);
  step.receive = channelDividers(record, r, Synthesizer::receive);
  // The receive record is appended before the transmit dividers are computed. A failure in the
  // transmit part therefore leaves the receive image one record longer than the transmit image.
  showAndAppendRecord(screen, receiveImage, step.receive, Synthesizer::receive);
  step.transmit = channelDividers(record, r, Synthesizer::transmit);
  showAndAppendRecord(screen, transmitImage, step.transmit, Synthesizer::transmit);
  assignToneSlot(table, map, record.firstTone, record.channel);
  step.firstToneStored = true;
  assignToneSlot(table, map, record.secondTone, kSecondToneSlotOffset + record.channel);
}

void convertPlanLines(RunFiles& files, const ToneTable& table, ToneMap& map,
                      ConsoleScreen* screen, const PlanLineHook& onLine,
                      const ConvertedLineHook& onConverted) {
  for (int i = 0; i < kHeaderLines; ++i) readPlanLine(*files.plan);
  // Numbers count from the top of the plan, header included, so the first channel line is
  // kHeaderLines + 1.
  int lineNumber = kHeaderLines;
  while (!atEndOfPlan(*files.plan)) {
    const std::string_view line = readPlanLine(*files.plan);
    ++lineNumber;
    // Called before the conversion, and onConverted after it, so a line that fails gets the first
    // call without the second. collectPlanSheet finds the failing line by this.
    if (onLine) onLine(lineNumber, line);
    ChannelStep step;
    convertChannelLine(line, *files.receiveImage, *files.transmitImage, table, map, screen, step);
    if (onConverted) onConverted(lineNumber, step);
  }
  finishImages(*files.receiveImage, *files.transmitImage, *files.toneImage, map);
}

void finishImages(ImageFile& receiveImage, ImageFile& transmitImage, ImageFile& toneImage,
                  const ToneMap& map) {
  appendToImage(receiveImage, kSynthTrailer);
  appendToImage(transmitImage, kSynthTrailer);
  writeToneImage(map, toneImage);
}

DividerSet channelDividers(const ChannelRecord& record, std::int16_t r, Synthesizer synthesizer) {
  const float frequency =
      synthesizer == Synthesizer::receive ? record.rxFrequency : record.txFrequency;
  return computeDividers(r, frequency, record.step, synthesizer);
}

// Repeats the arithmetic of convertChannelLine without images, tones or screen. The two have to
// change together, or the sheet would show other values for the line that stops the run than the
// run computes.
ChannelStep channelValues(std::string_view line) {
  ChannelStep step;
  step.record = parseChannelLine(line);
  const std::int16_t r = computeReferenceDivider(step.record.step);
  step.receive = channelDividers(step.record, r, Synthesizer::receive);
  step.transmit = channelDividers(step.record, r, Synthesizer::transmit);
  return step;
}

}  // namespace vexar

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

// Whether the plan ends after the line read; a plan that cannot be read
// further has no line to tell of.
bool noLineFollows(PlanReader& plan) {
  try {
    return atEndOfPlan(plan);
  } catch (const RunError&) {
    return false;
  }
}

}  // namespace

void openRunFiles(platform::FileSystem& fileSystem, bool throughCopies, RunFiles& files,
                  std::size_t planBlockSize) {
  openRunImages(fileSystem, throughCopies, files);
  files.plan = openChannelPlan(fileSystem, kPlanName, planBlockSize);
}

void openRunImages(platform::FileSystem& fileSystem, bool throughCopies, RunFiles& files) {
  const auto openImage = [&](std::string_view name) {
    return throughCopies ? openImageCopy(fileSystem, name, files.copies)
                         : openImageFile(fileSystem, name);
  };
  files.receiveImage = openImage(kReceiveImageName);
  files.transmitImage = openImage(kTransmitImageName);
  files.toneImage = openImage(kToneImageName);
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

void convertPlanLines(RunFiles& files, const ToneTable& table, ToneMap& map, ConsoleScreen* screen,
                      const PlanLineHook& onLine, const ConvertedLineHook& onConverted,
                      const LineFailureHook& onFailure) {
  int lineNumber = 1;
  // The step of the line being converted, which the failure hook is told of.
  ChannelStep step;
  bool lineRead = false;
  try {
    for (; lineNumber <= kHeaderLines; ++lineNumber) {
      const std::string_view line = readPlanLine(*files.plan);
      if (onLine) onLine(lineNumber, line);
    }
    // A read that looks for a further line and fails is told at the line read last.
    lineNumber = kHeaderLines;
    while (!atEndOfPlan(*files.plan)) {
      ++lineNumber;
      const std::string_view line = readPlanLine(*files.plan);
      lineRead = true;
      if (onLine) onLine(lineNumber, line);
      convertChannelLine(line, *files.receiveImage, *files.transmitImage, table, map, screen, step);
      lineRead = false;
      if (onConverted) onConverted(lineNumber, step);
    }
    finishImages(*files.receiveImage, *files.transmitImage, *files.toneImage, map);
  } catch (const RunError& raised) {
    if (onFailure) {
      onFailure(
          {lineNumber, lineRead ? &step : nullptr, lineRead && noLineFollows(*files.plan), raised});
    }
    throw;
  }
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

namespace {

void computeChannelValues(std::string_view line, ChannelStep& step) {
  step.record = parseChannelLine(line);
  const std::int16_t r = computeReferenceDivider(step.record.step);
  step.receive = channelDividers(step.record, r, Synthesizer::receive);
  step.transmit = channelDividers(step.record, r, Synthesizer::transmit);
}

}  // namespace

LineValues channelValuesOf(std::string_view line) {
  LineValues values;
  try {
    computeChannelValues(line, values.step);
  } catch (const RunError& raised) {
    values.failure = raised;
  }
  return values;
}

ChannelStep channelValues(std::string_view line) {
  ChannelStep step;
  computeChannelValues(line, step);
  return step;
}

}  // namespace vexar

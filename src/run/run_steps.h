#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "errors/run_error.h"
#include "files/image_file.h"
#include "files/plan_reader.h"
#include "files/run_files.h"
#include "plan/channel_line.h"
#include "platform/file_system.h"
#include "screen/console_screen.h"
#include "synth/dividers.h"
#include "tone/tone_map.h"
#include "tone/tone_table.h"

namespace vexar {

inline constexpr std::string_view kReceiveImageName = "VexarRx.Bin";
inline constexpr std::string_view kTransmitImageName = "VexarTx.Bin";
inline constexpr std::string_view kToneImageName = "VexarPL.Bin";
// An image's name without its extension ".Bin": how the files exported from
// it begin and how verify names its chip.
constexpr std::string_view baseNameOf(std::string_view imageName) {
  return imageName.substr(0, imageName.size() - std::string_view(".Bin").size());
}
inline constexpr std::string_view kReceiveBaseName = baseNameOf(kReceiveImageName);
inline constexpr std::string_view kTransmitBaseName = baseNameOf(kTransmitImageName);
inline constexpr std::string_view kToneBaseName = baseNameOf(kToneImageName);
inline constexpr std::string_view kPlanName = "Vexar.Chn";
// The run's own names, which it finds in any letter case.
inline std::vector<std::string> runFileNames() {
  return {std::string(kPlanName), std::string(kReceiveImageName),
          std::string(kTransmitImageName), std::string(kToneImageName)};
}
inline constexpr int kHeaderLines = 4;
inline constexpr int kSecondToneSlotOffset = 128;

// Opens the receive, transmit and tone images, in this order, then the plan,
// whose header is left unread. Through copies (an atomic run) the images stay
// as they are until the copies replace them.
void openRunFiles(platform::FileSystem& fileSystem, bool throughCopies, RunFiles& files,
                  std::size_t planBlockSize = kPlanBlockSize);
// The images alone, opened as openRunFiles opens them.
void openRunImages(platform::FileSystem& fileSystem, bool throughCopies, RunFiles& files);

// The plan's block for a run in memory, which reads it faster in larger
// blocks; the lines are the same.
inline constexpr std::size_t kInMemoryPlanBlockSize = 65536;

// What one channel line gave: its record and both synthesizers' dividers.
struct ChannelStep {
  ChannelRecord record;
  DividerSet receive;
  DividerSet transmit;
  bool firstToneStored = false;
};

// One channel line of a run: parsed, shown, its receive and then its
// transmit record shown and appended, then its two tones stored in their
// slots. The first failure stops the step; what was appended before stays,
// and step holds what was computed before it. Without a screen nothing is
// shown.
void convertChannelLine(std::string_view line, ImageFile& receiveImage, ImageFile& transmitImage,
                        const ToneTable& table, ToneMap& map, ConsoleScreen* screen,
                        ChannelStep& step);

// Told the number of each line, counted from 1 with the header, and its
// text, after the line is read and before it is converted; the text stays
// valid until the next line is read.
using PlanLineHook = std::function<void(int lineNumber, std::string_view line)>;
// Told what each channel line gave, once its step is through.
using ConvertedLineHook = std::function<void(int lineNumber, const ChannelStep& step)>;
// Where the run stops: the number of the line being read or converted, or of
// the line read last when the read that looks for a further line fails or
// the images' end does; for a channel line that was read, what its step
// computed before the failure, else nothing; whether no line follows it; and
// the failure.
struct LineFailure {
  int lineNumber = 0;
  const ChannelStep* step = nullptr;
  bool lastLine = false;
  const RunError& failure;
};
// Told of the failure that stops the run, before it goes on.
using LineFailureHook = std::function<void(const LineFailure& stop)>;

// The run over the opened files: the plan's header read and passed over, each
// channel line converted in turn, then the images finished.
void convertPlanLines(RunFiles& files, const ToneTable& table, ToneMap& map,
                      ConsoleScreen* screen, const PlanLineHook& onLine = {},
                      const ConvertedLineHook& onConverted = {},
                      const LineFailureHook& onFailure = {});

// After the last channel line: the trailer of each synthesizer image, then
// the tone image.
void finishImages(ImageFile& receiveImage, ImageFile& transmitImage, ImageFile& toneImage,
                  const ToneMap& map);

// One synthesizer's dividers for its frequency of the record, at the
// record's step with its reference divider r.
DividerSet channelDividers(const ChannelRecord& record, std::int16_t r, Synthesizer synthesizer);

// What a channel line gives, computed as its step does but with nothing
// shown or appended, and the failure that stops it, if any: the values stop
// at the one that fails and hold what was computed before it.
struct LineValues {
  ChannelStep step;
  std::optional<RunError> failure;
};
LineValues channelValuesOf(std::string_view line);

// The same of a line whose values are known not to fail: a failure is raised.
ChannelStep channelValues(std::string_view line);

}  // namespace vexar

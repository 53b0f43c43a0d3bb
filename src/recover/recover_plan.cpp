#include "recover/recover_plan.h"

#include <optional>
#include <string_view>
#include <utility>

#include "converted/converted_plan.h"
#include "files/replaced_files.h"
#include "finding/finding.h"
#include "plan/channel_line_layout.h"
#include "recover/image_contents.h"
#include "recover/record_texts.h"
#include "text/counted_text.h"
#include "text/escaped_text.h"
#include "text/hex_text.h"
#include "tone/tone_table.h"

namespace vexar {
namespace {

// A channel 128 would stop the run: its second tone has no slot.
constexpr std::size_t kLargestChannel = 127;

RecoveredPlan refused(const std::string& why) {
  RecoveredPlan recovered;
  recovered.status = 1;
  recovered.refusal = "vexar recover: " + why + "\n";
  return recovered;
}

std::string recordName(std::size_t index) {
  return "record " + std::to_string(index + 1) + " (plan line " +
         std::to_string(index + 1 + kHeaderLines) + ")";
}

std::string dividersText(const StoredDividers& dividers) {
  return "N " + std::to_string(dividers.n) + ", A " + std::to_string(dividers.a);
}

// Which tones the codes are taken as: none, the first tones of channels 1
// to n, or those and then their second tones.
enum class ToneFill { none, firstTones, bothTones };

struct TakenTones {
  ToneFill fill = ToneFill::none;
  std::vector<std::string> texts;  // the tone texts in the image's order
  std::string refusal;
  std::string note;
};

// A note of the file as a whole, as every finding is written.
std::string fileNote(const std::string& file, std::string kind, std::string message) {
  return findingLine({file, 0, 0, Severity::note, std::move(kind), std::move(message), ""});
}

constexpr std::string_view kLeaveOut = "; --no-tones leaves the tones out";

TakenTones takeTones(const std::string& name, const ToneCodes& read, std::size_t records) {
  TakenTones taken;
  const std::string& codes = read.codes;
  const std::string file = escapedText(name);
  if (read.count == 0) {
    taken.note = fileNote(name, "no-tones", "no tone codes: the channels have no tones");
    return taken;
  }
  const std::string held = file + " holds " + countedText(read.count, "tone code", "tone codes") +
                           " beside " + countedText(records, "record", "records");
  if (records > kLargestChannel) {
    taken.refusal = held +
                    ": past channel 127 the numbers repeat, and which lines' tones "
                    "reached the slots cannot be told" +
                    std::string(kLeaveOut);
    return taken;
  }
  if (read.count != records && read.count != 2 * records) {
    taken.refusal = held +
                    ": which slots they fill cannot be told (one code for each record "
                    "is taken as the first tones, two as the first and the second "
                    "tones)" +
                    std::string(kLeaveOut);
    return taken;
  }
  const ToneTable table = loadToneTable();
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const auto code = static_cast<unsigned char>(codes[i]);
    const std::optional<std::size_t> row = toneRowOfCode(table, code);
    if (!row) {
      taken.refusal = file + ": code " + std::to_string(i + 1) + " (offset " + std::to_string(i) +
                      ") is " + hexNumber(code, 2) +
                      ", not the code of a standard tone: its tone cannot be told" +
                      std::string(kLeaveOut);
      return taken;
    }
    taken.texts.push_back(toneFrequencyText(table.rows[*row]));
  }
  const std::string channels = "channels 1 to " + std::to_string(records);
  if (codes.size() == records) {
    taken.fill = ToneFill::firstTones;
    taken.note = fileNote(name, "tone-slots-assumed",
                          "its " + std::to_string(codes.size()) +
                              " tone codes are taken as the first tones of " + channels +
                              " (the image does not tell which slots they filled)");
  } else {
    taken.fill = ToneFill::bothTones;
    taken.note = fileNote(name, "tone-slots-assumed",
                          "its " + std::to_string(codes.size()) +
                              " tone codes are taken as the first tones of " + channels +
                              ", then as their second tones (the image does not tell which "
                              "slots they filled)");
  }
  return taken;
}

std::string imageOf(const std::vector<RecordPair>& pairs, bool receive) {
  std::string image;
  for (const RecordPair& pair : pairs) {
    const auto& bytes = receive ? pair.receiveBytes : pair.transmitBytes;
    image.append(bytes.begin(), bytes.end());
  }
  return image + std::string(kSynthTrailer);
}

// Why the plan's run does not make the images again, naming the first
// record it makes otherwise; none when it makes every byte of the three.
std::optional<std::string> runDiffers(const std::string& plan, const std::vector<RecordPair>& pairs,
                                      const std::string& tones) {
  const ConvertedPlan converted = convertPlanBytes(plan);
  const PlanImages& images = converted.images;
  const std::string receive = imageOf(pairs, true);
  const std::string transmit = imageOf(pairs, false);
  if (!images.failure && images.receive == receive && images.transmit == transmit &&
      images.tone == tones) {
    return std::nullopt;
  }
  const auto sameRecord = [](const std::string& made, const std::string& wanted, std::size_t at) {
    return made.size() >= at + kSynthRecordSize &&
           made.compare(at, kSynthRecordSize, wanted, at, kSynthRecordSize) == 0;
  };
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const std::size_t at = i * kSynthRecordSize;
    if (!sameRecord(images.receive, receive, at) || !sameRecord(images.transmit, transmit, at)) {
      return recordName(i) + ": the line found does not make it again";
    }
  }
  return std::string("the plan found does not make the images again");
}

// The images read, as the header line and the summary name them:
// "VexarRx.Bin, VexarTx.Bin and VexarPL.Bin", escaped.
std::string imageNames(const RecoverSettings& settings, const std::string& lastJoint) {
  if (settings.noTones) {
    return escapedText(settings.receive) + lastJoint + escapedText(settings.transmit);
  }
  return escapedText(settings.receive) + ", " + escapedText(settings.transmit) + lastJoint +
         escapedText(settings.tone);
}

}  // namespace

RecoveredPlan recoveredPlan(platform::FileSystem& files, const RecoverSettings& settings) {
  const SynthContents synth = readSynthContents(files, settings.receive, settings.transmit);
  if (!synth.refusal.empty()) return refused(synth.refusal);
  const std::vector<RecordPair>& pairs = synth.pairs;

  TakenTones tones;
  std::string toneCodes;
  if (settings.noTones) {
    tones.note =
        fileNote(settings.tone, "tones-left-out", "not read: the tones are left out (--no-tones)");
  } else {
    const ToneCodes read = readToneCodes(files, settings.tone, settings.fill);
    if (!read.refusal.empty()) return refused(read.refusal + std::string(kLeaveOut));
    tones = takeTones(settings.tone, read, pairs.size());
    if (!tones.refusal.empty()) return refused(tones.refusal);
    toneCodes = read.codes;
  }

  RecordTextFinder finder;
  std::string plan =
      planHeaderLines("VEXAR CHANNEL PLAN - RECOVERED FROM " + imageNames(settings, " AND "));
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const RecordPair& pair = pairs[i];
    const RecordTextsSearch search = finder.textsOf(pair.receive, pair.transmit);
    if (!search.texts) {
      return refused(recordName(i) + " of " + escapedText(settings.receive) + " and " +
                     escapedText(settings.transmit) + ", R " + std::to_string(pair.receive.r) +
                     ", receive " + dividersText(pair.receive) + ", transmit " +
                     dividersText(pair.transmit) + ": " + search.failure);
    }
    ChannelFieldTexts texts;
    texts[kTransmitField] = search.texts->transmit;
    texts[kReceiveField] = search.texts->receive;
    texts[kChannelNumberField] = std::to_string(i % kLargestChannel + 1);
    texts[kStepField] = search.texts->step;
    if (tones.fill != ToneFill::none) texts[kFirstToneField] = tones.texts[i];
    if (tones.fill == ToneFill::bothTones) texts[kSecondToneField] = tones.texts[pairs.size() + i];
    plan += layOutChannelLine(texts) + "\r\n";
  }
  if (const std::optional<std::string> differs = runDiffers(plan, pairs, toneCodes)) {
    return refused(*differs);
  }

  RecoveredPlan recovered;
  recovered.plan = std::move(plan);
  recovered.channels = pairs.size();
  if (pairs.size() > kLargestChannel) {
    recovered.notes = fileNote(settings.plan, "channels-numbered",
                               "the images hold no channel numbers: the channels are numbered "
                               "1 to 127 in record order, and again from 1 after each 127th (a "
                               "channel 128 would stop the run)");
  } else if (!pairs.empty()) {
    recovered.notes = fileNote(settings.plan, "channels-numbered",
                               "the images hold no channel numbers: the channels are numbered "
                               "1 to " +
                                   std::to_string(pairs.size()) + " in record order");
  }
  recovered.notes += tones.note;
  return recovered;
}

int recoverPlan(platform::FileSystem& files, const RecoverSettings& settings,
                const platform::StandardStreams& streams) {
  // An image, perhaps the only dump of a chip, would be gone.
  for (const std::string* image : {&settings.receive, &settings.transmit, &settings.tone}) {
    if (settings.noTones && image == &settings.tone) continue;
    const std::string refusal = ownInputRefusal(files, "recover", settings.plan, "image", *image);
    if (!refusal.empty()) {
      streams.errors(refusal);
      return 1;
    }
  }
  const std::string refusal =
      outputRefusal(files, "recover", settings.plan, Replacing::withForce, settings.force);
  if (!refusal.empty()) {
    streams.errors(refusal);
    return 1;
  }
  const RecoveredPlan recovered = recoveredPlan(files, settings);
  if (recovered.status != 0) {
    streams.errors(recovered.refusal + nothingWrittenText("recover"));
    return recovered.status;
  }
  const WrittenOutputs written =
      writeOutputFiles(files, "recover", {{settings.plan, recovered.plan}});
  if (!written.errors.empty()) {
    streams.errors(written.errors);
    return 1;
  }
  streams.output(recovered.notes + "wrote " + escapedText(settings.plan) + ": " +
                 countedText(recovered.channels, "channel", "channels") + " from " +
                 imageNames(settings, " and ") + "\n");
  return 0;
}

}  // namespace vexar

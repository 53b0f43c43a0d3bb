#include "lists/channel_list.h"

#include "converted/frequency_gap.h"
#include "lists/cell_text.h"
#include "synth/radio_constants.h"

namespace vexar {
namespace {

constexpr std::int64_t kReferenceHz = kReferenceKHz * 1000;
// Five columns write a step below 1 MHz with a point and four decimals.
constexpr std::int64_t kStepFieldUnitHz = 100;

}  // namespace

DirectedTones tonesOfChirpMode(std::string_view tone, std::string_view crossMode,
                               std::string_view rToneFreq, std::string_view cToneFreq) {
  const std::string r(rToneFreq);
  const std::string c(cToneFreq);
  if (tone.empty()) return {};
  if (tone == "Tone") return {r, "", "", true};
  if (tone == "TSQL") return {c, c, "", false};
  if (tone == "Cross") {
    if (crossMode == "Tone->Tone") return {r, c, "", true};
    if (crossMode == "Tone->") return {r, "", "", true};
    if (crossMode == "->Tone") return {"", c, "", false};
    if (crossMode.find("DTCS") != std::string_view::npos) {
      return {"", "",
              "the cross mode " + quotedCell(crossMode) +
                  " is not held: the radio sends and decodes CTCSS tones only"};
    }
    return {"", "",
            "the cross mode " + quotedCell(crossMode) +
                " is none that the plan holds: Tone->Tone, Tone-> and ->Tone"};
  }
  if (tone == "DTCS" || tone == "DTCS-R" || tone == "TSQL-R") {
    return {"", "", "the tone mode " + std::string(tone) +
                        " is not held: the radio sends and decodes CTCSS tones only"};
  }
  return {"", "", "the tone mode " + quotedCell(tone) + " is none of CHIRP's"};
}

ChirpTones chirpModeOfTones(const std::string& transmit, const std::string& receive) {
  ChirpTones tones;
  if (transmit.empty() && receive.empty()) return tones;
  if (receive.empty()) {
    tones.tone = "Tone";
    tones.rToneFreq = transmit;
  } else if (transmit == receive) {
    tones.tone = "TSQL";
    tones.cToneFreq = receive;
  } else {
    // Receive holds a tone here, as the branches above took the cases without one. Transmit 88.5
    // with receive 100.0 gives "Tone->Tone"; an empty transmit gives "->Tone".
    tones.tone = "Cross";
    tones.crossMode = transmit.empty() ? "->Tone" : "Tone->Tone";
    if (!transmit.empty()) tones.rToneFreq = transmit;
    tones.cToneFreq = receive;
  }
  return tones;
}

const std::vector<std::int64_t>& writableStepsHz() {
  static const std::vector<std::int64_t> steps = [] {
    std::vector<std::int64_t> all;
    // Counting down from the reference puts the largest step first. Only multiples of 100 Hz that
    // divide the reference without remainder are kept.
    for (std::int64_t step = kReferenceHz; step >= kStepFieldUnitHz; step -= kStepFieldUnitHz) {
      if (kReferenceHz % step == 0) all.push_back(step);
    }
    return all;
  }();
  return steps;
}

const std::vector<std::int64_t>& usualStepsHz() {
  static const std::vector<std::int64_t> steps = {25000, 12500, 10000, 5000, 2500,
                                                  2000,  1000,  500,   200,  100};
  return steps;
}

std::string stepFieldText(std::int64_t stepHz) {
  std::string text = decimalText(stepHz, 6);
  // Dropping the zero saves a column: "0.0125" becomes ".0125", which fits five. A text of 1 MHz
  // or more does not begin with "0." and stays whole.
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  return text;
}

std::string kHzText(std::int64_t hz) { return decimalText(hz, 3); }

std::string writableStepsText() {
  std::string text;
  for (const std::int64_t step : writableStepsHz()) {
    if (!text.empty()) text += ", ";
    text += kHzText(step);
  }
  return text + " kHz";
}

}  // namespace vexar

namespace vexar {
// The tone comes in tenths of a hertz: 885 gives "88.5" and 1000 gives "100.0".
std::string toneText(int tenths) {
  if (tenths == 0) return "";
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}
}  // namespace vexar

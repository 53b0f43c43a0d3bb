#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plan/channel_line_layout.h"

namespace vexar {

// Which of the plan's two tones the radio sends: the first (slot channel) or
// the second (slot 128 + channel). The plan itself does not know.
enum class FirstTone { unset, transmit, receive };

// CHIRP's columns, in the order CHIRP writes them.
inline constexpr const char* kChirpColumns[] = {
    "Location", "Name",      "Frequency", "Duplex", "Offset",   "Tone",     "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode", "TStep",
    "Skip",     "Power",     "Comment",   "URCALL", "RPT1CALL", "RPT2CALL", "DVCODE"};
// What CHIRP writes where a channel has nothing of its own, column by column.
inline constexpr const char* kChirpDefaults[] = {
    "", "", "", "", "0.000000", "", "88.5", "88.5", "023", "NN", "023", "Tone->Tone", "FM", "5.00",
    "", "50W", "", "", "", "", ""};
static_assert(std::size(kChirpColumns) == std::size(kChirpDefaults), "a default per column");
// The columns that the plan has nothing for, with what a summary calls them.
struct IgnoredColumn {
  const char* name;
  const char* what;
};
inline constexpr IgnoredColumn kChirpIgnoredColumns[] = {
    {"Name", "names"},        {"Comment", "comments"},          {"Mode", "modes"},
    {"Power", "power levels"}, {"Skip", "scan skips"},          {"URCALL", "digital voice"},
    {"RPT1CALL", "digital voice"}, {"RPT2CALL", "digital voice"}, {"DVCODE", "digital voice"}};

// The plan's own CSV: what "vexar plan --csv" writes and import reads back.
inline constexpr const char* kPlanCsvColumns[] = {"channel",  "tx_mhz",        "rx_mhz",
                                                  "step_khz", "first_tone_hz", "second_tone_hz"};

// Frequencies in Hz, steps in Hz, tones in tenths of Hz (0 for none).
struct ListedChannel {
  int line = 0;
  int channel = 0;
  std::int64_t txHz = 0;
  std::int64_t rxHz = 0;
  // The step the list asks for; none where it gives none.
  std::optional<std::int64_t> stepHz;
  // A CHIRP list's tones are by direction, the plan's own by slot.
  bool tonesByDirection = false;
  int transmitTone = 0;  // or the first tone
  int receiveTone = 0;   // or the second tone
  // The plan's own CSV with its text columns gives the line's field texts,
  // which are written as they are.
  std::optional<ChannelFieldTexts> texts;
};

// CHIRP's tone columns as a channel of the plan gives them.
struct ChirpTones {
  std::string tone;
  std::string rToneFreq = "88.5";
  std::string cToneFreq = "88.5";
  std::string crossMode = "Tone->Tone";
};

// The tones that CHIRP's tone mode sends and decodes, each as its column's
// text: none for no tone; or why the plan cannot hold the mode. The receive
// tone is cToneFreq's; the transmit tone is rToneFreq's or cToneFreq's.
struct DirectedTones {
  std::string transmit;
  std::string receive;
  std::string refusal;
  bool transmitFromR = false;
};
DirectedTones tonesOfChirpMode(std::string_view tone, std::string_view crossMode,
                               std::string_view rToneFreq, std::string_view cToneFreq);
// The other way: the tone mode that sends and decodes these tones (texts,
// empty for none).
ChirpTones chirpModeOfTones(const std::string& transmit, const std::string& receive);

// The steps that a step field's 5 columns can write and that R = 750 kHz /
// step makes exactly, in Hz, largest first.
const std::vector<std::int64_t>& writableStepsHz();
// The steps tried where a list gives none that fits: the usual channel
// steps among those, largest first.
const std::vector<std::int64_t>& usualStepsHz();
// The step field's text of a writable step: ".0125".
std::string stepFieldText(std::int64_t stepHz);
// A number of Hz in kHz without trailing zeros: "12.5".
std::string kHzText(std::int64_t hz);
// The writable steps as a finding lists them: "750, 375, ... 0.1 kHz".
std::string writableStepsText();

}  // namespace vexar

namespace vexar {
// A tone in tenths of Hz as its field holds it: "88.5", "100.0"; empty for none.
std::string toneText(int tenths);
}  // namespace vexar

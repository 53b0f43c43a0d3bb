#include "lists/plan_json.h"

#include <nlohmann/json.hpp>

#include "check/run_stop_json.h"
#include "lists/plan_csv_row.h"
#include "plan/channel_fields.h"
#include "synth/made_text.h"
#include "text/hex_text.h"
#include "text/json_text.h"
#include "tone/tone_table.h"

namespace vexar {
namespace {

constexpr int kHzDecimals = 6;

using Json = nlohmann::ordered_json;

Json madeMegahertz(const DividerSet& dividers, Synthesizer synthesizer) {
  const std::optional<std::string> text = madeFrequencyText(dividers, synthesizer, kHzDecimals);
  return text ? jsonNumber(*text) : Json(nullptr);
}

// The tone's text, frequency, code and slot; each null for no tone.
void addTone(JsonWriter& line, const std::string& which, const ConvertedLine& listed,
             FieldIndex field, double tone, int slot) {
  static const ToneTable table = loadToneTable();
  const std::optional<std::size_t> row = toneRowOfFrequency(table, tone);
  const bool toned = row && *row != 0;
  line.member(which + "_text", jsonText(fieldTextOf(listed.text, field)));
  line.member(which + "_hz", jsonNumber(listedTone(tone)));
  line.member(
      which + "_code",
      toned ? Json(hexByte(static_cast<unsigned char>(table.rows[*row].code[0]))) : Json(nullptr));
  line.member(which + "_slot", toned ? Json(slot) : Json(nullptr));
}

}  // namespace

void writePlanJsonLine(JsonWriter& line, const ConvertedLine& listed, bool afterStop) {
  const ChannelStep& step = listed.step;
  line.beginObject();
  line.member("line", listed.number);
  line.member("channel", step.record.channel);
  line.member("tx_asked", jsonText(fieldTextOf(listed.text, kTransmitField)));
  line.member("tx_made_mhz", madeMegahertz(step.transmit, Synthesizer::transmit));
  line.member("rx_asked", jsonText(fieldTextOf(listed.text, kReceiveField)));
  line.member("rx_made_mhz", madeMegahertz(step.receive, Synthesizer::receive));
  line.member("step", jsonText(fieldTextOf(listed.text, kStepField)));
  line.member("r", step.receive.r);
  line.member("rx_n", static_cast<long long>(step.receive.n));
  line.member("rx_a", step.receive.a);
  line.member("tx_n", static_cast<long long>(step.transmit.n));
  line.member("tx_a", step.transmit.a);
  line.member("channel_text", jsonText(fieldTextOf(listed.text, kChannelNumberField)));
  addTone(line, "first_tone", listed, kFirstToneField, step.record.firstTone, step.record.channel);
  addTone(line, "second_tone", listed, kSecondToneField, step.record.secondTone,
          kSecondToneSlotOffset + step.record.channel);
  line.member("after_stop", afterStop);
  line.end();
}

void beginPlanJson(JsonWriter& json, std::string_view planName) {
  json.beginObject();
  json.member("plan", jsonText(planName));
  json.beginArray("lines");
}

void endPlanJson(JsonWriter& json, const std::optional<RunError>& failure,
                 const std::optional<RunStop>& stop) {
  json.end();
  if (failure) {
    writeRunStop(json, "stop", *failure, stop);
  } else {
    json.member("stop", nullptr);
  }
  json.end();
}

}  // namespace vexar

#include "lists/plan_json.h"

#include "check/run_stop_json.h"
#include "lists/plan_csv_row.h"
#include "plan/channel_fields.h"
#include "synth/made_text.h"
#include "text/escaped_text.h"
#include "text/hex_text.h"
#include "text/json_document.h"
#include "tone/tone_table.h"

namespace vexar {
namespace {

constexpr int kHzDecimals = 6;

Json madeMegahertz(const DividerSet& dividers, Synthesizer synthesizer) {
  const std::optional<std::string> text = madeFrequencyText(dividers, synthesizer, kHzDecimals);
  return text ? decimalJson(*text) : Json(nullptr);
}

// The tone's text, frequency, code and slot; each null for no tone.
void addTone(Json& line, const std::string& which, const ListedLine& listed, FieldIndex field,
             double tone, int slot) {
  static const ToneTable table = loadToneTable();
  const std::optional<std::size_t> row = toneRowOfFrequency(table, tone);
  const bool toned = row && *row != 0;
  line[which + "_text"] = escapedText(fieldTextOf(listed.text, field));
  line[which + "_hz"] = decimalJson(listedTone(tone));
  line[which + "_code"] =
      toned ? Json(hexByte(static_cast<unsigned char>(table.rows[*row].code[0]))) : Json(nullptr);
  line[which + "_slot"] = toned ? Json(slot) : Json(nullptr);
}

void fillLine(Json& line, const ListedLine& listed) {
  const ChannelStep& step = listed.step;
  line["line"] = listed.planLine;
  line["channel"] = step.record.channel;
  line["tx_asked"] = escapedText(fieldTextOf(listed.text, kTransmitField));
  line["tx_made_mhz"] = madeMegahertz(step.transmit, Synthesizer::transmit);
  line["rx_asked"] = escapedText(fieldTextOf(listed.text, kReceiveField));
  line["rx_made_mhz"] = madeMegahertz(step.receive, Synthesizer::receive);
  line["step"] = escapedText(fieldTextOf(listed.text, kStepField));
  line["r"] = step.receive.r;
  line["rx_n"] = static_cast<long long>(step.receive.n);
  line["rx_a"] = step.receive.a;
  line["tx_n"] = static_cast<long long>(step.transmit.n);
  line["tx_a"] = step.transmit.a;
  line["channel_text"] = escapedText(fieldTextOf(listed.text, kChannelNumberField));
  addTone(line, "first_tone", listed, kFirstToneField, step.record.firstTone, step.record.channel);
  addTone(line, "second_tone", listed, kSecondToneField, step.record.secondTone,
          kSecondToneSlotOffset + step.record.channel);
  line["after_stop"] = listed.afterStop;
}

}  // namespace

std::string planJsonText(std::string_view planName, const std::vector<ListedLine>& lines,
                         const std::optional<RunError>& failure,
                         const std::optional<RunStop>& stop) {
  JsonDocument document;
  Json& root = document.root;
  root["plan"] = escapedText(planName);
  root["lines"] = Json::array();
  root["stop"] = nullptr;
  Json& listed = root["lines"];
  Json& stopped = root["stop"];
  for (const ListedLine& line : lines) fillLine(listed.emplace_back(Json::object()), line);
  if (failure) setRunStopJson(stopped, *failure, stop);
  return document.text();
}

}  // namespace vexar

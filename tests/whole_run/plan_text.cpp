/*
 * Builds channel plans as text: right-aligned fields are set into a blank line of fixed width, and
 * such lines are joined under four header lines with the chosen line ends. It also loads files
 * found under VEXAR_SOURCE_DIR.
 */
#include "plan_text.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vexar {
namespace {

constexpr std::size_t kLineWidth = 65;

// Columns count from 1: "1" in width 3 at column 22 starts at index 22 - 1 + 3 - 1 = 23, which is
// column 24. Text wider than the field throws instead of running into its neighbour.
void setField(std::string& line, std::size_t firstColumn, std::size_t width,
              const std::string& text) {
  if (text.size() > width) {
    throw std::invalid_argument("\"" + text + "\" does not fit into " + std::to_string(width) +
                                " columns");
  }
  line.replace(firstColumn - 1 + width - text.size(), text.size(), text);
}

}  // namespace

std::string channelLine(const ChannelFields& fields) {
  std::string line(kLineWidth, ' ');
  setField(line, 1, 8, fields.tx);
  setField(line, 11, 8, fields.rx);
  setField(line, 22, 3, fields.channel);
  setField(line, 37, 5, fields.step);
  setField(line, 50, 5, fields.firstTone);
  setField(line, 61, 5, fields.secondTone);
  return line;
}

std::string planText(const std::vector<std::string>& channelLines,
                     const std::vector<std::string_view>& lineEnds) {
  std::vector<std::string> lines = {"1E39     HEADER LINES ARE NOT CHANNELS", "TX RX CH STEP TONE",
                                    "", "--------  --------  ---"};
  lines.insert(lines.end(), channelLines.begin(), channelLines.end());
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += lines[i];
    // The headers take their turns too, so with two line ends the first channel line (i = 4) gets
    // the first one. lineEnds must not be empty, since the remainder would divide by zero.
    text += lineEnds[i % lineEnds.size()];
  }
  return text;
}

std::string sourceFile(const std::string& path) {
  const std::string fullPath = std::string(VEXAR_SOURCE_DIR) + "/" + path;
  std::ifstream file(fullPath, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + fullPath);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string examplePlan() { return sourceFile("examples/Vexar.Chn"); }

}  // namespace vexar

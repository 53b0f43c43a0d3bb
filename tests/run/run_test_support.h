#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hex_of.h"
#include "platform/console.h"
#include "platform/memory_file_system.h"
#include "run/run_conversion.h"
#include "screen/console_screen.h"
#include "screen/without_trailing_blanks.h"
#include "support/example_channel.h"
#include "support/example_images.h"

namespace vexar {

// A key wait that does whatever the test needs at the very end of a run.
class ScriptedKeyboard : public platform::Keyboard {
 public:
  explicit ScriptedKeyboard(std::function<void()> onWait = [] {}, bool windowCloses = false)
      : onWait_(std::move(onWait)), windowCloses_(windowCloses) {}
  void waitForKey(std::string_view prompt) override {
    ++waits;
    lastPrompt = prompt;
    onWait_();
  }
  bool windowClosesAtExit() const override { return windowCloses_; }
  int waits = 0;
  std::string lastPrompt;

 private:
  std::function<void()> onWait_;
  bool windowCloses_;
};

using Bytes = std::vector<unsigned char>;
// Every file by name, with its bytes.
using FileContents = std::map<std::string, std::string>;
// Every file by name, its bytes in hexadecimal.
using Snapshot = std::map<std::string, std::string>;

inline Snapshot snapshotOf(const FileContents& contents) {
  Snapshot all;
  for (const auto& [name, bytes] : contents) all[name] = hexOf(bytes);
  return all;
}

inline Snapshot snapshot(const MemoryFileSystem& files) { return snapshotOf(files.allBytes()); }

// Bytes that no run writes, so that a kept byte shows.
inline Bytes earlierImage(std::size_t length) { return Bytes(length, 0xEE); }

// The receive, transmit and tone images, each an earlierImage of the length.
inline void putEarlierImages(MemoryFileSystem& files, std::size_t length) {
  for (const char* image : {"VexarRx.Bin", "VexarTx.Bin", "VexarPL.Bin"}) {
    files.file(image).bytes = earlierImage(length);
  }
}

// Rows 1 to 25, each without its trailing blanks.
inline std::vector<std::string> trimmedRows(const ConsoleScreen& screen) {
  std::vector<std::string> rows;
  for (int row = 1; row <= ConsoleScreen::kRows; ++row) rows.push_back(withoutTrailingBlanks(screen.row(row)));
  return rows;
}

inline RunSettings settingsOf(bool atomic, bool fresh = false) {
  RunSettings settings;
  settings.atomic = atomic;
  settings.fresh = fresh;
  return settings;
}

// Whether the images are those of a run of the example channel alone.
inline ::testing::AssertionResult holdsExampleImages(const MemoryFileSystem& files) {
  return holdsExampleImages([&](std::string_view name) -> std::optional<std::string> {
    const std::string image(name);
    if (!files.exists(image)) return std::nullopt;
    return files.bytesOf(image);
  });
}

// "Vexar.Chn": four header lines, then the channel lines, each ended by CR LF.
inline void putPlan(MemoryFileSystem& files,
                    const std::vector<std::string>& channelLines = {kExampleChannelLine}) {
  std::string plan = "header 1\r\nheader 2\r\nheader 3\r\nheader 4\r\n";
  for (const std::string& line : channelLines) plan += line + "\r\n";
  files.put("Vexar.Chn", plan);
}

}  // namespace vexar

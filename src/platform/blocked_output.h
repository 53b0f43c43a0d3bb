#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace vexar::platform {

// An output that leaves in blocks: what is appended waits until it fills a
// block, so that a long output is never held whole and goes out in few
// writes. What waits is sent when the output is finished; an output left
// unfinished (memory ran out) sends no more.
class BlockedOutput {
 public:
  explicit BlockedOutput(std::function<void(std::string_view)> send) : send_(std::move(send)) {}
  BlockedOutput(const BlockedOutput&) = delete;
  BlockedOutput& operator=(const BlockedOutput&) = delete;

  // The bytes that wait, to append to (a JsonWriter writes into them).
  std::string& pending() { return pending_; }
  void append(std::string_view bytes) {
    pending_ += bytes;
    sendWhenFull();
  }
  // Sends what waits once it fills a block.
  void sendWhenFull() {
    if (pending_.size() >= kBlockSize) finish();
  }
  // Sends what waits.
  void finish();

 private:
  static constexpr std::size_t kBlockSize = 65536;

  std::function<void(std::string_view)> send_;
  std::string pending_;
};

}  // namespace vexar::platform

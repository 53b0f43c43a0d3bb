#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "lists/import_list.h"

namespace vexar {
namespace {

// The most memory the test program has held at once so far, in bytes.
std::uint64_t largestResidentBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
}

// A list of one line of 256 MB is refused at that line without being held.
TEST(ImportedPlan, ALongLineIsNotHeld) {
  class OneLongLine : public ByteSource {
   public:
    std::size_t read(char* buffer, std::size_t capacity) override {
      const std::size_t count = std::min<std::uint64_t>(capacity, left_);
      std::fill(buffer, buffer + count, 'x');
      left_ -= count;
      return count;
    }

   private:
    std::uint64_t left_ = std::uint64_t{256} << 20;
  };
  ImportSettings settings;
  settings.source = "radio.csv";
  OneLongLine source;
  const std::uint64_t before = largestResidentBytes();
  const ImportedPlan imported = importedPlan(source, settings);
  EXPECT_EQ(imported.report, "radio.csv:1: error: the line is longer than 32,750 characters\n");
  EXPECT_LT(largestResidentBytes() - before, std::uint64_t{64} << 20);
}

}  // namespace
}  // namespace vexar

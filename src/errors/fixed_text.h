#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vexar {

// A short text made without the heap, for what is shown after memory ran
// out. It keeps the first Capacity characters given to it.
template <std::size_t Capacity>
class FixedText {
 public:
  FixedText& append(std::string_view text) {
    const std::size_t taken = text.size() < room() ? text.size() : room();
    text.copy(characters_.data() + size_, taken);
    size_ += taken;
    return *this;
  }

  // The number in decimal, without leading zeros.
  FixedText& appendNumber(std::uint64_t number) {
    std::array<char, 20> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    return append(std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
  }

  std::string_view view() const { return std::string_view(characters_.data(), size_); }

 private:
  std::size_t room() const { return Capacity - size_; }

  std::array<char, Capacity> characters_{};
  std::size_t size_ = 0;
};

}  // namespace vexar

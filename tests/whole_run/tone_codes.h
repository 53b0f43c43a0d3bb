#pragma once

#include <array>

namespace vexar {

// The standard CTCSS tones as a plan writes them and the code byte of each.
struct ToneCode {
  const char* text;
  unsigned char code;
};

inline constexpr std::array<ToneCode, 38> kToneCodes = {{
    {"67.0", 0x3F},  {"71.9", 0x3E},  {"74.4", 0x1F},  {"77.0", 0x3C},  {"79.7", 0x2F},
    {"82.5", 0x1E},  {"85.4", 0x0F},  {"88.5", 0x1C},  {"91.5", 0x37},  {"94.8", 0x2E},
    {"97.4", 0x17},  {"100.0", 0x2C}, {"103.5", 0x0E}, {"107.2", 0x0C}, {"110.9", 0x36},
    {"114.8", 0x34}, {"118.8", 0x16}, {"123.0", 0x14}, {"127.3", 0x26}, {"131.8", 0x24},
    {"136.5", 0x06}, {"141.3", 0x04}, {"146.2", 0x3A}, {"151.4", 0x38}, {"156.7", 0x1A},
    {"162.2", 0x18}, {"167.9", 0x2A}, {"173.8", 0x28}, {"179.9", 0x0A}, {"186.2", 0x08},
    {"192.8", 0x32}, {"203.5", 0x30}, {"210.7", 0x12}, {"218.1", 0x10}, {"225.7", 0x22},
    {"233.6", 0x20}, {"241.8", 0x02}, {"250.3", 0x00},
}};

}  // namespace vexar

#pragma once

#include <string>

namespace vexar {

// A frequency of the plan in MHz, at least to 100 Hz and as many more
// decimals as the 32-bit value needs to read back as itself: "147.3000",
// "46.52125".
std::string megahertzText(float megahertz);

// The step of the plan, held in MHz, told in kHz to four decimals or as many
// more as its value needs: ".0125" is "12.5000".
std::string stepKilohertzText(float stepMegahertz);

// A tone of the plan as the standard tones are named ("88.5"), or "none" for
// no tone.
std::string toneText(double tone);

}  // namespace vexar

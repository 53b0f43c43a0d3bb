#pragma once

#include "platform/console.h"
#include "platform/file_system.h"
#include "screen/console_screen.h"

namespace vexar {

// The whole run: turns the channel plan "Vexar.Chn" of the working directory
// into the images "VexarRx.Bin", "VexarTx.Bin" and "VexarPL.Bin", showing its
// progress on the screen, and waits for a key at the end. The first failure
// ends the run with its report on the screen; what was written before it
// stays. Returns the exit status: 0, or the number of the error.
int runConversion(platform::FileSystem& files, platform::Keyboard& keyboard,
                  ConsoleScreen& screen);

}  // namespace vexar

#pragma once

#include "platform/console.h"
#include "platform/file_system.h"
#include "screen/console_screen.h"

namespace vexar {

// How a run ends and what it leaves.
struct RunSettings {
  // Wait for a key after the completion message; without it, standard input
  // is never read.
  bool waitForKey = true;
  // The images change only if the run gets through its last append.
  bool atomic = false;
  // Each image is cut after what the run wrote, whatever older images held.
  bool fresh = false;
};

// The whole run: turns the channel plan "Vexar.Chn" of the working directory
// into the images "VexarRx.Bin", "VexarTx.Bin" and "VexarPL.Bin", showing its
// progress on the screen, and waits for a key at the end. The first failure
// ends the run with its report on the screen; what was written before it
// stays. Returns the exit status: 0, or the number of the error.
int runConversion(platform::FileSystem& files, platform::Keyboard& keyboard,
                  ConsoleScreen& screen, const RunSettings& settings = {});

}  // namespace vexar

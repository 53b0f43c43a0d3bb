#include "fuzz/memory_run.h"

#include "fuzz/fuzz_support.h"
#include "run/run_test_support.h"
#include "screen/console_screen.h"
#include "screen/recording_console.h"

namespace vexar {

MemoryRun runInMemory(MemoryFileSystem& files, const RunSettings& run,
                      const ScreenSettings& screen, bool terminal) {
  RecordingConsole console(terminal, 80, 25);
  ScriptedKeyboard keyboard;
  MemoryRun result;
  {
    ConsoleOutput output(console, screen);
    ConsoleScreen shownScreen(output.screenWidth(), &output);
    result.status = runConversion(files, keyboard, shownScreen, run);
    output.finish();
  }
  // Read after the inner scope, so bytes written while the screen closes count too.
  result.shown = console.shown();
  return result;
}

PlanRun runOfPlan(const std::string& plan) {
  MemoryFileSystem files;
  files.put(std::string(kPlanName), plan);
  PlanRun outcome;
  outcome.status = runInMemory(files).status;
  for (const std::string& image : kImageNames) {
    outcome.images +=
        image + ": " + (files.exists(image) ? hexOf(files.bytesOf(image)) : "none") + "\n";
  }
  return outcome;
}

}  // namespace vexar

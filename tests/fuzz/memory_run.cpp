/*
 * Joins the conversion to a recording console and a scripted keyboard, then returns its status
 * with the recorded bytes.
 */
#include "fuzz/memory_run.h"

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

}  // namespace vexar

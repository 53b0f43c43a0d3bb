/*
 * Calls the conversion on files in memory with a scripted keyboard and checks what a caller can
 * observe: exit status, screen rows, key waits, closing order and images. Failures are raised
 * either from inside the key wait, when the images are already written, or by leaving out the
 * plan.
 */
#include "run/run_conversion.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "errors/run_error.h"
#include "platform/memory_file_system.h"
#include "run/run_test_support.h"
#include "screen/console_screen.h"

namespace vexar {
namespace {

// The plan is opened after the images, so it is closed first.
const std::vector<std::string> kLastOpenedFirst{"Vexar.Chn", "VexarPL.Bin", "VexarTx.Bin",
                                                "VexarRx.Bin"};

TEST(RunConversion, OneChannelGivesItsImagesAndStatusZero) {
  MemoryFileSystem files;
  putPlan(files);
  ScriptedKeyboard keyboard;
  ConsoleScreen screen(80);
  EXPECT_EQ(runConversion(files, keyboard, screen), 0);
  EXPECT_TRUE(holdsExampleImages(files));
  EXPECT_EQ(withoutTrailingBlanks(screen.row(4)), "Completed - Hit Any Key to Continue");
  EXPECT_EQ(keyboard.waits, 1);
  // For a terminal that does not show the screen.
  EXPECT_EQ(keyboard.lastPrompt, "Completed - Hit Any Key to Continue");
  EXPECT_EQ(files.closeOrder, kLastOpenedFirst);
}

// Whatever escapes the steps of a run, the run still reports it, closes its
// files and returns the error's number.
TEST(RunConversion, EveryFailureEndsWithReportAndClosedFiles) {
  struct Case {
    const char* name;
    std::function<void()> fail;
    std::string report;
    int status;
  };
  // A run-time error keeps its own number and place. Running out of memory becomes 7 at 501, and
  // the other things thrown here, even an int, become 51 at 502.
  const std::vector<Case> cases = {
      {"run-time error", [] { raiseRunError(error::kDiskFull, ErrorPlace::shortWrite); },
       "Error 61 at pgm-ctr: 129", 61},
      {"memory", [] { throw std::bad_alloc(); }, "Error 7 at pgm-ctr: 501", 7},
      {"anything else", [] { throw std::logic_error("unexpected"); }, "Error 51 at pgm-ctr: 502",
       51},
      {"not even an exception", [] { throw 42; }, "Error 51 at pgm-ctr: 502", 51},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files;
    putPlan(files);
    // The callback throws during the key wait, so the completion message is already in row 4 and
    // the report follows in row 6.
    ScriptedKeyboard keyboard(c.fail);
    ConsoleScreen screen(80);
    EXPECT_EQ(runConversion(files, keyboard, screen), c.status);
    EXPECT_EQ(withoutTrailingBlanks(screen.row(4)), "Completed - Hit Any Key to Continue");
    EXPECT_EQ(withoutTrailingBlanks(screen.row(5)), "");
    EXPECT_EQ(withoutTrailingBlanks(screen.row(6)), c.report);
    EXPECT_EQ(files.closeOrder, kLastOpenedFirst);
    EXPECT_EQ(files.file("VexarPL.Bin").bytes, (Bytes{0x2C, 0x1C})) << "written before the failure";
  }
}

// A report on a window that closes with the process waits for a key; on a
// lasting terminal, and whenever no wait is wanted, it does not.
TEST(RunConversion, ReportWaitsForAKeyOnlyOnAWindowThatClosesWithTheProcess) {
  const struct {
    bool windowCloses;
    bool waitForKey;
    int waits;
  } cases[] = {{true, true, 1}, {false, true, 0}, {true, false, 0}};
  for (const auto& c : cases) {
    // No plan is put here: the run fails before its completion message, so the one wait expected
    // in the first case is the report's.
    MemoryFileSystem files;
    ScriptedKeyboard keyboard([] {}, c.windowCloses);
    ConsoleScreen screen(80);
    RunSettings settings;
    settings.waitForKey = c.waitForKey;
    EXPECT_EQ(runConversion(files, keyboard, screen, settings), error::kFileNotFound);
    EXPECT_EQ(keyboard.waits, c.waits) << c.windowCloses << c.waitForKey;
  }
}

TEST(RunConversion, NoWaitLeavesTheKeyboardAlone) {
  MemoryFileSystem files;
  putPlan(files);
  ScriptedKeyboard keyboard;
  ConsoleScreen screen(80);
  RunSettings settings;
  // Without this setting the same run waits once, at the completion message.
  settings.waitForKey = false;
  EXPECT_EQ(runConversion(files, keyboard, screen, settings), 0);
  EXPECT_EQ(keyboard.waits, 0);
}

}  // namespace
}  // namespace vexar

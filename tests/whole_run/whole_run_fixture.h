#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_process.h"
#include "process_end.h"
#include "run_directory.h"

namespace vexar {

// The command that starts vexar: the words of VEXAR_RUNNER, if set, then
// VEXAR_EXE, or the vexar of this build.
std::vector<std::string> vexarCommand();

// Whether the executable is a Windows program (run under Wine).
bool vexarIsWindowsProgram();

// Whether the executable is the web build's vexar.js (run by Node.js).
bool vexarIsNodeScript();

// A file name of unusual bytes that the runner's file system can hold, and
// the name as vexar shows it escaped: control bytes and a backslash, with a
// byte that is no UTF-8 where names are bytes; Windows holds names as UTF-16
// and Node.js as Unicode text, so there a letter beyond ASCII stands in.
struct UnusualName {
  std::string name;
  std::string escaped;
};
UnusualName unusualFileName();

// Whether every byte of a JSON document before its last one is printable
// ASCII: nothing of a plan, a list or a name reaches it raw.
::testing::AssertionResult printableBeforeItsEnd(const std::string& document);

// A run as another user starts a copy of the executable in a folder that
// every user can enter, and a coverage build's counters of that run go to a
// folder that user can write.
ProcessResult runVexarIn(const RunDirectory& directory, const RunOptions& options = {});

// Each test runs vexar in a fresh directory of its own; a test of several
// cases gives each case a RunDirectory of its own.
class WholeRun : public ::testing::Test {
 protected:
  void writePlan(std::string_view text) const { directory.write("Vexar.Chn", text); }
  ProcessResult runVexar(const RunOptions& options = {}) const;

  RunDirectory directory;
};

}  // namespace vexar

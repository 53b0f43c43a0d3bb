#include "whole_run_fixture.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace vexar {

namespace {

std::string vexarExecutable() {
  const char* executable = std::getenv("VEXAR_EXE");
  return executable != nullptr && *executable != '\0' ? executable : VEXAR_DEFAULT_EXE;
}

// What a run as another user needs, made once per test program and removed
// at its end: a copy of the executable that every user can reach, as the
// build's own folder may lie in one that only its owner can enter (a clone in
// a folder of mode 700), and a folder that every user can write for the
// counters of a coverage build, which cannot update the build's own.
struct ForEveryone {
  ForEveryone() {
    ::chmod(folder.path().c_str(), 0755);
    const std::filesystem::path original = vexarExecutable();
    executable = folder.pathOf(original.filename().string());
    std::filesystem::copy_file(original, executable);
    ::chmod(executable.c_str(), 0755);
    folder.makeSubdirectory("coverage");
    coverageCounters = folder.pathOf("coverage");
    ::chmod(coverageCounters.c_str(), 0777);
  }

  RunDirectory folder;
  std::string executable;
  std::string coverageCounters;
};

const ForEveryone& forEveryone() {
  static const ForEveryone prepared;
  return prepared;
}

std::vector<std::string> runnerWords() {
  std::vector<std::string> words;
  if (const char* runner = std::getenv("VEXAR_RUNNER")) {
    std::istringstream text(runner);
    for (std::string word; text >> word;) words.push_back(word);
  }
  return words;
}

}  // namespace

std::vector<std::string> vexarCommand() {
  std::vector<std::string> command = runnerWords();
  command.push_back(vexarExecutable());
  return command;
}

bool vexarIsWindowsProgram() {
  const std::string executable = vexarExecutable();
  if (executable.size() < 4) return false;
  std::string suffix = executable.substr(executable.size() - 4);
  for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return suffix == ".exe";
}

bool vexarIsNodeScript() {
  const std::string executable = vexarExecutable();
  return executable.size() >= 3 && executable.compare(executable.size() - 3, 3, ".js") == 0;
}

UnusualName unusualFileName() {
  if (vexarIsWindowsProgram()) return {"d\xC3\xBCmp", "d\\xC3\\xBCmp"};
  if (vexarIsNodeScript()) return {"r\x1B[2J\x01\xC3\xBC\\", "r\\x1B[2J\\x01\\xC3\\xBC\\\\"};
  return {"r\x1B[2J\x01\xFF\\", "r\\x1B[2J\\x01\\xFF\\\\"};
}

::testing::AssertionResult printableBeforeItsEnd(const std::string& document) {
  for (std::size_t i = 0; i + 1 < document.size(); ++i) {
    const auto byte = static_cast<unsigned char>(document[i]);
    if (byte < 0x20 || byte >= 0x7F) {
      return ::testing::AssertionFailure() << "a raw byte " << int(byte) << " at " << i << " of\n"
                                           << document;
    }
  }
  return ::testing::AssertionSuccess();
}

ProcessResult runVexarIn(const RunDirectory& directory, const RunOptions& options) {
  std::vector<std::string> command = runnerWords();
  command.push_back(options.runAs ? forEveryone().executable : vexarExecutable());
  command.insert(command.end(), options.arguments.begin(), options.arguments.end());
  if (!options.runAs) return runProcess(command, directory.path(), options);
  RunOptions asAnotherUser = options;
  asAnotherUser.environment.emplace_back("GCOV_PREFIX", forEveryone().coverageCounters);
  return runProcess(command, directory.path(), asAnotherUser);
}

ProcessResult WholeRun::runVexar(const RunOptions& options) const {
  return runVexarIn(directory, options);
}

}  // namespace vexar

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

// A copy of the executable that every user can reach, made once per test
// program and removed at its end: the build's own folder may lie in one that
// only its owner can enter (a clone in a folder of mode 700).
const std::string& executableForEveryone() {
  static const RunDirectory folder;
  static const std::string copy = [] {
    ::chmod(folder.path().c_str(), 0755);
    const std::filesystem::path original = vexarExecutable();
    const std::string path = folder.pathOf(original.filename().string());
    std::filesystem::copy_file(original, path);
    ::chmod(path.c_str(), 0755);
    return path;
  }();
  return copy;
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

ProcessResult runVexarIn(const RunDirectory& directory, const RunOptions& options) {
  std::vector<std::string> command = runnerWords();
  command.push_back(options.runAs ? executableForEveryone() : vexarExecutable());
  command.insert(command.end(), options.arguments.begin(), options.arguments.end());
  return runProcess(command, directory.path(), options);
}

ProcessResult WholeRun::runVexar(const RunOptions& options) const {
  return runVexarIn(directory, options);
}

}  // namespace vexar

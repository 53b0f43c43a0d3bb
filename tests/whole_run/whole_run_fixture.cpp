#include "whole_run_fixture.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace vexar {

namespace {

std::string vexarExecutable() {
  const char* executable = std::getenv("VEXAR_EXE");
  return executable != nullptr && *executable != '\0' ? executable : VEXAR_DEFAULT_EXE;
}

}  // namespace

std::vector<std::string> vexarCommand() {
  std::vector<std::string> command;
  if (const char* runner = std::getenv("VEXAR_RUNNER")) {
    std::istringstream words(runner);
    for (std::string word; words >> word;) command.push_back(word);
  }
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
  std::vector<std::string> command = vexarCommand();
  command.insert(command.end(), options.arguments.begin(), options.arguments.end());
  return runProcess(command, directory.path(), options);
}

ProcessResult WholeRun::runVexar(const RunOptions& options) const {
  return runVexarIn(directory, options);
}

}  // namespace vexar

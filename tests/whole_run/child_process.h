#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "pseudo_terminal.h"

namespace vexar {

// What the started program finds on its standard input.
enum class InputKind {
  nullDevice,  // /dev/null
  closed,      // descriptor 0 not open
  pipe,        // a pipe holding RunOptions::pipedBytes
  descriptor,  // RunOptions::inputDescriptor, shared with the caller
};

// A user and group to run the program as, in place of the caller's.
struct RunAs {
  uid_t user;
  gid_t group;
};

// The user that file permissions bind, for the cases they must stop: they
// do not stop the superuser. None where the system has no user "nobody".
std::optional<RunAs> unprivilegedUser();

// Long enough for a slow emulator or sanitizer build, short enough that a hung
// program fails its test instead of stalling the whole suite.
inline constexpr std::chrono::milliseconds kDefaultTimeLimit{20000};

struct ProcessResult;

// The action is done as soon as the condition holds of what the program has
// written so far (asked every few milliseconds); it is handed the program's
// process id.
struct RunCue {
  std::function<bool(const ProcessResult&)> when;
  std::function<void(pid_t)> action;
};

struct RunOptions {
  // Words after the program's name.
  std::vector<std::string> arguments;
  // Environment variables set for the program (an empty value sets it
  // empty), and those removed.
  std::vector<std::pair<std::string, std::string>> environment;
  std::vector<std::string> unsetEnvironment;
  InputKind input = InputKind::nullDevice;
  std::string pipedBytes;
  // The writing end of the pipe stays open until the program has ended, so
  // that the program sees no end of its input.
  bool pipeStaysOpen = false;
  int inputDescriptor = -1;
  // O_NONBLOCK set on the input pipe, as another program can leave it.
  bool inputNonBlocking = false;
  // Descriptor 1 not open; the run's output is then not collected.
  bool outputClosed = false;
  // Descriptor 1 a pipe that nobody reads: every write to it fails.
  bool outputReaderGone = false;
  // Descriptor 1 this file (an absolute path, such as /dev/full), opened for
  // writing and cut; the run's output is then not collected, but with a
  // shared terminal what reaches the terminal is.
  std::optional<std::string> outputFile;
  // A pseudo-terminal of this size as standard output, in raw mode.
  std::optional<TerminalOutput> terminal;
  // Standard input and output both on this pseudo-terminal, which the caller
  // keeps and can type on while the program runs; it becomes the program's
  // controlling terminal, so that the interrupt character typed on it
  // signals the program. Takes the place of input and terminal.
  const PseudoTerminal* sharedTerminal = nullptr;
  // A program still running then is killed and reported as timed out.
  std::chrono::milliseconds timeLimit = kDefaultTimeLimit;
  std::optional<rlim_t> fileSizeLimit;
  std::optional<rlim_t> openFileLimit;
  // Seconds of processor time, as `ulimit -St` sets them: past them the
  // program gets SIGXCPU.
  std::optional<rlim_t> processorTimeLimit;
  std::optional<RunAs> runAs;
  // Something done once while the program runs, such as a signal to it or a
  // change of its files at a given point.
  std::optional<RunCue> cue;
};

struct ProcessResult {
  bool timedOut = false;  // killed after the time limit
  bool exited = false;    // ended by exit(), not by a signal
  int exitStatus = -1;
  int signal = 0;
  std::string output;  // standard output
  std::string errors;  // standard error
};

// Starts argv[0] (searched in PATH) in the directory, collects its standard
// output and standard error, and waits for its end. A program still running
// after the time limit is killed with its process group.
ProcessResult runProcess(const std::vector<std::string>& argv, const std::string& directory,
                         const RunOptions& options);

// How the process ended, and what it wrote, for a failure message.
std::string describe(const ProcessResult& result);

}  // namespace vexar

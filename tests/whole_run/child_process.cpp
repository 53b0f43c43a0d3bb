#include "child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace vexar {
namespace {

using Clock = std::chrono::steady_clock;

// An end of -1 is not open; closeIfOpen and poll both pass over it.
struct Pipe {
  int readEnd = -1;
  int writeEnd = -1;
};

Pipe makePipe() {
  int ends[2];
  // Close-on-exec keeps these descriptors out of the program. The copies that dup2 makes on the
  // standard descriptors don't inherit the flag, so those stay open.
  if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  return {ends[0], ends[1]};
}

void closeIfOpen(int& descriptor) {
  if (descriptor >= 0) ::close(descriptor);
  // Makes a second call harmless: runProcess may close the input pipe's write end early and does
  // so again at the end.
  descriptor = -1;
}

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void failInChild(const char* what) {
  // Fetched before the first write, which could change errno.
  const char* reason = std::strerror(errno);
  [[maybe_unused]] ssize_t ignored = ::write(STDERR_FILENO, what, std::strlen(what));
  ignored = ::write(STDERR_FILENO, ": ", 2);
  ignored = ::write(STDERR_FILENO, reason, std::strlen(reason));
  ignored = ::write(STDERR_FILENO, "\n", 1);
  ::_exit(127);
}

[[noreturn]] void startInChild(char* const* argv, char* const* environment, const char* directory,
                               int input, int output, int errors, const RunOptions& options) {
  // A session of its own can take the shared terminal as its controlling
  // terminal; it is a process group of its own too.
  if (options.sharedTerminal) {
    if (::setsid() < 0) failInChild("setsid");
  } else {
    ::setpgid(0, 0);
  }
  if (::dup2(output, STDOUT_FILENO) < 0 || ::dup2(errors, STDERR_FILENO) < 0) ::_exit(127);
  if (options.input == InputKind::closed && !options.sharedTerminal) {
    ::close(STDIN_FILENO);
  } else if (::dup2(input, STDIN_FILENO) < 0) {
    failInChild("dup2 of standard input");
  }
  if (options.sharedTerminal && ::ioctl(STDIN_FILENO, TIOCSCTTY, 0) != 0) failInChild("TIOCSCTTY");
  if (options.outputClosed) ::close(STDOUT_FILENO);
  if (options.outputFile) {
    const int file = ::open(options.outputFile->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0 || ::dup2(file, STDOUT_FILENO) < 0) failInChild("opening the output file");
  }
  // Only the standard descriptors reach the program, whatever this process
  // inherited itself, so that a descriptor limit means the same in every run.
  ::close_range(3, ~0U, 0);
  if (::chdir(directory) != 0) failInChild("chdir");
  for (const auto& [resource, value] :
       {std::pair{RLIMIT_FSIZE, options.fileSizeLimit}, std::pair{RLIMIT_NOFILE, options.openFileLimit}}) {
    if (!value) continue;
    const rlimit limit{*value, *value};
    if (::setrlimit(resource, &limit) != 0) failInChild("setrlimit");
  }
  // Only the soft limit: at a hard limit the kernel sends SIGKILL instead.
  if (options.processorTimeLimit) {
    rlimit limit{};
    ::getrlimit(RLIMIT_CPU, &limit);
    limit.rlim_cur = *options.processorTimeLimit;
    if (::setrlimit(RLIMIT_CPU, &limit) != 0) failInChild("setrlimit");
  }
  // vexar starts with the signals' usual dispositions and none blocked, as a
  // shell starts a program in the foreground: a test run in the background
  // of a shell without job control would hand it SIGINT and SIGQUIT ignored.
  struct sigaction usual {};
  usual.sa_handler = SIG_DFL;
  sigemptyset(&usual.sa_mask);
  for (const int signalNumber : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
    ::sigaction(signalNumber, &usual, nullptr);
  }
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  // A signal that dumps core leaves no core file in the run's directory.
  const rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  if (options.runAs) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(options.runAs->group) != 0 ||
        ::setuid(options.runAs->user) != 0) {
      failInChild("changing the user");
    }
  }
  ::execvpe(argv[0], argv, environment);
  failInChild(argv[0]);
}

// This process's environment with the run's changes, as NAME=value texts.
std::vector<std::string> environmentFor(const RunOptions& options) {
  std::vector<std::string> variables;
  const auto changed = [&options](std::string_view variable) {
    // Compares whole names: "TERM=xterm" gives "TERM", so a setting for "TERM" leaves "TERMINFO=x"
    // alone.
    const std::string_view name = variable.substr(0, variable.find('='));
    for (const auto& setting : options.environment) {
      if (setting.first == name) return true;
    }
    for (const std::string& removed : options.unsetEnvironment) {
      if (removed == name) return true;
    }
    return false;
  };
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (!changed(*variable)) variables.emplace_back(*variable);
  }
  // Added last, so a name that is both set and unset ends up set.
  for (const auto& [name, value] : options.environment) variables.push_back(name + "=" + value);
  return variables;
}

// Returns the descriptor for the child's standard input, which the caller must close, or -1 for
// none. Only the pipe case sets pipeWriteEnd.
int openInput(const RunOptions& options, int& pipeWriteEnd) {
  if (options.sharedTerminal) return options.sharedTerminal->openDevice();
  switch (options.input) {
    case InputKind::nullDevice:
      return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    case InputKind::closed:
      return -1;
    case InputKind::descriptor:
      // A duplicate, because runProcess closes what it gets and the caller's own descriptor must
      // stay open.
      return ::dup(options.inputDescriptor);
    case InputKind::pipe: {
      const Pipe input = makePipe();
      // A few bytes fit into the pipe's buffer before anyone reads them.
      if (::write(input.writeEnd, options.pipedBytes.data(), options.pipedBytes.size()) !=
          static_cast<ssize_t>(options.pipedBytes.size())) {
        throw std::runtime_error("writing the input pipe failed");
      }
      pipeWriteEnd = input.writeEnd;
      // The flag belongs to the open pipe end and not to the descriptor number, so it still holds
      // for the child's copy on standard input.
      if (options.inputNonBlocking && ::fcntl(input.readEnd, F_SETFL, O_NONBLOCK) != 0) {
        throw std::runtime_error("making the input non-blocking failed");
      }
      return input.readEnd;
    }
  }
  return -1;
}

// Reads both pipes until they are closed and the process has ended. A
// process that leaves a helper behind holding the pipes (an emulator's
// server) is done when it has ended and nothing more is ready to read.
bool collectUntilEnd(pid_t child, int output, int errors, ProcessResult& result, int& status,
                     Clock::time_point deadline, std::optional<RunCue> cue) {
  pollfd watched[2] = {{output, POLLIN, 0}, {errors, POLLIN, 0}};
  std::string* sinks[2] = {&result.output, &result.errors};
  bool ended = false;
  for (;;) {
    // Once the child has been reaped, waitpid must not be called for it again: it would fail and
    // throw.
    if (!ended) {
      const pid_t waited = ::waitpid(child, &status, WNOHANG);
      if (waited < 0 && errno != EINTR) throw std::runtime_error("waitpid failed");
      ended = waited == child;
    }
    if (ended && watched[0].fd < 0 && watched[1].fd < 0) return true;
    // Returns with the child still running; the caller has to kill and reap it.
    if (!ended && Clock::now() >= deadline) return false;
    // Looked at on every round, thus at least about every 10 ms while the process runs, and reset
    // after use so that the action happens once.
    if (!ended && cue && cue->when(result)) {
      cue->action(child);
      cue.reset();
    }
    // After the end there is nothing to wait for: a timeout of 0 only picks up what is still in
    // the pipes.
    const int ready = ::poll(watched, 2, ended ? 0 : 10);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) throw std::runtime_error("poll failed");
    if (ready == 0 && ended) return true;
    for (int i = 0; i < 2; ++i) {
      if (watched[i].fd < 0 || watched[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t got = ::read(watched[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        // Poll ignores a negative descriptor. Errors count as the end too, since on Linux reading
        // a terminal's controller fails with EIO once its device side is closed. The real
        // descriptor is closed by runProcess.
        watched[i].fd = -1;
      }
    }
  }
}

}  // namespace

ProcessResult runProcess(const std::vector<std::string>& argv, const std::string& directory,
                         const RunOptions& options) {
  // These lists point into the strings of argv and variables, which must live until the fork.
  // Building them here spares the child memory allocation, which is not allowed between fork and
  // exec in a process with threads.
  std::vector<char*> arguments;
  for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  const std::vector<std::string> variables = environmentFor(options);
  std::vector<char*> environment;
  for (const std::string& variable : variables) environment.push_back(const_cast<char*>(variable.c_str()));
  environment.push_back(nullptr);

  std::optional<PseudoTerminal> ownTerminal;
  const PseudoTerminal* terminal = options.sharedTerminal;
  if (!terminal && options.terminal) {
    terminal = &ownTerminal.emplace(*options.terminal, PseudoTerminal::Mode::raw);
  }
  int pipeWriteEnd = -1;
  int input = openInput(options, pipeWriteEnd);
  // With a terminal, the program writes to the device and the parent reads from the controller.
  // Standard error has its own pipe in either case, so the two texts stay apart.
  Pipe output = terminal ? Pipe{terminal->openController(), terminal->openDevice()} : makePipe();
  Pipe errors = makePipe();
  // With no reader left, the program's writes to standard output fail with EPIPE or raise SIGPIPE.
  if (options.outputReaderGone) closeIfOpen(output.readEnd);

  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    startInChild(arguments.data(), environment.data(), directory.c_str(), input, output.writeEnd, errors.writeEnd,
                 options);
  }
  // Also here, so that the group exists before a kill can be needed; a
  // child that starts a session must do it alone.
  if (!options.sharedTerminal) ::setpgid(child, child);
  closeIfOpen(input);
  // While the parent held its own copies of the write ends, the pipes would never report their
  // end.
  closeIfOpen(output.writeEnd);
  closeIfOpen(errors.writeEnd);
  // Closing it gives the program an end of input after the piped bytes; left open, a further read
  // waits.
  if (!options.pipeStaysOpen) closeIfOpen(pipeWriteEnd);

  ProcessResult result;
  const Clock::time_point deadline = Clock::now() + options.timeLimit;
  int status = 0;
  if (!collectUntilEnd(child, output.readEnd, errors.readEnd, result, status, deadline,
                       options.cue)) {
    result.timedOut = true;
    ::kill(-child, SIGKILL);
    ::waitpid(child, &status, 0);
  }
  closeIfOpen(pipeWriteEnd);
  closeIfOpen(output.readEnd);
  closeIfOpen(errors.readEnd);

  // A child may exit just between the deadline and the kill; it still counts as timed out, not as
  // exited.
  result.exited = !result.timedOut && WIFEXITED(status);
  if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

std::string describe(const ProcessResult& result) {
  std::string text;
  if (result.timedOut) {
    text = "did not end within its time limit and was killed";
  } else if (result.exited) {
    text = "ended with exit status " + std::to_string(result.exitStatus);
  } else {
    text = "was ended by signal " + std::to_string(result.signal) + " (" +
           strsignal(result.signal) + ")";
  }
  text += "\n--- standard output ---\n" + result.output;
  text += "\n--- standard error ---\n" + result.errors;
  return text;
}

std::optional<RunAs> unprivilegedUser() {
  const passwd* user = ::getpwnam("nobody");
  if (user == nullptr) return std::nullopt;
  // Copies the two numbers out, because getpwnam returns storage that a later call may overwrite.
  return RunAs{user->pw_uid, user->pw_gid};
}

}  // namespace vexar

/*
 * Runs one command line in a forked child and gathers what it left behind. The parent first does
 * the work that needs memory, building the words, the argument array and the temporary files, and
 * only then forks. The child sends its streams and a short note into those files. The parent waits
 * for it to end and reads them back through its own copies of the descriptors.
 */
#include "run_in_child.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "cli/command_line.h"
#include "failing_allocations.h"

namespace vexar {
namespace {

constexpr int kDescriptorsWatched = 256;
// A hung run ends by SIGALRM, which the test reports as a signal.
constexpr unsigned kSecondsAllowed = 20;

// A file of the temporary folder, already removed: it lives as long as its
// descriptor.
int temporaryFile() {
  std::FILE* file = std::tmpfile();
  if (file == nullptr) throw std::runtime_error("no temporary file");
  // Closing the stream closes its own descriptor, so the duplicate taken beforehand is what keeps
  // the removed file alive.
  const int descriptor = ::dup(::fileno(file));
  std::fclose(file);
  if (descriptor < 0) throw std::runtime_error("dup of a temporary file failed");
  return descriptor;
}

// Rewinds first, because parent and child share one file offset and the child's writes left it at
// the end. It also closes the descriptor, so each can be read only once.
std::string contentOf(int descriptor) {
  std::string content;
  char buffer[4096];
  ::lseek(descriptor, 0, SEEK_SET);
  for (ssize_t got; (got = ::read(descriptor, buffer, sizeof buffer)) > 0;) {
    content.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(descriptor);
  return content;
}

bool isOpen(int descriptor) { return ::fcntl(descriptor, F_GETFD) != -1; }

// Only calls that need no allocation of this process from here on: the
// result goes to its file as "<allocations> <descriptors left open>...".
[[noreturn]] void carryOutInChild(const char* directory, int input, int output, int errors,
                                  int note, std::vector<char*>& argv, std::uint64_t failFrom) {
  ::alarm(kSecondsAllowed);
  if (::chdir(directory) != 0 || ::dup2(input, STDIN_FILENO) < 0 ||
      ::dup2(output, STDOUT_FILENO) < 0 || ::dup2(errors, STDERR_FILENO) < 0) {
    ::_exit(127);
  }
  // Descriptors inherited from the parent, the temporary files included, are marked here so that
  // they are not reported as left open.
  bool openBefore[kDescriptorsWatched];
  for (int descriptor = 0; descriptor < kDescriptorsWatched; ++descriptor) {
    openBefore[descriptor] = isOpen(descriptor);
  }
  startCountingAllocations(failFrom);
  const int status = cli::runCommandLine(static_cast<int>(argv.size()) - 1, argv.data());
  const std::uint64_t allocations = stopCountingAllocations();

  // Room for the longest note: 20 digits of the count and 914 characters if all 256 descriptors
  // were listed.
  char text[1024];
  int length = std::snprintf(text, sizeof text, "%llu",
                             static_cast<unsigned long long>(allocations));
  for (int descriptor = 0; descriptor < kDescriptorsWatched; ++descriptor) {
    if (openBefore[descriptor] || !isOpen(descriptor)) continue;
    length += std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), " %d",
                            descriptor);
  }
  [[maybe_unused]] const ssize_t ignored = ::write(note, text, static_cast<std::size_t>(length));
  ::_exit(status);
}

}  // namespace

ChildRun runCommandLineInChild(const RunDirectory& directory,
                               const std::vector<std::string>& arguments,
                               std::uint64_t failFrom) {
  std::vector<std::string> words{"vexar"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int output = temporaryFile();
  const int errors = temporaryFile();
  const int note = temporaryFile();
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    carryOutInChild(directory.path().c_str(), input, output, errors, note, argv, failFrom);
  }
  ::close(input);
  int status = 0;
  // A wait that a signal interrupts is started again.
  while (::waitpid(child, &status, 0) < 0) {
  }

  ChildRun run;
  run.result.exited = WIFEXITED(status);
  run.result.exitStatus = run.result.exited ? WEXITSTATUS(status) : -1;
  run.result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  run.result.output = contentOf(output);
  run.result.errors = contentOf(errors);
  const std::string noted = contentOf(note);
  // In a note of "12 3 5" the space is at index 2: the number ends there as 12, and "3 5" becomes
  // leftOpen. An empty note means the child ended before writing it.
  const std::size_t end = noted.find(' ');
  run.allocations = noted.empty() ? 0 : std::strtoull(noted.c_str(), nullptr, 10);
  if (end != std::string::npos) run.leftOpen = noted.substr(end + 1);
  return run;
}

}  // namespace vexar

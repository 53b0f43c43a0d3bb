#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/file_system.h"

namespace vexar::platform {

// The operating system's files, screen and keyboard, for this process.
struct System {
  std::unique_ptr<FileSystem> files;
  std::unique_ptr<Console> console;
  std::unique_ptr<Keyboard> keyboard;
};

// Made once, by main, after the command line has been read. The files of
// the names given (the run's own) are found in any letter case, as on
// Windows every name is.
System openSystem(std::vector<std::string> anyCaseNames);

// The words of the command line after the program's name. On Windows they
// come from the UTF-16 command line, as UTF-8 (argc and argv are not used),
// and "/?" asks for help as "--help" does and is handed on as that.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// Messages of the command line, bytes as they are ("\n" stays one byte on
// every platform); a stream that is closed or broken loses them. The screen
// goes through writeStandardOutput too.
void writeStandardOutput(std::string_view bytes);
void writeStandardError(std::string_view bytes);

// Where a command writes: its standard output and its standard error, each
// given the bytes in order; the process's own unless a caller collects them.
struct StandardStreams {
  std::function<void(std::string_view)> output = writeStandardOutput;
  std::function<void(std::string_view)> errors = writeStandardError;
};

// Streams that collect what a command writes, each into its string.
inline StandardStreams collectingStreams(std::string& output, std::string& errors) {
  return {[&output](std::string_view bytes) { output += bytes; },
          [&errors](std::string_view bytes) { errors += bytes; }};
}

// Why bytes for standard output were lost, such as "No space left on
// device": the reason of the first write that failed; empty while every
// write went through. A reader that went away (a closed pipe) is no such
// failure, as nobody wants the bytes any more.
std::string_view standardOutputFailure();

// Makes the folder the working directory. Returns nothing when it did, else
// why not: "missing", "not a directory", "permission denied", or the
// system's own words for a rarer failure.
std::optional<std::string> enterDirectory(const std::string& path);

// Makes the folder, and the folders on its way that are missing; 0 when it
// is a folder then, else the run-time error number of the failure.
int makeFolders(const std::string& path);

}  // namespace vexar::platform

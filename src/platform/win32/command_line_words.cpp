#include "platform/win32/command_line_words.h"

#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <new>

#include "platform/win32/wide_text.h"

namespace vexar::platform {
namespace {

struct LocalFreeing {
  void operator()(LPWSTR* words) const { ::LocalFree(words); }
};

}  // namespace

std::vector<std::string> commandLineWords(const wchar_t* commandLine) {
  int count = 0;
  const std::unique_ptr<LPWSTR[], LocalFreeing> words(::CommandLineToArgvW(commandLine, &count));
  // The call fails only when it cannot have the memory for the words.
  if (!words) throw std::bad_alloc();
  std::vector<std::string> result;
  for (int i = 1; i < count; ++i) result.push_back(narrowText(words[i]));
  return result;
}

}  // namespace vexar::platform

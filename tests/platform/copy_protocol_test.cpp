#include "platform/copy_protocol.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "errors/run_error.h"

namespace vexar {
namespace {

using platform::CopyCalls;
using platform::FileAccess;
using platform::IoResult;
using platform::OpenResult;

// Accepts every call and does nothing, since these tests look only at whether a file was handed
// over.
class NoFile : public platform::OpenFile {
 public:
  IoResult read(unsigned char*, std::size_t) override { return {}; }
  IoResult writeAt(std::uint64_t, const unsigned char*, std::size_t) override { return {}; }
  int setEnd(std::uint64_t) override { return 0; }
  int flushToDisk() override { return 0; }
  int close() override { return 0; }
};

// A port that notes each call in order and fails the calls it is told to:
// by the run-time error number, or with -1 by running out of memory.
class RecordedCalls : public CopyCalls {
 public:
  std::vector<std::string> calls;
  std::map<std::string, int> failures;  // "copy", "note", "rename VexarTx.Bin.vexar-new", ...
  // Handed on only with a failed creation; a successful one leaves it out.
  bool nameTaken = false;

  void holdEnding() override { calls.push_back("hold"); }
  void releaseEnding() override { calls.push_back("release"); }
  int noteLiveCopy(std::string_view name) override { return call("note", name); }
  void forgetLiveCopy(std::string_view name) override { call("forget", name); }
  OpenResult createNew(std::string_view name) override {
    if (const int failure = call("create", name)) return {nullptr, failure, nameTaken};
    return {std::make_unique<NoFile>(), 0};
  }
  int copyContent(std::string_view original, platform::CopyStart, platform::OpenFile&) override {
    return call("copy", original);
  }
  OpenResult reopen(std::string_view name, FileAccess) override {
    if (const int failure = call("reopen", name)) return {nullptr, failure};
    return {std::make_unique<NoFile>(), 0};
  }
  std::string renameTarget(std::string_view image) override {
    call("target", image);
    return std::string(image);
  }
  int renameOver(const std::string& copy, const std::string& target) override {
    return call("rename", copy + " " + target);
  }
  int removeFile(std::string_view name) override { return call("remove", name); }

 private:
  // Notes the call before looking for a failure, so that a failing call is in the list as well.
  int call(const std::string& what, std::string_view name) {
    const std::string text = what + " " + std::string(name);
    calls.push_back(text);
    // The bare verb is tried first and fails every call of that kind; the full text, such as
    // "rename VexarTx.Bin.vexar-new VexarTx.Bin", fails just that one.
    for (const std::string& key : {what, text}) {
      const auto failure = failures.find(key);
      if (failure == failures.end()) continue;
      if (failure->second < 0) throw std::bad_alloc();
      return failure->second;
    }
    return 0;
  }
};

constexpr const char* kCopy = "VexarRx.Bin.vexar-new";

// Whatever fails after the creation, the copy is removed and forgotten
// while the ending waits, and the failure is handed on.
TEST(CopyProtocol, CreationNotesTheCopyWhileTheEndingWaitsAndUndoesEveryLaterFailure) {
  struct Case {
    const char* name;
    std::map<std::string, int> failures;
    FileAccess access;
    int error;
    std::vector<std::string> calls;
  };
  const std::vector<std::string> made = {"hold", "create VexarRx.Bin.vexar-new",
                                         "note VexarRx.Bin.vexar-new", "release",
                                         "copy VexarRx.Bin"};
  const std::vector<std::string> undone = {"hold", "remove VexarRx.Bin.vexar-new",
                                           "forget VexarRx.Bin.vexar-new", "release"};
  const auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Case cases[] = {
      {"made", {}, FileAccess::readWrite, 0, made},
      {"made and reopened", {}, FileAccess::readOnly, 0,
       join(made, {"reopen VexarRx.Bin.vexar-new"})},
      {"creation refused", {{"create", error::kAccessDenied}}, FileAccess::readWrite,
       error::kAccessDenied, {"hold", "create VexarRx.Bin.vexar-new", "release"}},
      {"no room for the note", {{"note", error::kTooManyFiles}}, FileAccess::readWrite,
       error::kTooManyFiles,
       {"hold", "create VexarRx.Bin.vexar-new", "note VexarRx.Bin.vexar-new",
        "remove VexarRx.Bin.vexar-new", "release"}},
      {"copying fails", {{"copy", error::kMediaError}}, FileAccess::readWrite, error::kMediaError,
       join(made, undone)},
      {"reopening fails", {{"reopen", error::kAccessDenied}}, FileAccess::writeOnly,
       error::kAccessDenied, join(join(made, {"reopen VexarRx.Bin.vexar-new"}), undone)},
  };
  for (const Case& c : cases) {
    RecordedCalls calls;
    calls.failures = c.failures;
    const OpenResult created =
        platform::createCopyThrough(calls, kCopy, std::string_view("VexarRx.Bin"),
                                    platform::CopyStart::originalBytes, c.access);
    EXPECT_EQ(created.error, c.error) << c.name;
    EXPECT_EQ(created.file != nullptr, c.error == 0) << c.name;
    EXPECT_EQ(calls.calls, c.calls) << c.name;
  }
}

TEST(CopyProtocol, CreationWithoutAnOriginalCopiesNothing) {
  RecordedCalls calls;
  const OpenResult created = platform::createCopyThrough(
      calls, kCopy, std::nullopt, platform::CopyStart::originalBytes, FileAccess::readWrite);
  EXPECT_EQ(created.error, 0);
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"hold", "create VexarRx.Bin.vexar-new",
                                                   "note VexarRx.Bin.vexar-new", "release"}));
}

TEST(CopyProtocol, ATakenNameIsToldSoThatTheNextNameIsTried) {
  RecordedCalls calls;
  calls.failures = {{"create", error::kAccessDenied}};
  calls.nameTaken = true;
  EXPECT_TRUE(platform::createCopyThrough(calls, kCopy, std::nullopt,
                                          platform::CopyStart::originalBytes, FileAccess::readWrite)
                  .nameTaken);
}

TEST(CopyProtocol, MemoryThatRunsOutWhileCopyingLeavesNoCopy) {
  RecordedCalls calls;
  calls.failures = {{"copy", -1}};
  EXPECT_THROW(
      platform::createCopyThrough(calls, kCopy, std::string_view("VexarRx.Bin"),
                                  platform::CopyStart::originalBytes, FileAccess::readWrite),
      std::bad_alloc);
  ASSERT_GE(calls.calls.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(calls.calls.end() - 4, calls.calls.end()),
            (std::vector<std::string>{"hold", "remove VexarRx.Bin.vexar-new",
                                      "forget VexarRx.Bin.vexar-new", "release"}));
}

const std::vector<platform::CopyReplacement> kReplacements = {
    {"VexarRx.Bin.vexar-new", "VexarRx.Bin"},
    {"VexarTx.Bin.vexar-new", "VexarTx.Bin"},
    {"VexarPL.Bin.vexar-new", "VexarPL.Bin"},
};

// Every name is made before the ending is held and the first rename is
// tried; a failed rename stops the others, and only the copies renamed are
// forgotten.
TEST(CopyProtocol, RenamesComeAfterEveryNameAndStopAtTheFirstFailure) {
  // The first rename succeeds and is counted, the second fails, and the third is never tried:
  // hence a count of 1 beside the error. The second copy stays noted, as its file still exists
  // under the copy's name.
  RecordedCalls calls;
  calls.failures = {{"rename VexarTx.Bin.vexar-new VexarTx.Bin", error::kWriteProtected}};
  const IoResult replaced = platform::replaceWithCopiesThrough(calls, kReplacements);
  EXPECT_EQ(replaced.count, 1u);
  EXPECT_EQ(replaced.error, error::kWriteProtected);
  EXPECT_EQ(calls.calls,
            (std::vector<std::string>{"target VexarRx.Bin", "target VexarTx.Bin",
                                      "target VexarPL.Bin", "hold",
                                      "rename VexarRx.Bin.vexar-new VexarRx.Bin",
                                      "forget VexarRx.Bin.vexar-new",
                                      "rename VexarTx.Bin.vexar-new VexarTx.Bin", "release"}));
}

// The names are made before the hold, so an exception at the third leaves no rename done and
// nothing to release.
TEST(CopyProtocol, MemoryThatRunsOutWhileTheNamesAreMadeReplacesNoImage) {
  RecordedCalls calls;
  calls.failures = {{"target VexarPL.Bin", -1}};
  EXPECT_THROW(platform::replaceWithCopiesThrough(calls, kReplacements), std::bad_alloc);
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"target VexarRx.Bin", "target VexarTx.Bin",
                                                   "target VexarPL.Bin"}));
}

// The result of the removal is returned unchanged, and a failure neither skips the forget nor
// leaves the ending held.
TEST(CopyProtocol, RemovalForgetsTheCopyWhileTheEndingWaitsAlsoWhenItFails) {
  for (const int failure : {0, error::kAccessDenied}) {
    RecordedCalls calls;
    if (failure != 0) calls.failures = {{"remove", failure}};
    EXPECT_EQ(platform::removeCopyThrough(calls, kCopy), failure);
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"hold", "remove VexarRx.Bin.vexar-new",
                                                     "forget VexarRx.Bin.vexar-new", "release"}));
  }
}

}  // namespace
}  // namespace vexar

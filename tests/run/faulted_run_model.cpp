/*
 * Works out how a conversion should end when a fault meets it, without running the conversion. The
 * logged operations of a fault-free run are replayed on a copy of the file contents, and a failure
 * that the run cannot get round is thrown as a Stop. The report, the closing and the removal of
 * copies then follow from where the replay stood. The steps share one count of operations asked,
 * so their order decides what the fault hits.
 */
#include "run/faulted_run_model.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "errors/run_error.h"
#include "platform/file_system.h"
#include "run/run_steps.h"
#include "screen/console_screen.h"

namespace vexar {
namespace {

using Operation = MemoryFileSystem::Operation;
using Condition = MemoryFileSystem::Condition;
using LoggedOperation = MemoryFileSystem::LoggedOperation;
using platform::FileAccess;

// What stops the replay: the failure that the run reports.
struct Stop {
  int number;
  ErrorPlace place;
};

// A copy stands under name until its rename puts it in place of image. The replaced mark then
// keeps the clean-up from asking for its removal and moves the image to the other list in the
// report.
struct Copy {
  std::string name;
  std::string image;
  bool replaced = false;
};

// Good for one call of end(), which uses up the count and changes the contents.
class FaultedRun {
 public:
  FaultedRun(const FaultFreeRun& run, const FileContents& before,
             const MemoryFileSystem::Fault& fault, bool atomic)
      : run_(run), files_(before), fault_(fault), atomic_(atomic) {}

  RunEnd end() {
    // Declared outside the try block, since the index of the operation that stopped the replay
    // picks the cursor's row for the report.
    std::size_t at = 0;
    std::optional<Stop> stop;
    try {
      for (; at < run_.operations.size(); ++at) replay(run_.operations[at], at);
    } catch (const Stop& raised) {
      stop = raised;
    }
    RunEnd end{0, run_.end.rows, {}, {}};
    if (stop) {
      end.status = stop->number;
      end.rows = rowsWithReport(*stop, run_.cursorRows[at]);
      closeAfterError();
    }
    end.closeOrder = closeOrder_;
    end.files = snapshotOf(files_);
    return end;
  }

 private:
  // The next operation that the run asks: the condition it meets, if any.
  std::optional<Condition> ask() {
    // Operations asked only because of the fault take a number too. With a fault on two operations
    // from n, an opening is refused as n and n + 1, and its third attempt, n + 2, succeeds.
    const std::size_t number = asked_++;
    if (!fault_.covers(number)) return std::nullopt;
    return fault_.condition;
  }

  // Asks an operation that is refused only by a fault; its error, else 0.
  int askFor(Operation kind) {
    const std::optional<Condition> condition = ask();
    return condition ? MemoryFileSystem::errorOf(*condition, kind) : 0;
  }

  // Asks an opening of an existing file: not found where there is none.
  int askOpening(const std::string& name) {
    const int failure = askFor(Operation::open);
    if (failure != 0) return failure;
    return files_.count(name) != 0 ? 0 : error::kFileNotFound;
  }

  void failOn(int failure, ErrorPlace place) {
    if (failure != 0) throw Stop{failure, place};
  }

  void replay(const LoggedOperation& operation, std::size_t at) {
    const std::string& name = operation.name;
    switch (operation.kind) {
      case Operation::open:
        if (name == kPlanName) {
          failOn(askFor(Operation::open), ErrorPlace::openChannelPlan);
          open_.push_back(name);
        } else {
          openImage(name, at);
        }
        return;
      case Operation::create:
      case Operation::copy:
        return;  // part of the opening of its image
      case Operation::read:
        failOn(askFor(Operation::read), ErrorPlace::readChannelPlan);
        return;
      case Operation::write:
        write(operation);
        return;
      case Operation::setEnd:
        // This refusal comes from the access and not from the fault, so it is thrown without using
        // up an operation number.
        if (access_[name] == FileAccess::readOnly) {
          throw Stop{error::kAccessDenied, ErrorPlace::appendToReadOnlyImage};
        }
        failOn(askFor(Operation::setEnd), ErrorPlace::appendToImage);
        files_[name].resize(operation.position);
        return;
      case Operation::flush:
        failOn(askFor(Operation::flush), ErrorPlace::flushImageCopy);
        return;
      case Operation::close: {
        const int failure = askFor(Operation::close);
        // Recorded and taken off the open files before the failure is thrown, so the closing after
        // an error does not close this file a second time.
        closeOrder_.push_back(name);
        open_.erase(std::find(open_.begin(), open_.end(), name));
        failOn(failure, ErrorPlace::closeFile);
        return;
      }
      case Operation::rename: {
        failOn(askFor(Operation::rename), ErrorPlace::replaceImage);
        Copy& copy = *std::find_if(copies_.begin(), copies_.end(),
                                   [&](const Copy& c) { return c.name == name; });
        files_[copy.image] = files_[copy.name];
        files_.erase(copy.name);
        copy.replaced = true;
        return;
      }
      case Operation::removal:
        return;  // a run without a fault removes nothing
    }
  }

  void openImage(const std::string& name, std::size_t at) {
    FileAccess access = FileAccess::readWrite;
    int failure = askOpening(name);
    bool found = failure == 0;
    if (failure == error::kFileNotFound) {
      if (!atomic_) {
        failOn(askFor(Operation::create), ErrorPlace::createImageFile);
        // Empties an existing entry as well: a fault can report an image as not found, and the run
        // then creates it anew without the earlier bytes.
        files_[name].clear();
      }
    } else if (failure != 0) {
      // One refusal leads to writing only, two to reading only; after a third, failure holds the
      // last error, and that one is reported.
      for (const FileAccess fallback : {FileAccess::writeOnly, FileAccess::readOnly}) {
        failure = askOpening(name);
        if (failure == 0) {
          access = fallback;
          break;
        }
      }
      failOn(failure, ErrorPlace::openImageFile);
      found = true;
    }
    std::string handle = name;
    if (atomic_) {
      // The copy takes the name that it took in the run without a fault.
      handle = std::find_if(run_.operations.begin() + static_cast<long>(at), run_.operations.end(),
                            [](const LoggedOperation& o) { return o.kind == Operation::copy; })
                   ->name;
      failOn(askFor(Operation::copy), ErrorPlace::createImageCopy);
      files_[handle] = found ? files_[name] : std::string();
      copies_.push_back({handle, name});
    }
    open_.push_back(handle);
    // A copy takes over the access with which its image was opened, so the copy of a read-only
    // image refuses its first append like the image.
    access_[handle] = access;
  }

  void write(const LoggedOperation& operation) {
    if (access_[operation.name] == FileAccess::readOnly) {
      throw Stop{error::kAccessDenied, ErrorPlace::appendToReadOnlyImage};
    }
    // Asked without askFor, as a full disk is not a plain refusal: half of the bytes, rounded
    // down, still reach the file. Of 3 bytes 1 is stored, of 8 bytes 4.
    const std::optional<Condition> condition = ask();
    if (condition && *condition != Condition::fullDisk) {
      throw Stop{MemoryFileSystem::errorOf(*condition, Operation::write),
                 ErrorPlace::appendToImage};
    }
    // A full disk takes half of the bytes.
    const std::size_t count = operation.bytes.size() / (condition ? 2 : 1);
    std::string& bytes = files_[operation.name];
    const auto position = static_cast<std::size_t>(operation.position);
    // Only ever grows the file, so earlier bytes behind the write stay as a tail.
    if (bytes.size() < position + count) bytes.resize(position + count);
    std::copy_n(operation.bytes.begin(), count, bytes.begin() + static_cast<long>(position));
    if (count < operation.bytes.size()) throw Stop{error::kDiskFull, ErrorPlace::shortWrite};
  }

  // The rows shown up to the failure, an empty row and the report; after a
  // failed rename, the row of the images replaced.
  std::vector<std::string> rowsWithReport(const Stop& stop, int cursorRow) const {
    std::vector<std::string> rows(ConsoleScreen::kRows);
    // cursorRow counts from 1, the vector from 0. With the cursor in row 4, rows 1 to 3 are kept,
    // row 4 stays empty, the report goes to row 5 and the list of images to row 6.
    std::copy_n(run_.end.rows.begin(), cursorRow - 1, rows.begin());
    rows[static_cast<std::size_t>(cursorRow)] =
        "Error " + std::to_string(stop.number) +
        " at pgm-ctr: " + std::to_string(static_cast<std::uint32_t>(stop.place));
    if (stop.place == ErrorPlace::replaceImage) {
      std::string replaced;
      std::string asBefore;
      for (const Copy& copy : copies_) (copy.replaced ? replaced : asBefore) += " " + copy.image;
      rows[static_cast<std::size_t>(cursorRow) + 1] =
          "Images replaced:" + (replaced.empty() ? " none" : replaced) +
          "; left as before:" + asBefore;
    }
    return rows;
  }

  void closeAfterError() {
    for (auto open = open_.rbegin(); open != open_.rend(); ++open) {
      // Noted before it is asked, so the close that fails and ends the loop is still in the order.
      closeOrder_.push_back(*open);
      if (ask()) break;
    }
    for (const Copy& copy : copies_) {
      // A replaced copy has no file left and is not asked, which keeps the count right. A failing
      // removal leaves its copy, and the next one is still tried.
      if (!copy.replaced && !ask()) files_.erase(copy.name);
    }
  }

  const FaultFreeRun& run_;
  FileContents files_;
  const MemoryFileSystem::Fault fault_;
  const bool atomic_;
  std::size_t asked_ = 0;
  std::vector<std::string> open_;  // the open files by name, in the order of opening
  std::map<std::string, FileAccess> access_;
  std::vector<Copy> copies_;
  std::vector<std::string> closeOrder_;
};

}  // namespace

RunEnd expectedEndUnderFault(const FaultFreeRun& run, const FileContents& before,
                             const MemoryFileSystem::Fault& fault, bool atomic) {
  return FaultedRun(run, before, fault, atomic).end();
}

}  // namespace vexar

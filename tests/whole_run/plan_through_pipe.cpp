/*
 * Feeds a run its plan through a named pipe whose write end stays open, so the reader sees no end
 * of file until close(). The constructor writes a short plan, and feedWithoutEnd() may then add
 * lines from a second thread that shares the descriptor with close().
 */
#include "plan_through_pipe.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "expected_output.h"
#include "plan_text.h"

namespace vexar {

PlanThroughPipe::PlanThroughPipe(const RunDirectory& directory) {
  const std::string path = directory.pathOf("Vexar.Chn");
  // A failure here or below leaves descriptor_ at -1, which ready() reports.
  if (::mkfifo(path.c_str(), 0644) != 0) return;
  // Reading and writing, so that the opening waits for no reader.
  descriptor_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  const std::string text = planText({channelLine(kExampleChannel)});
  if (descriptor_ >= 0 &&
      ::write(descriptor_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    close();
  }
}

PlanThroughPipe::~PlanThroughPipe() { close(); }

void PlanThroughPipe::feedWithoutEnd() {
  // Never blocked by a full pipe, so that close() can always stop the feeder.
  ::fcntl(descriptor_, F_SETFL, O_NONBLOCK);
  feeding_ = true;
  feeder_ = std::thread([this] {
    const std::string line = channelLine(kExampleChannel) + "\r\n";
    std::string pending;
    while (feeding_) {
      pollfd writable{descriptor_, POLLOUT, 0};
      // The wait of 10 ms bounds how long close() waits for the thread to notice that feeding_ is
      // false.
      if (::poll(&writable, 1, 10) != 1) continue;
      while (pending.size() < 4096) pending += line;
      const ssize_t written = ::write(descriptor_, pending.data(), pending.size());
      // A write may take just a part; the rest stays in front, so that channel lines reach the
      // reader whole.
      if (written > 0) pending.erase(0, static_cast<std::size_t>(written));
    }
  });
}

void PlanThroughPipe::close() {
  feeding_ = false;
  // The thread must be over before the descriptor is closed, because it still polls and writes it.
  // A second call does nothing, so the destructor can follow an explicit close().
  if (feeder_.joinable()) feeder_.join();
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
}

std::function<bool(const ProcessResult&)> transmitRecordWritten(const RunDirectory& directory,
                                                                std::string_view image) {
  // The path is built now and kept in the function, which therefore does not depend on the
  // arguments' lifetime. A missing file or one under 8 bytes gives false.
  return [path = directory.pathOf(image)](const ProcessResult&) {
    std::ifstream copy(path, std::ios::binary);
    std::string start(8, '\0');
    copy.read(start.data(), static_cast<std::streamsize>(start.size()));
    return copy && hexOf(start) == kExampleTransmitRecord;
  };
}

}  // namespace vexar

/*
 * Gives a test its own temporary directory and removes it with its contents at the end. Names are
 * taken relative to that directory through pathOf(). Files made immutable are remembered in
 * immutable_, because the destructor has to lift the flag before it can delete them. Two kinds of
 * listing serve comparisons: contents() for the top level with links and pipes told apart,
 * snapshot() for the whole tree.
 */
#include "run_directory.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "child_process.h"
#include "hex_of.h"

namespace vexar {
namespace {

std::string temporaryRoot() {
  const char* root = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset; otherwise the directory would be created directly under "/".
  return root != nullptr && *root != '\0' ? root : "/tmp";
}

bool runChattr(const char* change, const std::string& path, const std::string& directory) {
  const ProcessResult result = runProcess({"chattr", change, path}, directory, RunOptions{});
  return result.exited && result.exitStatus == 0;
}

}  // namespace

RunDirectory::RunDirectory() {
  std::string pattern = temporaryRoot() + "/vexar_whole_run_XXXXXX";
  // mkdtemp replaces the six X in place, so pattern holds the real path afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot create a directory from " + pattern);
  }
  path_ = pattern;
}

RunDirectory::~RunDirectory() {
  // An immutable file cannot be deleted, even by the superuser, so the flags go first.
  for (const std::string& name : immutable_) runChattr("-i", pathOf(name), path_);
  std::error_code ignored;
  // The overload with an error code is used because a destructor must not throw.
  std::filesystem::remove_all(path_, ignored);
}

std::string RunDirectory::pathOf(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

void RunDirectory::write(std::string_view name, std::string_view bytes) const {
  const std::string file = pathOf(name);
  {
    // The inner block closes the stream before the mode is set. The mode is then 0644 whatever the
    // umask.
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!stream) throw std::runtime_error("cannot write " + file);
  }
  ::chmod(file.c_str(), 0644);
}

std::string RunDirectory::read(std::string_view name) const {
  std::ifstream stream(pathOf(name), std::ios::binary);
  if (!stream) {
    // The failure is recorded but the test goes on, with empty contents.
    ADD_FAILURE() << "the file " << name << " does not exist";
    return {};
  }
  return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

bool RunDirectory::exists(std::string_view name) const {
  struct stat status;
  // lstat does not follow links, so a link whose target is missing still exists here.
  return ::lstat(pathOf(name).c_str(), &status) == 0;
}

std::vector<std::string> RunDirectory::entries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  // The directory iterator gives no fixed order; sorting makes lists comparable.
  std::sort(names.begin(), names.end());
  return names;
}

std::map<std::string, std::string> RunDirectory::contents() const {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> contents;
  for (const std::string& name : entries()) {
    const fs::path path = pathOf(name);
    const fs::file_status status = fs::symlink_status(path);
    if (fs::is_symlink(status)) {
      contents[name] = "link to " + fs::read_symlink(path).string();
    } else if (fs::is_fifo(status)) {
      // A pipe is not read, since opening it could wait for a writer without end.
      contents[name] = "pipe";
    } else if (fs::is_directory(status)) {
      contents[name] = "folder";
    } else {
      contents[name] = hexOf(read(name));
    }
  }
  return contents;
}

std::map<std::string, std::string> RunDirectory::snapshot() const {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path_)) {
    const std::string name = std::filesystem::relative(entry.path(), path_).generic_string();
    // is_regular_file() follows links, so a link to a file is recorded with its target's bytes.
    // Folders get the marker, which makes an added or removed empty folder show up as well.
    files[name] = entry.is_regular_file() ? read(name) : std::string("<not a file>");
  }
  return files;
}

void RunDirectory::makeSubdirectory(std::string_view name) const {
  std::filesystem::create_directory(pathOf(name));
}

void RunDirectory::makeSymlink(std::string_view name, const std::string& target) const {
  std::filesystem::create_symlink(target, pathOf(name));
}

bool RunDirectory::makeImmutable(std::string_view name) {
  const std::string file = pathOf(name);
  if (!runChattr("+i", file, path_)) return false;
  // Remembered before the check below, so that the destructor lifts the flag even when this
  // returns false.
  immutable_.emplace_back(name);
  const int descriptor = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
  // Success of chattr is not enough: the opening must be refused with EPERM, as for an immutable
  // file. EACCES would come from the permission bits. O_TRUNC is absent, so an opening that
  // succeeds leaves the contents alone.
  if (descriptor < 0) return errno == EPERM;
  ::close(descriptor);
  return false;
}

void RunDirectory::openToEveryone() const { ::chmod(path_.c_str(), 0777); }

}  // namespace vexar

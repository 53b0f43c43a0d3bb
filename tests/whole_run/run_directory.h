#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vexar {

// A fresh, empty working directory for one run, removed with everything in it
// at the end of the test.
class RunDirectory {
 public:
  RunDirectory();
  ~RunDirectory();
  RunDirectory(const RunDirectory&) = delete;
  RunDirectory& operator=(const RunDirectory&) = delete;

  const std::string& path() const { return path_; }
  std::string pathOf(std::string_view name) const;

  // Creates or replaces an ordinary file, readable by everyone.
  void write(std::string_view name, std::string_view bytes) const;
  // The content of a file; a missing file fails the test.
  std::string read(std::string_view name) const;
  bool exists(std::string_view name) const;
  // The names of all entries, sorted.
  std::vector<std::string> entries() const;
  // Every entry with what it holds: a file's bytes in hexadecimal, or what
  // else it is ("link to TARGET", "pipe", "folder"); links are not followed.
  std::map<std::string, std::string> contents() const;
  // Every ordinary file with its bytes, folders walked too (as "site2/Vexar.Chn"),
  // to show that a command changed nothing.
  std::map<std::string, std::string> snapshot() const;

  void makeSubdirectory(std::string_view name) const;
  void makeSymlink(std::string_view name, const std::string& target) const;

  // Sets the immutable attribute with chattr; true when the file then refuses
  // writing even to the superuser. The attribute is removed again at the end.
  bool makeImmutable(std::string_view name);
  // Lets every user create files here, for a run as another user.
  void openToEveryone() const;

 private:
  std::string path_;
  std::vector<std::string> immutable_;
};

}  // namespace vexar

/*
 * Makes a file read-only for the coming run and checks that this holds. An ordinary user needs
 * just the mode bits; the superuser gets an immutable file or, failing that, a switch to an
 * unprivileged user, which the caller must pass on to the run through runAs.
 */
#include "read_only_file.h"

#include <sys/stat.h>
#include <unistd.h>

namespace vexar {
namespace {

// Whether the user can read the file and cannot write it, asked of the shell
// running as that user.
bool readOnlyFor(const RunDirectory& directory, std::string_view name, const RunOptions& asUser) {
  // The name is passed as "$1" and not pasted into the script, so spaces or quotes in it do no
  // harm; "sh" fills $0.
  const ProcessResult check =
      runProcess({"/bin/sh", "-c", "test -r \"$1\" && ! test -w \"$1\"", "sh", std::string(name)},
                 directory.path(), asUser);
  return check.exited && check.exitStatus == 0;
}

}  // namespace

ReadOnlyFile makeReadOnly(RunDirectory& directory, std::string_view name) {
  ReadOnlyFile result;
  const std::string file = directory.pathOf(name);
  ::chmod(file.c_str(), 0444);
  if (::geteuid() != 0) {
    result.made = readOnlyFor(directory, name, RunOptions{});
    if (!result.made) result.failure = "mode 0444 does not make " + file + " read-only";
    return result;
  }
  if (directory.makeImmutable(name)) {
    result.made = true;
    return result;
  }
  const std::optional<RunAs> user = unprivilegedUser();
  if (!user) {
    result.failure = "chattr +i did not make " + file +
                     " read-only for the superuser, and there is no user nobody to run as";
    return result;
  }
  RunOptions asUser;
  asUser.runAs = user;
  // mkdtemp creates the directory for its owner alone, so without this the other user could not
  // reach the file and the check would fail.
  directory.openToEveryone();
  if (!readOnlyFor(directory, name, asUser)) {
    result.failure = "chattr +i did not make " + file +
                     " read-only for the superuser, and for the user nobody it is not "
                     "readable, or writable";
    return result;
  }
  result.made = true;
  result.runAs = asUser.runAs;
  return result;
}

}  // namespace vexar

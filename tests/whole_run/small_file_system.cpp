#include "small_file_system.h"

#include <filesystem>
#include <vector>

#include "whole_run_fixture.h"

namespace vexar {
namespace {

// Printed on standard error once the file system is in place; taken out of
// what the run wrote there.
const std::string kMounted = "small file system mounted\n";
// The status of the script when the files did not go over; vexar has none such.
constexpr int kFilesNotMoved = 125;

// Arguments: the bytes, the inodes, then the command. The files go over to
// the new file system and, after the run, back in place of the old ones.
const std::string kScript = R"(
mkdir .small && mount -t tmpfs -o "size=$1,nr_inodes=$2" vexar .small || exit 1
printf 'small file system mounted\n' >&2
shift 2
for file in *; do
  if [ -e "$file" ]; then cp -p -- "$file" .small/ || exit 125; fi
done
cd .small && "$@"
status=$?
cd .. && rm -f -- *
for file in .small/*; do
  if [ -e "$file" ]; then cp -p -- "$file" . || exit 125; fi
done
exit $status
)";

}  // namespace

SmallFileSystemRun runVexarOnSmallFileSystem(const RunDirectory& directory,
                                             const FileSystemRoom& room,
                                             const RunOptions& options) {
  // The root directory takes an inode, as does every file.
  const std::size_t inodes =
      1 + directory.entries().size() + static_cast<std::size_t>(room.newFiles);
  std::vector<std::string> command = {"unshare", "--user", "--map-root-user", "--mount"};
  for (const std::string& word : {std::string("sh"), std::string("-c"), kScript, std::string("sh"),
                                  std::to_string(room.bytes), std::to_string(inodes)}) {
    command.push_back(word);
  }
  for (const std::string& word : vexarCommand()) command.push_back(word);
  command.insert(command.end(), options.arguments.begin(), options.arguments.end());

  SmallFileSystemRun result;
  result.run = runProcess(command, directory.path(), options);
  std::error_code ignored;
  std::filesystem::remove(directory.pathOf(".small"), ignored);
  if (result.run.errors.rfind(kMounted, 0) != 0) {
    result.failure = "no tmpfs in a namespace of its own: " + describe(result.run);
    return result;
  }
  result.run.errors.erase(0, kMounted.size());
  result.made = !(result.run.exited && result.run.exitStatus == kFilesNotMoved);
  if (!result.made) result.failure = "the files did not go over: " + describe(result.run);
  return result;
}

}  // namespace vexar

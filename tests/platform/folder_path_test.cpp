/*
 * Compares the list that foldersOnPath returns, order included, with the folders expected for each
 * path and set of separators.
 */
#include "platform/folder_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexar::platform {
namespace {

TEST(FolderPath, NamesEachFolderOnTheWayOnce) {
  struct PathCase {
    const char* path;
    const char* separators;
    std::vector<std::string> folders;
  };
  // Only the given separators split: a\b stays whole under "/" alone. A trailing, leading or
  // doubled separator adds no folder of its own.
  const std::vector<PathCase> cases = {
      {"burn", "/", {"burn"}},
      {"a/b/c", "/", {"a", "a/b", "a/b/c"}},
      {"burn/", "/", {"burn"}},
      {"a//b", "/", {"a", "a//b"}},
      {"/srv/burn", "/", {"/srv", "/srv/burn"}},
      {"/", "/", {}},
      {"", "/", {}},
      {"a\\b", "/", {"a\\b"}},
      {"a\\b/c", "/\\", {"a", "a\\b", "a\\b/c"}},
      {"C:\\burn\\", "/\\", {"C:", "C:\\burn"}},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(foldersOnPath(c.path, c.separators), c.folders);
  }
}

}  // namespace
}  // namespace vexar::platform

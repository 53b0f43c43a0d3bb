#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/image_file.h"
#include "platform/file_system.h"

namespace vexar {

// A copy that an atomic run writes in place of an image, next to it.
struct ImageCopy {
  std::string name;   // the copy's own, such as "VexarRx.Bin.vexar-new"
  std::string image;  // the name of the image that it is to replace
  bool replaced = false;
};

// How many names a copy tries: copies left behind by runs that were killed
// take the first names.
inline constexpr int kCopyNameAttempts = 100;

// Creates a new file beside the one named, under the first of the names
// "NAME.vexar-new", "NAME.vexar-new-2" and on that no entry has, holding the
// permissions of original, if any, and its bytes unless start is empty, as
// FileSystem::createCopy does. copyName holds the name tried before each
// creation, so that the copy's name is known (and its room taken) once the
// copy exists. Past the last name the result is the failure of its
// creation, nameTaken set.
platform::OpenResult createCopyBeside(platform::FileSystem& files, std::string_view name,
                                      std::optional<std::string_view> original,
                                      platform::CopyStart start, platform::FileAccess access,
                                      std::string& copyName);

// Opens the image as openImageFile does, with the same failures, but hands
// out a new copy of it instead: the image's bytes, or none when it is
// missing, open with the access that the image gave. The image stays as it
// is, and a missing one is not created. An image that is not an ordinary
// file of its own (a link, dangling or not, a file with other hard links, a
// device, a pipe) is not replaced, and stops the run with the access-denied
// error; so does one whose owner and group the copy cannot be given. The
// copy takes a name that no entry has and is noted in copies.
ImageFile openImageCopy(platform::FileSystem& files, std::string_view name,
                        std::vector<ImageCopy>& copies);

}  // namespace vexar

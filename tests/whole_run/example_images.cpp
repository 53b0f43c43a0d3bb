/*
 * Adapts a run's directory to the image check in support/example_images.h by handing it a function
 * that reads an image by name, with the folder put in front.
 */
#include "example_images.h"

#include <optional>
#include <string_view>

#include "support/example_images.h"

namespace vexar {

::testing::AssertionResult holdsExampleImages(const RunDirectory& directory,
                                              const std::string& folder) {
  const std::string prefix = folder.empty() ? "" : folder + "/";
  return holdsExampleImages([&](std::string_view name) -> std::optional<std::string> {
    const std::string path = prefix + std::string(name);
    // An absent image is told apart from an empty one.
    if (!directory.exists(path)) return std::nullopt;
    return directory.read(path);
  });
}

}  // namespace vexar

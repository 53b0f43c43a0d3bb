/*
 * Compares the three image files, fetched through the caller's reader, with the expected
 * hexadecimal text. It goes through all three before answering, so one failure message lists each
 * difference.
 */
#include "support/example_images.h"

#include "hex_of.h"
#include "support/example_channel.h"

namespace vexar {

::testing::AssertionResult holdsExampleImages(const ImageReader& read) {
  struct Image {
    const char* name;
    std::string expected;
  };
  // Copied into a string because the tone image is a string view.
  const Image images[] = {{"VexarRx.Bin", exampleReceiveImage()},
                          {"VexarTx.Bin", exampleTransmitImage()},
                          {"VexarPL.Bin", std::string(kExampleToneImage)}};
  std::string differences;
  for (const Image& image : images) {
    const std::optional<std::string> bytes = read(image.name);
    // A missing file is told apart from an empty one, which has a value and is reported as holding
    // "".
    if (!bytes) {
      differences += std::string("\n  ") + image.name + " is missing";
    } else if (hexOf(*bytes) != image.expected) {
      differences += std::string("\n  ") + image.name + " holds \"" + hexOf(*bytes) +
                     "\", not \"" + image.expected + "\"";
    }
  }
  // An empty text means that no image differed, so no separate flag is needed.
  if (differences.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "not the example channel's images:" << differences;
}

}  // namespace vexar

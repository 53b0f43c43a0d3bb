#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vexar {

// The bytes of an image file by its name; nothing when there is no such file.
using ImageReader = std::function<std::optional<std::string>(std::string_view name)>;

// Whether the three image files hold what a run of the example channel alone
// writes where no image was; the failure names each image that differs, with
// its bytes. The whole-run and the unit tests each read their own files.
::testing::AssertionResult holdsExampleImages(const ImageReader& read);

}  // namespace vexar

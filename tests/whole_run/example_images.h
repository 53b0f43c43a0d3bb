#pragma once

#include <gtest/gtest.h>

#include <string>

#include "run_directory.h"

namespace vexar {

// Whether the folder holds the images of a run of kExampleChannel alone into
// a folder without images; an empty folder is the directory itself.
//   EXPECT_TRUE(holdsExampleImages(directory));
::testing::AssertionResult holdsExampleImages(const RunDirectory& directory,
                                              const std::string& folder = "");

}  // namespace vexar

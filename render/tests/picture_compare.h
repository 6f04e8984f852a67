#pragma once

// Compares rendered pictures with reviewed PNGs kept in the test data.

#include <gtest/gtest.h>

#include <string>

#include "quillon/painting/image.h"

namespace tovik::render::testing {

struct PictureTolerance {
  // How far one channel of a pixel may drift (0..255) before the pixel counts as differing.
  int channel = 8;
  // The fraction of differing pixels that still matches; fonts and antialiasing move a few.
  double differingPixels = 0.002;
};

// Matches `actual` against the reviewed PNG at `relativePath` under the test data folder. With
// TOVIK_UPDATE_PICTURES set, the PNG is rewritten from `actual` instead, for review. A mismatch
// leaves the actual picture in the temporary folder and says where.
::testing::AssertionResult matchesReviewedPicture(const quillon::Image& actual, const std::string& relativePath,
                                                  PictureTolerance tolerance = {});

}  // namespace tovik::render::testing

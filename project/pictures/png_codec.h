#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "project/pictures/rgba_image.h"

namespace tovik::project {

enum class PngChannels { rgb, rgba };

RgbaImage decodePng(std::span<const uint8_t> bytes);  // throws ImageDecodeError

// Encodes with the Paeth filter on every row.
std::vector<uint8_t> encodePng(const RgbaImage& image, PngChannels channels);

// An 8-bit palette picture: one index per pixel into `palette` (RGBA entries).
struct PalettedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> indexes;
  std::vector<std::array<uint8_t, 4>> palette;
};

std::vector<uint8_t> encodePalettedPng(const PalettedImage& image);

}  // namespace tovik::project

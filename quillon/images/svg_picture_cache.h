#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "quillon/painting/svg_picture.h"

namespace quillon {

// Parsed SVG documents by loader key, shared by every SVG view that shows one.
class SvgPictureCache {
 public:
  std::optional<SvgPicture> lookup(const std::string& key) const;
  void put(const std::string& key, const SvgPicture& picture);
  void clear() { entries_.clear(); }
  size_t count() const { return entries_.size(); }
  // The process-wide cache SVG views use.
  static SvgPictureCache& shared();

 private:
  std::unordered_map<std::string, SvgPicture> entries_;
};

}  // namespace quillon

#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "quillon/images/svg_view.h"
#include "render/components/images/tovik_svg_theme.h"

namespace tovik::render {

// Feeds an SVG view with the bytes of a project file, read like project pictures (but never fetched
// remotely, and a missing file gives nothing rather than an error).
class TovikProjectSvgLoader : public quillon::SvgBytesLoader {
 public:
  TovikProjectSvgLoader(std::string path, std::optional<std::string> scopeKey, TovikSvgTheme theme = {})
      : path_(std::move(path)), scopeKey_(std::move(scopeKey)), theme_(theme) {}

  base::Future<std::optional<std::vector<std::uint8_t>>> prepareMessage() const;

  std::string cacheKey() const override;
  base::Future<std::optional<std::vector<std::uint8_t>>> loadBytes() const override { return prepareMessage(); }
  std::optional<quillon::Color> currentColor() const override { return theme_.currentColor; }

  const std::string& path() const { return path_; }
  const std::optional<std::string>& scopeKey() const { return scopeKey_; }
  const TovikSvgTheme& theme() const { return theme_; }
  bool operator==(const TovikProjectSvgLoader& other) const {
    return path_ == other.path_ && scopeKey_ == other.scopeKey_ && theme_ == other.theme_;
  }
  std::size_t hashCode() const;
  std::string toString() const;

 private:
  std::string path_;
  std::optional<std::string> scopeKey_;
  TovikSvgTheme theme_;
};

}  // namespace tovik::render

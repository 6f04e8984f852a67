#pragma once

// The project files a page compile reads while it builds: an SVG's text to inline it, and the
// start of an image to learn its pixel size. The compiler installs the readers for one compile;
// outside a compile the helpers give none.

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace tovik::web {

using WebAssetReader = std::function<std::optional<std::string>(const std::string& path)>;

class WebAssets {
 public:
  static WebAssetReader textReader;
  static WebAssetReader headReader;

  static std::optional<std::string> svgMarkup(const std::optional<std::string>& source);
  static std::optional<std::pair<long long, long long>> imageSize(const std::optional<std::string>& source);
};

// Installs both readers for its lifetime and puts the earlier ones back after.
class WebAssetsScope {
 public:
  WebAssetsScope(WebAssetReader text, WebAssetReader head);
  ~WebAssetsScope();
  WebAssetsScope(const WebAssetsScope&) = delete;
  WebAssetsScope& operator=(const WebAssetsScope&) = delete;

 private:
  WebAssetReader previousText_;
  WebAssetReader previousHead_;
};

}  // namespace tovik::web

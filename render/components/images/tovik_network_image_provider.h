#pragma once

#include <string>

#include "quillon/images/image_provider.h"
#include "quillon/images/svg_view.h"
#include "render/components/images/tovik_network_fetch.h"
#include "render/components/images/tovik_svg_theme.h"

namespace tovik::render {

// A picture at a web address, fetched through the host's HTTP client and decoded at its own size.
class TovikNetworkImageProvider : public quillon::ImageProvider {
 public:
  TovikNetworkImageProvider(std::string url, double scale = 1, TovikRequestHeaders headers = {})
      : url_(std::move(url)), scale_(scale), headers_(std::move(headers)) {}
  std::string obtainKey() const override;
  base::Future<quillon::ImageLoadResult> load() const override;
  double scale() const override { return scale_; }
  std::vector<std::string> informationLines() const override { return {"URL: " + url_}; }
  const std::string& url() const { return url_; }
  const TovikRequestHeaders& headers() const { return headers_; }

 private:
  std::string url_;
  double scale_;
  TovikRequestHeaders headers_;
};

// An SVG document at a web address, for the SVG view.
class TovikNetworkSvgLoader : public quillon::SvgBytesLoader {
 public:
  TovikNetworkSvgLoader(std::string url, TovikRequestHeaders headers = {}, TovikSvgTheme theme = {})
      : url_(std::move(url)), headers_(std::move(headers)), theme_(theme) {}
  std::string cacheKey() const override;
  // None when the fetch fails.
  base::Future<std::optional<std::vector<std::uint8_t>>> loadBytes() const override;
  std::optional<quillon::Color> currentColor() const override { return theme_.currentColor; }
  const std::string& url() const { return url_; }
  const TovikRequestHeaders& headers() const { return headers_; }
  const TovikSvgTheme& theme() const { return theme_; }

 private:
  std::string url_;
  TovikRequestHeaders headers_;
  TovikSvgTheme theme_;
};

}  // namespace tovik::render

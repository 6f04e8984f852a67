/*
 * Loads pictures and SVG documents from web addresses, and builds the cache keys that tell them
 * apart. The two differ on failure: an error in a picture's fetch leaves load as an exception,
 * while an SVG fetch turns it into nothing.
 */
#include "render/components/images/tovik_network_image_provider.h"

namespace tovik::render {
namespace {

// The lengths keep field borders unambiguous: "a" with "bc" gives "1:a2:bc", while "ab" with "c"
// gives "2:ab1:c". Header order counts, so the same headers in another order give another key.
std::string headersKey(const TovikRequestHeaders& headers) {
  std::string key;
  for (const auto& [name, value] : headers) {
    key += std::to_string(name.size()) + ":" + name + std::to_string(value.size()) + ":" + value;
  }
  return key;
}

base::Future<std::optional<std::vector<std::uint8_t>>> fetchOrNothing(std::string url, TovikRequestHeaders headers) {
  std::optional<std::vector<std::uint8_t>> bytes;
  try {
    base::Future<std::vector<std::uint8_t>> fetch = tovikFetchBytes(url, headers, quillon::kMaxSvgBytes);
    bytes = co_await fetch;
  } catch (...) {
    bytes.reset();
  }
  co_return bytes;
}

}  // namespace

std::string TovikNetworkImageProvider::obtainKey() const {
  return "network:" + std::to_string(url_.size()) + ":" + url_ + ":" + std::to_string(scale_) + ":" +
         headersKey(headers_);
}

base::Future<quillon::ImageLoadResult> TovikNetworkImageProvider::load() const {
  base::Future<std::vector<std::uint8_t>> fetch = tovikFetchBytes(url_, headers_, quillon::kMaxEncodedImageBytes);
  const std::vector<std::uint8_t> bytes = co_await fetch;
  co_return quillon::decodeImageWithinLimits(bytes);
}

std::string TovikNetworkSvgLoader::cacheKey() const {
  std::string key = "network-svg:" + std::to_string(url_.size()) + ":" + url_ + ":" + headersKey(headers_);
  // The colour joins the key so that one document drawn in two colours gets two entries.
  if (theme_.currentColor) key += ":" + std::to_string(theme_.currentColor->value);
  return key;
}

base::Future<std::optional<std::vector<std::uint8_t>>> TovikNetworkSvgLoader::loadBytes() const {
  return fetchOrNothing(url_, headers_);
}

}  // namespace tovik::render

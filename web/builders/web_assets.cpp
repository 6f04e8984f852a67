/*
 * Looks up SVG text and image sizes in project files through two replaceable static readers. Both
 * lookups take the same path: check that a reader is installed, parse the source, accept only
 * project references, read, then check the content. Any step that fails gives nullopt.
 * WebAssetsScope swaps the readers in and out, so lookups depend on which scope is alive.
 */
#include "web/builders/web_assets.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <span>

#include "base/text/whitespace.h"
#include "project/assets/tovik_asset_ref.h"
#include "project/pictures/image_probe.h"

namespace tovik::web {

WebAssetReader WebAssets::textReader;
WebAssetReader WebAssets::headReader;

std::optional<std::string> WebAssets::svgMarkup(const std::optional<std::string>& source) {
  if (!textReader || !source) return std::nullopt;
  auto reference = project::TovikAssetRef::parse(source);
  if (reference.kind != project::TovikAssetRef::Kind::project) return std::nullopt;
  // The lowercase copy serves only the suffix test; "Logo.SVG" passes, and the file is still read
  // as "Logo.SVG".
  std::string lower = reference.text;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (!lower.ends_with(".svg")) return std::nullopt;
  auto text = textReader(reference.text);
  if (!text) return std::nullopt;
  // This is a view into text, used just for the check; the returned markup keeps its leading
  // whitespace.
  std::string_view start = base::trimStart(*text);
  if (!start.starts_with("<svg") && !start.starts_with("<?xml")) return std::nullopt;
  return text;
}

std::optional<std::pair<long long, long long>> WebAssets::imageSize(
    const std::optional<std::string>& source) {
  if (!headReader || !source) return std::nullopt;
  auto reference = project::TovikAssetRef::parse(source);
  if (reference.kind != project::TovikAssetRef::Kind::project) return std::nullopt;
  auto head = headReader(reference.text);
  if (!head) return std::nullopt;
  auto probe = project::probeImage(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(head->data()), head->size()));
  if (!probe) return std::nullopt;
  auto size = probe->size();
  if (!size) return std::nullopt;
  return std::pair<long long, long long>{size->width, size->height};
}

// The earlier readers are moved out before the body installs the new ones; nested scopes must
// therefore end in reverse order.
WebAssetsScope::WebAssetsScope(WebAssetReader text, WebAssetReader head)
    : previousText_(std::move(WebAssets::textReader)), previousHead_(std::move(WebAssets::headReader)) {
  WebAssets::textReader = std::move(text);
  WebAssets::headReader = std::move(head);
}

WebAssetsScope::~WebAssetsScope() {
  WebAssets::textReader = std::move(previousText_);
  WebAssets::headReader = std::move(previousHead_);
}

}  // namespace tovik::web

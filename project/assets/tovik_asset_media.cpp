/*
 * Classifies a path by its extension alone, without opening the file. The media type lookup and
 * both yes-or-no questions reduce the path to its lower-cased extension and search a fixed table,
 * so a table entry matches only if it is lower case and starts with a dot. The tables are
 * independent of each other: ".avif" counts as a blob but not as renderable, ".svg" the other way
 * round.
 */
#include "project/assets/tovik_asset_media.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tovik::project {
namespace {

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& set, std::string_view extension) {
  return std::find(set.begin(), set.end(), extension) != set.end();
}

}  // namespace

std::string tovikAssetExtension(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a folder: "v1.2/logo" has its dot at 2 and its slash at
  // 4, so the result is empty, while "a/b.tar.GZ" gives ".gz".
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  std::string extension(path.substr(dot));
  // Folds A to Z only, whatever the locale, so the bytes of non-ASCII text pass unchanged.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
  return extension;
}

std::string tovikAssetMime(std::string_view path) {
  static const std::array<std::pair<std::string_view, std::string_view>, 20> kTable{{
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".gif", "image/gif"},
      {".webp", "image/webp"},
      {".bmp", "image/bmp"},
      {".wbmp", "image/vnd.wap.wbmp"},
      {".avif", "image/avif"},
      {".ico", "image/x-icon"},
      {".svg", "image/svg+xml"},
      {".ttf", "font/ttf"},
      {".otf", "font/otf"},
      {".woff", "font/woff"},
      {".woff2", "font/woff2"},
      {".json", "application/json; charset=utf-8"},
      {".arb", "application/json; charset=utf-8"},
      {".csv", "text/csv; charset=utf-8"},
      {".txt", "text/plain; charset=utf-8"},
      {".pdf", "application/pdf"},
      {".webmanifest", "application/manifest+json"},
  }};
  const std::string extension = tovikAssetExtension(path);
  for (const auto& [known, mime] : kTable) {
    if (known == extension) return std::string(mime);
  }
  return "application/octet-stream";
}

bool isTovikRenderableImage(std::string_view path) {
  static constexpr std::array<std::string_view, 8> kRenderable{".jpg", ".jpeg", ".png", ".gif",
                                                               ".webp", ".bmp", ".wbmp", ".svg"};
  // The temporary string lives until the end of the full expression, so the view that contains()
  // takes of it stays valid.
  return contains(kRenderable, tovikAssetExtension(path));
}

bool travelsAsPlaintextBlob(std::string_view path) {
  static constexpr std::array<std::string_view, 8> kBlobs{".png", ".jpg", ".jpeg", ".gif",
                                                          ".webp", ".avif", ".bmp", ".ico"};
  return contains(kBlobs, tovikAssetExtension(path));
}

}  // namespace tovik::project

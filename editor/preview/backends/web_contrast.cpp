#include "editor/preview/backends/web_contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/json/json.h"

namespace tovik::editor {
namespace {

constexpr double kWebContrastLevel = 4.5;

double webLinearChannel(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double webContrastRounded(double ratio) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", ratio);
  return std::strtod(text, nullptr);
}

}  // namespace

std::optional<WebRgb> webRgb(const base::Json& value) {
  const std::string& text = value.get_ref<const std::string&>();
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  char* end = nullptr;
  const long rgb = std::strtol(text.c_str() + 1, &end, 16);
  if (end != text.c_str() + 7 || text[1] == '-' || text[1] == '+' || text[1] == ' ') return std::nullopt;
  return WebRgb{((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

double webLuminance(const WebRgb& colour) {
  return 0.2126 * webLinearChannel(colour.red) + 0.7152 * webLinearChannel(colour.green) +
         0.0722 * webLinearChannel(colour.blue);
}

double webContrastRatio(const WebRgb& a, const WebRgb& b) {
  const double la = webLuminance(a);
  const double lb = webLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

base::Json& withContrast(base::Json& facts) {
  if (!facts.is_object() || !facts.contains("n") || !facts["n"].is_array()) return facts;
  for (base::Json& item : facts["n"]) {
    if (!item.is_object()) continue;
    const auto ts = item.find("ts");
    if (ts == item.end() || !ts->is_array() || ts->empty()) continue;
    const auto bg = item.find("bg");
    if (bg == item.end() || bg->is_null() || ts->front().is_null()) continue;
    const std::optional<WebRgb> text = webRgb(ts->front());
    const std::optional<WebRgb> background = webRgb(*bg);
    if (!text || !background) continue;
    const double ratio = webContrastRatio(*text, *background);
    if (std::isfinite(ratio) && ratio < kWebContrastLevel) item["cr"] = webContrastRounded(ratio);
  }
  return facts;
}

}  // namespace tovik::editor

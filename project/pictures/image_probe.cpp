#include "project/pictures/image_probe.h"

#include <cstdlib>
#include <string_view>

#include "project/pictures/byte_reader.h"

namespace tovik::project {
namespace {

using Probe = std::optional<TovikImageProbe>;

Probe probePng(const ByteReader& r) {
  if (!r.matches(0, "\x89PNG\r\n\x1a\n") || !r.matches(12, "IHDR")) return std::nullopt;
  const int width = static_cast<int>(r.be32(16)), height = static_cast<int>(r.be32(20));
  const uint8_t colorType = r.u8(25);
  bool transparency = colorType == 4 || colorType == 6;
  if (colorType == 3) {
    // The transparency chunk of a palette picture comes before the image data.
    std::size_t at = 8;
    while (r.has(at, 8)) {
      const uint32_t length = r.be32(at);
      if (r.matches(at + 4, "tRNS")) {
        transparency = true;
        break;
      }
      if (r.matches(at + 4, "IDAT") || r.matches(at + 4, "IEND")) break;
      at += 12 + static_cast<std::size_t>(length);
    }
  }
  return TovikImageProbe{"png", {{width, height}}, transparency};
}

Probe probeGif(const ByteReader& r) {
  if (!r.matches(0, "GIF87a") && !r.matches(0, "GIF89a")) return std::nullopt;
  return TovikImageProbe{"gif", {{r.le16(6), r.le16(8)}}, true};
}

Probe probeWebp(const ByteReader& r) {
  if (!r.matches(0, "RIFF") || !r.matches(8, "WEBP")) return std::nullopt;
  if (r.matches(12, "VP8 ")) {
    // Lossy: a key frame starts with a 3-byte tag and the start code 9D 01 2A.
    if (r.u8(23) != 0x9D || r.u8(24) != 0x01 || r.u8(25) != 0x2A) return std::nullopt;
    return TovikImageProbe{"webp", {{r.le16(26) & 0x3FFF, r.le16(28) & 0x3FFF}}, false};
  }
  if (r.matches(12, "VP8L")) {
    if (r.u8(20) != 0x2F) return std::nullopt;
    const uint32_t bits = r.le32(21);
    const int width = static_cast<int>(bits & 0x3FFF) + 1;
    const int height = static_cast<int>((bits >> 14) & 0x3FFF) + 1;
    return TovikImageProbe{"webp", {{width, height}}, ((bits >> 28) & 1) != 0};
  }
  if (r.matches(12, "VP8X")) {
    const uint8_t flags = r.u8(20);
    const int width = static_cast<int>(r.u8(24) | r.u8(25) << 8 | r.u8(26) << 16) + 1;
    const int height = static_cast<int>(r.u8(27) | r.u8(28) << 8 | r.u8(29) << 16) + 1;
    return TovikImageProbe{"webp", {{width, height}}, (flags & 0x10) != 0};
  }
  return std::nullopt;
}

Probe probeBmp(const ByteReader& r) {
  if (!r.matches(0, "BM")) return std::nullopt;
  const uint32_t header = r.le32(14);
  if (header == 12) return TovikImageProbe{"bmp", {{r.le16(18), r.le16(20)}}, false};
  if (header < 40) return std::nullopt;
  return TovikImageProbe{"bmp", {{std::abs(r.le32s(18)), std::abs(r.le32s(22))}}, false};
}

Probe probeIco(const ByteReader& r) {
  if (!r.has(0, 6) || r.le16(0) != 0 || r.le16(2) != 1) return std::nullopt;
  const uint16_t count = r.le16(4);
  if (count == 0) return std::nullopt;
  TovikImageProbe probe{"ico", {}, false};
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = 6 + 16 * i;
    const int width = r.u8(entry) == 0 ? 256 : r.u8(entry);
    const int height = r.u8(entry + 1) == 0 ? 256 : r.u8(entry + 1);
    probe.sizes.push_back({width, height});
  }
  return probe;
}

Probe probeJpeg(const ByteReader& r) {
  if (!r.has(0, 2) || r.u8(0) != 0xFF || r.u8(1) != 0xD8) return std::nullopt;
  std::size_t at = 2;
  while (r.has(at, 4)) {
    if (r.u8(at) != 0xFF) return std::nullopt;
    const uint8_t marker = r.u8(at + 1);
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;
    const uint16_t length = r.be16(at + 2);
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      return TovikImageProbe{"jpeg", {{r.be16(at + 7), r.be16(at + 5)}}, false};
    }
    if (length < 2) return std::nullopt;
    at += 2 + length;
  }
  return std::nullopt;
}

// SVG: an <svg> root near the start; its size from width and height, else from the view box.
std::optional<double> svgLength(std::string_view value) {
  std::string text(value);
  char* end = nullptr;
  const double number = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return std::nullopt;
  const std::string_view unit(end);
  if (!unit.empty() && unit != "px") return std::nullopt;
  if (!(number > 0)) return std::nullopt;
  return number;
}

std::optional<std::string_view> svgAttribute(std::string_view tag, std::string_view name) {
  std::size_t at = 0;
  while ((at = tag.find(name, at)) != std::string_view::npos) {
    const bool boundary =
        at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' || tag[at - 1] == '\r');
    std::size_t p = at + name.size();
    while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\n' || tag[p] == '\t' || tag[p] == '\r')) ++p;
    if (boundary && p < tag.size() && tag[p] == '=') {
      ++p;
      while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\n' || tag[p] == '\t' || tag[p] == '\r')) ++p;
      if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
        const std::size_t close = tag.find(tag[p], p + 1);
        if (close != std::string_view::npos) return tag.substr(p + 1, close - p - 1);
      }
    }
    at += name.size();
  }
  return std::nullopt;
}

Probe probeSvg(std::span<const uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()),
                              std::min<std::size_t>(bytes.size(), 4096));
  std::size_t at = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  // Only white space, an XML declaration, comments and a doctype may come before the root.
  while (true) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t'))
      ++at;
    if (text.substr(at, 4) == "<svg") break;
    std::string_view close;
    if (text.substr(at, 2) == "<?") {
      close = "?>";
    } else if (text.substr(at, 4) == "<!--") {
      close = "-->";
    } else if (text.substr(at, 2) == "<!") {
      close = ">";
    } else {
      return std::nullopt;
    }
    const std::size_t end = text.find(close, at + 2);
    if (end == std::string_view::npos) return std::nullopt;
    at = end + close.size();
  }
  const std::size_t tagEnd = text.find('>', at);
  if (tagEnd == std::string_view::npos) return std::nullopt;
  const std::string_view tag = text.substr(at, tagEnd - at);
  TovikImageProbe probe{"svg", {}, false};
  const auto width = svgAttribute(tag, "width"), height = svgAttribute(tag, "height");
  const auto w = width ? svgLength(*width) : std::nullopt, h = height ? svgLength(*height) : std::nullopt;
  if (w && h) {
    probe.sizes.push_back({static_cast<int>(*w + 0.5), static_cast<int>(*h + 0.5)});
  } else if (const auto viewBox = svgAttribute(tag, "viewBox")) {
    std::string box(*viewBox);
    for (char& c : box) c = c == ',' ? ' ' : c;
    double v[4];
    const char* p = box.c_str();
    int read = 0;
    for (; read < 4; ++read) {
      char* end = nullptr;
      v[read] = std::strtod(p, &end);
      if (end == p) break;
      p = end;
    }
    if (read == 4 && v[2] > 0 && v[3] > 0) {
      probe.sizes.push_back({static_cast<int>(v[2] + 0.5), static_cast<int>(v[3] + 0.5)});
    }
  }
  return probe;
}

// Multi-byte integer of the wireless bitmap header: 7 bits per byte, high bit continues.
std::optional<int> wbmpInteger(const ByteReader& r, std::size_t& at) {
  int value = 0;
  for (int i = 0; i < 4; ++i) {
    const uint8_t byte = r.u8(at++);
    value = (value << 7) | (byte & 0x7F);
    if ((byte & 0x80) == 0) return value;
  }
  return std::nullopt;
}

Probe probeWbmp(const ByteReader& r) {
  if (!r.has(0, 2) || r.u8(0) != 0 || r.u8(1) != 0) return std::nullopt;
  std::size_t at = 2;
  const auto width = wbmpInteger(r, at);
  const auto height = width ? wbmpInteger(r, at) : std::nullopt;
  if (!width || !height || *width == 0 || *height == 0) return std::nullopt;
  const std::size_t rowBytes = (static_cast<std::size_t>(*width) + 7) / 8;
  if (!r.has(at, rowBytes * static_cast<std::size_t>(*height))) return std::nullopt;
  return TovikImageProbe{"wbmp", {{*width, *height}}, false};
}

}  // namespace

std::optional<TovikImageProbe> probeImage(std::span<const uint8_t> bytes) {
  const ByteReader r(bytes);
  using Prober = Probe (*)(const ByteReader&);
  const Prober before[] = {probePng, probeGif, probeWebp, probeBmp, probeIco, probeJpeg};
  for (Prober prober : before) {
    try {
      if (auto probe = prober(r)) return probe;
    } catch (const ByteReader::OutOfRange&) {
      return std::nullopt;
    }
  }
  if (auto probe = probeSvg(bytes)) return probe;
  try {
    return probeWbmp(r);
  } catch (const ByteReader::OutOfRange&) {
    return std::nullopt;
  }
}

}  // namespace tovik::project

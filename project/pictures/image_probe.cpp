/*
 * Recognises a picture's kind and reads its declared sizes and transparency from the header,
 * without decoding pixels. probeImage offers the bytes to one prober after another, and each
 * returns nothing when the format is not its own or its header is unusable. Binary formats are
 * read at fixed offsets or by walking chunks and segments, while SVG is searched as text. The
 * sizes are only what the file claims, so callers must still check them.
 */
#include "project/pictures/image_probe.h"

#include <cmath>
#include <regex>
#include <string_view>

#include "project/pictures/byte_reader.h"

namespace tovik::project {
namespace {

using Probe = std::optional<TovikImageProbe>;

TovikImageProbe single(std::string kind, std::int64_t width, std::int64_t height, bool hasAlpha) {
  return TovikImageProbe{std::move(kind), {{width, height}}, hasAlpha};
}

// A palette picture is transparent when its transparency chunk comes before the image data.
bool pngHasTrns(const ByteReader& r) {
  std::size_t at = 8;
  // Each chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, hence the extra
  // 12 below. An IHDR of length 13 at offset 8 leads to the next chunk at 33.
  while (r.has(at, 8)) {
    const std::uint32_t length = r.be32(at);
    if (r.matches(at + 4, "tRNS")) return true;
    if (r.matches(at + 4, "IDAT") || r.matches(at + 4, "IEND")) return false;
    at += static_cast<std::size_t>(length) + 12;
  }
  return false;
}

Probe probePng(const ByteReader& r) {
  if (!r.matches(0, "\x89PNG\r\n\x1a\n") || r.size() < 26 || !r.matches(12, "IHDR")) return std::nullopt;
  const std::uint8_t colorType = r.u8(25);
  // Colour types 4 and 6 carry an alpha channel; type 3 is a palette, which needs the search for
  // tRNS.
  const bool alpha = colorType == 4 || colorType == 6 || (colorType == 3 && pngHasTrns(r));
  return single("png", r.be32(16), r.be32(20), alpha);
}

Probe probeGif(const ByteReader& r) {
  if (!r.matches(0, "GIF8") || r.size() < 10) return std::nullopt;
  // Transparency is reported as possible without looking at the frames, so a re-encoded GIF stays
  // a PNG.
  return single("gif", r.le16(6), r.le16(8), true);
}

Probe probeWebp(const ByteReader& r) {
  if (!r.matches(0, "RIFF") || !r.matches(8, "WEBP")) return std::nullopt;
  if (r.matches(12, "VP8 ")) {
    // A lossy key frame carries the start code 9D 01 2A before its size.
    if (r.size() < 30 || r.u8(23) != 0x9D || r.u8(24) != 0x01 || r.u8(25) != 0x2A) return std::nullopt;
    // Sizes take the low 14 bits; the two bits above them hold a scaling hint.
    return single("webp", r.le16(26) & 0x3FFF, r.le16(28) & 0x3FFF, false);
  }
  if (r.matches(12, "VP8L")) {
    if (r.size() < 25 || r.u8(20) != 0x2F) return std::nullopt;
    const std::uint32_t bits = r.le32(21);
    // Width and height are packed as 14-bit values, each one less than the real size, with an
    // alpha flag at bit 28. Stored 99 and 49 mean 100x50.
    return single("webp", (bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1, ((bits >> 28) & 1) != 0);
  }
  if (r.matches(12, "VP8X")) {
    if (r.size() < 30) return std::nullopt;
    const auto le24 = [&](std::size_t at) {
      return static_cast<std::int64_t>(r.u8(at)) | static_cast<std::int64_t>(r.u8(at + 1)) << 8 |
             static_cast<std::int64_t>(r.u8(at + 2)) << 16;
    };
    // The canvas size is held in two 24-bit fields, again one less than the real value; 0x10 is
    // the alpha flag.
    return single("webp", le24(24) + 1, le24(27) + 1, (r.u8(20) & 0x10) != 0);
  }
  return std::nullopt;
}

Probe probeBmp(const ByteReader& r) {
  if (!r.matches(0, "BM") || r.size() < 26) return std::nullopt;
  const std::int64_t width = r.le32s(18);
  // A negative height marks a bitmap stored top-down.
  const std::int64_t height = std::abs(static_cast<std::int64_t>(r.le32s(22)));
  // A zero height still passes here; fit refuses it later as a picture without a size.
  if (width <= 0) return std::nullopt;
  return single("bmp", width, height, false);
}

Probe probeIco(const ByteReader& r) {
  // The explicit length is needed because the signature contains zero bytes, which would otherwise
  // end the string at once.
  if (!r.matches(0, std::string_view("\0\0\1\0", 4)) || r.size() < 6) return std::nullopt;
  const std::size_t count = r.le16(4);
  // The whole directory must be present, so the reads in the loop stay in range.
  if (count == 0 || r.size() < 6 + 16 * count) return std::nullopt;
  TovikImageProbe probe{"ico", {}, false};
  for (std::size_t i = 0; i < count; ++i) {
    const std::int64_t width = r.u8(6 + 16 * i), height = r.u8(7 + 16 * i);
    // A size byte cannot hold 256, so 0 stands for it.
    probe.sizes.push_back({width == 0 ? 256 : width, height == 0 ? 256 : height});
  }
  return probe;
}

// C4, C8 and CC lie in the same range but do not start a frame, so they carry no picture size.
bool isStartOfFrame(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments after the start marker until a frame header gives the size. Reaching the end
// of the image or of the data first means no answer.
Probe probeJpeg(const ByteReader& r) {
  if (!r.has(0, 2) || r.u8(0) != 0xFF || r.u8(1) != 0xD8) return std::nullopt;
  std::size_t at = 2;
  while (at + 3 < r.size()) {
    if (r.u8(at) != 0xFF) {
      ++at;
      continue;
    }
    const std::uint8_t marker = r.u8(at + 1);
    // These markers stand alone, with no length field after them.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
      at += 2;
      continue;
    }
    if (marker == 0xD9) return std::nullopt;
    const std::size_t length = r.be16(at + 2);
    // The length counts its own two bytes, so anything below 2 is broken.
    if (length < 2) return std::nullopt;
    if (isStartOfFrame(marker)) {
      if (at + 9 > r.size()) return std::nullopt;
      // The frame header stores the height before the width.
      return single("jpeg", r.be16(at + 7), r.be16(at + 5), false);
    }
    // The length leaves out the two marker bytes: a segment at 2 with length 16 is followed by one
    // at 20.
    at += length + 2;
  }
  return std::nullopt;
}

std::string trimmedText(std::string_view text) {
  const char* blank = " \t\r\n\f\v";
  const std::size_t first = text.find_first_not_of(blank);
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(blank) - first + 1));
}

// A plain decimal number above 0, optionally in px or pt (both read as pixels), rounded.
std::optional<std::int64_t> svgLength(std::string_view value) {
  static const std::regex pattern(R"(^([0-9]*\.?[0-9]+)\s*(px|pt)?$)");
  const std::string text = trimmedText(value);
  std::smatch match;
  // Other units do not match: "12.5px" gives 13, while "50%" gives nothing and lets the caller try
  // the viewBox.
  if (!std::regex_match(text, match, pattern)) return std::nullopt;
  // A number too large for a double throws here, and probeImage then reports no picture.
  const double number = std::stod(match[1].str());
  if (!(number > 0)) return std::nullopt;
  return static_cast<std::int64_t>(std::llround(number));
}

std::optional<std::string> svgAttribute(const std::string& tag, const std::regex& pattern) {
  std::smatch match;
  if (!std::regex_search(tag, match, pattern)) return std::nullopt;
  return match[1].str();
}

std::optional<TovikImageSize> svgViewBoxSize(const std::string& viewBox) {
  static const std::regex separators(R"([\s,]+)");
  // Trimming matters because a leading separator would add an empty first part and spoil the count
  // of four.
  const std::string box = trimmedText(viewBox);
  std::vector<std::string> parts(std::sregex_token_iterator(box.begin(), box.end(), separators, -1),
                                 std::sregex_token_iterator());
  if (parts.size() != 4) return std::nullopt;
  // Only the last two numbers are the size: "0 0 24 24" gives 24x24.
  const auto width = svgLength(parts[2]), height = svgLength(parts[3]);
  if (!width || !height) return std::nullopt;
  return TovikImageSize{*width, *height};
}

Probe probeSvg(const ByteReader& r) {
  // Each byte is one character: the markup searched for is ASCII.
  std::string text;
  // Only the first 2048 bytes are searched, so a root element that starts later is not found.
  const std::size_t examined = std::min<std::size_t>(r.size(), 2048);
  for (std::size_t i = 0; i < examined; ++i) text.push_back(static_cast<char>(r.u8(i)));
  const std::size_t start = text.find("<svg");
  if (start == std::string::npos) return std::nullopt;
  // Before the root only declarations, processing instructions and comments may stand.
  for (std::size_t at = text.find('<'); at < start; at = text.find('<', at + 1)) {
    if (at + 1 >= text.size() || (text[at + 1] != '?' && text[at + 1] != '!')) return std::nullopt;
  }
  const std::size_t close = text.find('>', start);
  // If the tag is not closed within the examined text, the rest of that text is taken as the tag.
  const std::string tag = text.substr(start, close == std::string::npos ? std::string::npos : close - start);
  static const std::regex widthPattern(R"re(\bwidth\s*=\s*"([^"]*)")re");
  static const std::regex heightPattern(R"re(\bheight\s*=\s*"([^"]*)")re");
  static const std::regex viewBoxPattern(R"re(\bviewBox\s*=\s*"([^"]*)")re");
  TovikImageProbe probe{"svg", {}, false};
  const auto width = svgAttribute(tag, widthPattern), height = svgAttribute(tag, heightPattern);
  const auto w = width ? svgLength(*width) : std::nullopt, h = height ? svgLength(*height) : std::nullopt;
  // Both attributes must be usable, otherwise the viewBox decides. If that fails too, the probe
  // keeps its kind but has no sizes.
  if (w && h) {
    probe.sizes.push_back({*w, *h});
  } else if (const auto viewBox = svgAttribute(tag, viewBoxPattern)) {
    if (const auto size = svgViewBoxSize(*viewBox)) probe.sizes.push_back(*size);
  }
  return probe;
}

// The wireless bitmap's multi-byte integer: 7 bits a byte, most significant first, a clear top
// bit ends it; at most 4 bytes.
std::optional<std::int64_t> wbmpInteger(const ByteReader& r, std::size_t& at) {
  std::int64_t value = 0;
  for (int i = 0; i < 4; ++i) {
    if (!r.has(at, 1)) return std::nullopt;
    // The offset is the caller's and moves along, so the height is read right after the width. The
    // bytes 81 00 give (1 << 7) | 0 = 128.
    const std::uint8_t byte = r.u8(at++);
    value = (value << 7) | (byte & 0x7F);
    if ((byte & 0x80) == 0) return value;
  }
  return std::nullopt;
}

Probe probeWbmp(const ByteReader& r) {
  if (r.size() < 4 || r.u8(0) != 0 || r.u8(1) != 0) return std::nullopt;
  std::size_t at = 2;
  const auto width = wbmpInteger(r, at);
  if (!width || *width <= 0) return std::nullopt;
  const auto height = wbmpInteger(r, at);
  if (!height || *height <= 0) return std::nullopt;
  return single("wbmp", *width, *height, false);
}

}  // namespace

std::string TovikImageSize::toString() const { return std::to_string(width) + "x" + std::to_string(height); }

std::string TovikImageProbe::sizesAttribute() const {
  // The result is a space-separated list such as "16x16 32x32", or "any" when no size is known.
  if (sizes.empty()) return "any";
  std::string out;
  for (const TovikImageSize& s : sizes) {
    if (!out.empty()) out += ' ';
    out += s.toString();
  }
  return out;
}

std::string TovikImageProbe::toString() const { return "TovikImageProbe(" + kind + ", " + sizesAttribute() + ")"; }

std::optional<TovikImageProbe> probeImage(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return std::nullopt;
  const ByteReader r(bytes);
  using Prober = Probe (*)(const ByteReader&);
  // The first answer wins, so the order matters: wbmp, recognised by little more than two zero
  // bytes, comes after the formats with fuller signatures.
  const Prober probes[] = {probePng, probeGif, probeWebp, probeBmp, probeIco, probeJpeg, probeSvg, probeWbmp};
  try {
    for (Prober prober : probes) {
      if (auto probe = prober(r)) return probe;
    }
  } catch (const std::exception&) {
    // Every probe checks lengths first; a read that still fails gives no answer at all.
  }
  return std::nullopt;
}

}  // namespace tovik::project

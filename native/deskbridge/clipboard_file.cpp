/*
 * Turns the clipboard into a file path by asking xclip which targets it offers, then trying a file
 * list, PNG and BMP in that order. Each target read is a further blocking xclip run, and one that
 * is offered but yields no file falls through to the next. Image bytes are stored in the user's
 * runtime folder, BMP data after conversion to PNG through cairo. Failures come back as an empty
 * optional without a reason.
 */
#include "native/deskbridge/clipboard_file.h"

#include <cairo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "native/deskbridge/child_program.h"

namespace tovik::deskbridge {
namespace {

// A successful run that printed nothing gives an empty string, not none, so callers must still
// deal with empty data.
std::optional<std::string> clipboardTarget(const std::string& xclip, const std::string& target) {
  const auto output = runChildProgram(xclip, {"-selection", "clipboard", "-o", "-t", target});
  if (!output || output->exitCode != 0) return std::nullopt;
  return output->standardOutput;
}

// Compares whole lines after trimming trailing carriage returns and spaces, so a longer target
// that merely contains the name does not match.
bool clipboardOffers(const std::string& targets, const std::string& target) {
  size_t start = 0;
  while (start < targets.size()) {
    size_t end = targets.find('\n', start);
    if (end == std::string::npos) end = targets.size();
    std::string line = targets.substr(start, end - start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line == target) return true;
    start = end + 1;
  }
  return false;
}

// The -1 for a character that is not a hex digit lets the URI decoder test an escape before using
// it.
int clipboardHexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// 100-nanosecond intervals since 1 January 1601, as the pasted files have always been named.
uint64_t clipboardFileTime() {
  const auto since1970 = std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  // Nanoseconds divided by 100 give the unit; the constant is the 11644473600 seconds between 1601
  // and 1970 in that same unit.
  return uint64_t(since1970.count() / 100) + 116444736000000000ULL;
}

// A folder only this user can enter: made 0700, or an existing one that is a real folder of
// this user with no access for others.
std::optional<std::string> clipboardPrivateFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime || runtime[0] != '/') return std::nullopt;
  const std::string folder = std::string(runtime) + "/tovik-studio";
  // An existing folder is accepted here only because the checks below then decide whether it may
  // be used.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  struct stat info {};
  // lstat does not follow a symbolic link, so a link placed at this name fails the folder test
  // even when it points to a folder.
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid() ||
      (info.st_mode & 077) != 0)
    return std::nullopt;
  return folder;
}

// Assembles little-endian bytes whatever the host's order. The caller must make sure that at + 3
// is inside the vector; pngFromBmp does so with its 54-byte minimum, as its last header read ends
// at byte 33.
uint32_t bmpRead32(const std::vector<uint8_t>& bytes, size_t at) {
  return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
         uint32_t(bytes[at + 3]) << 24;
}

uint16_t bmpRead16(const std::vector<uint8_t>& bytes, size_t at) {
  return uint16_t(bytes[at] | bytes[at + 1] << 8);
}

// cairo hands over the PNG in pieces, so each call appends to the vector passed as the closure.
cairo_status_t bmpAppendPng(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::optional<std::string> firstLocalFileOfUriList(const std::string& uriList) {
  size_t start = 0;
  while (start < uriList.size()) {
    size_t end = uriList.find('\n', start);
    if (end == std::string::npos) end = uriList.size();
    std::string line = uriList.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    // In a uri-list, lines that begin with # are comments.
    if (line.empty() || line[0] == '#') continue;
    std::string rest;
    if (line.rfind("file:///", 0) == 0) {
      rest = line.substr(7);
    } else if (line.rfind("file://localhost/", 0) == 0) {
      rest = line.substr(16);
    } else {
      continue;
    }
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
      // "%20" becomes 2 * 16 + 0 = 32, a space. A percent sign without two hex digits after it is
      // kept as it stands, so "100%" survives.
      if (rest[i] == '%' && i + 2 < rest.size() && clipboardHexValue(rest[i + 1]) >= 0 &&
          clipboardHexValue(rest[i + 2]) >= 0) {
        path.push_back(char(clipboardHexValue(rest[i + 1]) * 16 + clipboardHexValue(rest[i + 2])));
        i += 2;
      } else {
        path.push_back(rest[i]);
      }
    }
    // A decoded "%00" would cut the path short in C calls, so such an entry is passed over and the
    // next line is tried.
    if (path.find('\0') != std::string::npos) continue;
    return path;
  }
  return std::nullopt;
}

std::optional<std::string> writePrivatePastedFile(const std::vector<uint8_t>& bytes) {
  const std::optional<std::string> folder = clipboardPrivateFolder();
  if (!folder || bytes.empty()) return std::nullopt;
  const std::string path = *folder + "/pasted-" + std::to_string(clipboardFileTime()) + ".png";
  // O_EXCL makes a name that is already taken fail, so two pastes with the same time stamp cannot
  // overwrite each other.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return std::nullopt;
  size_t written = 0;
  // write may take fewer bytes than asked, so the loop goes on from where it stopped and repeats a
  // call interrupted by a signal.
  while (written < bytes.size()) {
    const ssize_t step = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (step < 0 && errno == EINTR) continue;
    if (step <= 0) break;
    written += size_t(step);
  }
  // Some file systems report a failed write only on close, so its result counts towards success.
  const bool closed = ::close(fd) == 0;
  if (written != bytes.size() || !closed) return std::nullopt;
  return path;
}

std::optional<std::vector<uint8_t>> pngFromBmp(const std::vector<uint8_t>& bmp) {
  // 54 bytes are the 14-byte file header and the 40-byte info header, which also keeps the
  // fixed-offset reads below within the data.
  if (bmp.size() < 54 || bmp[0] != 'B' || bmp[1] != 'M') return std::nullopt;
  const uint32_t pixelOffset = bmpRead32(bmp, 10);
  const uint32_t headerSize = bmpRead32(bmp, 14);
  if (headerSize < 40) return std::nullopt;
  const int32_t width = int32_t(bmpRead32(bmp, 18));
  const int32_t signedHeight = int32_t(bmpRead32(bmp, 22));
  const uint16_t bitsPerPixel = bmpRead16(bmp, 28);
  const uint32_t compression = bmpRead32(bmp, 30);
  const bool topDown = signedHeight < 0;
  // A negative height marks rows stored top first. It is widened before negation because the
  // lowest 32-bit value has no positive counterpart.
  const int64_t height = topDown ? -int64_t(signedHeight) : signedHeight;
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return std::nullopt;
  if (!(bitsPerPixel == 24 || bitsPerPixel == 32) || !(compression == 0 || (compression == 3 && bitsPerPixel == 32)))
    return std::nullopt;
  // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
  // words, so 12 bytes instead of 9.
  const size_t rowBytes = ((size_t(bitsPerPixel) * size_t(width) + 31) / 32) * 4;
  // The offset is tested first so that the subtraction cannot wrap. The size limits above keep the
  // product at 2^30 or less.
  if (pixelOffset > bmp.size() || rowBytes * size_t(height) > bmp.size() - pixelOffset) return std::nullopt;

  const size_t bytesPerPixel = bitsPerPixel / 8;
  // A 32-bit picture whose alpha is all zero carries no alpha at all.
  bool hasAlpha = false;
  // Taken literally, all-zero alpha would make the picture invisible. One nonzero alpha byte is
  // enough for every pixel's alpha to be used.
  if (bitsPerPixel == 32) {
    for (int64_t y = 0; y < height && !hasAlpha; ++y)
      for (int32_t x = 0; x < width && !hasAlpha; ++x)
        hasAlpha = bmp[pixelOffset + size_t(y) * rowBytes + size_t(x) * 4 + 3] != 0;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, int(height));
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return std::nullopt;
  }
  // cairo requires a flush before its pixels are touched directly and mark_dirty afterwards.
  cairo_surface_flush(surface);
  unsigned char* target = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int64_t y = 0; y < height; ++y) {
    // Rows are normally stored bottom first: with height 3, output row 0 comes from source row 2.
    const int64_t sourceRow = topDown ? y : height - 1 - y;
    const uint8_t* in = bmp.data() + pixelOffset + size_t(sourceRow) * rowBytes;
    auto* out = reinterpret_cast<uint32_t*>(target + size_t(y) * size_t(stride));
    for (int32_t x = 0; x < width; ++x, in += bytesPerPixel) {
      const uint32_t a = hasAlpha ? in[3] : 255;
      // ARGB32 holds colours already multiplied by alpha, and adding 127 rounds to the nearest
      // value: 200 at alpha 128 gives (25600 + 127) / 255 = 100. The source bytes are in blue,
      // green, red order.
      const uint32_t r = (in[2] * a + 127) / 255, g = (in[1] * a + 127) / 255, b = (in[0] * a + 127) / 255;
      out[x] = a << 24 | r << 16 | g << 8 | b;
    }
  }
  cairo_surface_mark_dirty(surface);
  std::vector<uint8_t> png;
  const cairo_status_t status = cairo_surface_write_to_png_stream(surface, bmpAppendPng, &png);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS || png.empty()) return std::nullopt;
  return png;
}

std::optional<std::string> pasteboardFile() {
  const std::optional<std::string> xclip = findOnPath("xclip");
  if (!xclip) return std::nullopt;
  const std::optional<std::string> targets = clipboardTarget(*xclip, "TARGETS");
  if (!targets) return std::nullopt;
  if (clipboardOffers(*targets, "text/uri-list")) {
    if (const auto list = clipboardTarget(*xclip, "text/uri-list")) {
      // A list that names only remote files gives none here, and the image targets still get their
      // turn.
      if (auto file = firstLocalFileOfUriList(*list)) return file;
    }
  }
  if (clipboardOffers(*targets, "image/png")) {
    if (const auto png = clipboardTarget(*xclip, "image/png"); png && !png->empty()) {
      if (auto file = writePrivatePastedFile(std::vector<uint8_t>(png->begin(), png->end()))) return file;
    }
  }
  if (clipboardOffers(*targets, "image/bmp")) {
    if (const auto bmp = clipboardTarget(*xclip, "image/bmp")) {
      if (const auto png = pngFromBmp(std::vector<uint8_t>(bmp->begin(), bmp->end()))) {
        if (auto file = writePrivatePastedFile(*png)) return file;
      }
    }
  }
  return std::nullopt;
}

}  // namespace tovik::deskbridge

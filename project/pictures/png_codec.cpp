/*
 * Reads PNG through libpng's simplified API and writes it through the classic row API. Writing
 * runs in a fixed order: a PngWriter is created, the header is set, then the palette if there is
 * one, then the rows, while the compressed bytes collect in the writer's vector. Each writing step
 * that can fail inside libpng sits in a small function with its own setjmp that returns false, and
 * the public encoders turn that into an exception.
 */
#include "project/pictures/png_codec.h"

#include <png.h>

#include <csetjmp>
#include <stdexcept>
#include <string>

namespace tovik::project {

// Reads the header first and checks the declared size before allocating pixels, then lets libpng
// convert whatever the file holds to 8-bit RGBA.
RgbaImage decodePng(std::span<const uint8_t> bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    const std::string message = image.message;
    png_image_free(&image);
    throw ImageDecodeError("PNG: " + message);
  }
  // png_image is a C struct without a destructor, so its read state must be released by hand
  // before the exception moves on.
  try {
    checkDecodableSize(image.width, image.height);
  } catch (...) {
    png_image_free(&image);
    throw;
  }
  image.format = PNG_FORMAT_RGBA;
  RgbaImage out(static_cast<int>(image.width), static_cast<int>(image.height));
  // A row stride of 0 means tightly packed rows, as RgbaImage stores them. On success this call
  // also frees the read state, so the normal return needs no png_image_free.
  if (png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr) == 0) {
    const std::string message = image.message;
    png_image_free(&image);
    throw ImageDecodeError("PNG: " + message);
  }
  return out;
}

namespace {

// Owns the libpng write state and the encoded output. It cannot be copied, since libpng keeps a
// pointer to this very object and two copies would destroy the same state.
struct PngWriter {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::vector<uint8_t> out;

  PngWriter() {
    png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) throw std::runtime_error("PNG: out of memory");
    info = png_create_info_struct(png);
    if (info == nullptr) {
      // The destructor does not run when a constructor throws, so the first struct is released
      // here.
      png_destroy_write_struct(&png, nullptr);
      throw std::runtime_error("PNG: out of memory");
    }
    png_set_write_fn(png, this, &PngWriter::write, nullptr);
  }
  ~PngWriter() { png_destroy_write_struct(&png, &info); }
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  // Called by libpng for each piece of output; the object comes back through the io pointer set in
  // the constructor.
  static void write(png_structp png, png_bytep data, png_size_t length) {
    auto* self = static_cast<PngWriter*>(png_get_io_ptr(png));
    self->out.insert(self->out.end(), data, data + length);
  }
};

// libpng reports errors by longjmp; everything that needs unwinding lives outside this frame.
bool writeRows(PngWriter& writer, std::vector<png_bytep>& rows) {
  // The jump target is valid only while the function that called setjmp is running, so each helper
  // sets its own instead of relying on an earlier one.
  if (setjmp(png_jmpbuf(writer.png))) return false;
  png_set_filter(writer.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH);
  png_write_info(writer.png, writer.info);
  png_write_image(writer.png, rows.data());
  png_write_end(writer.png, nullptr);
  return true;
}

bool setHeader(PngWriter& writer, int width, int height, int colorType) {
  if (setjmp(png_jmpbuf(writer.png))) return false;
  png_set_IHDR(writer.png, writer.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  return true;
}

// The palette goes in before the transparency, whose entries refer to it by position. An empty
// `alphas` leaves out the transparency chunk, making every entry opaque.
bool setPalette(PngWriter& writer, std::vector<png_color>& colors, std::vector<png_byte>& alphas) {
  if (setjmp(png_jmpbuf(writer.png))) return false;
  png_set_PLTE(writer.png, writer.info, colors.data(), static_cast<int>(colors.size()));
  if (!alphas.empty())
    png_set_tRNS(writer.png, writer.info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
  return true;
}

}  // namespace

std::vector<uint8_t> encodePng(const RgbaImage& image, PngChannels channels) {
  PngWriter writer;
  const bool alpha = channels == PngChannels::rgba;
  if (!setHeader(writer, image.width, image.height, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB)) {
    throw std::runtime_error("PNG: cannot write the header");
  }
  std::vector<uint8_t> rgb;
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
  const auto w = static_cast<std::size_t>(image.width);
  if (alpha) {
    // With alpha, the row pointers lead straight into the source pixels. The cast only satisfies
    // libpng's signature; writing does not change the rows.
    for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = const_cast<png_bytep>(&image.pixels[y * w * 4]);
  } else {
    // Without alpha, the pixels are repacked from four bytes to three. `rgb` is sized once
    // beforehand, so the row pointers taken below stay valid.
    rgb.resize(w * rows.size() * 3);
    for (std::size_t i = 0, n = w * rows.size(); i < n; ++i) {
      rgb[i * 3] = image.pixels[i * 4];
      rgb[i * 3 + 1] = image.pixels[i * 4 + 1];
      rgb[i * 3 + 2] = image.pixels[i * 4 + 2];
    }
    for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = &rgb[y * w * 3];
  }
  if (!writeRows(writer, rows)) throw std::runtime_error("PNG: cannot write the picture");
  // A member is not moved implicitly on return, so without std::move the whole file would be
  // copied.
  return std::move(writer.out);
}

std::vector<uint8_t> encodePalettedPng(const PalettedImage& image) {
  PngWriter writer;
  if (!setHeader(writer, image.width, image.height, PNG_COLOR_TYPE_PALETTE)) {
    throw std::runtime_error("PNG: cannot write the header");
  }
  std::vector<png_color> colors;
  std::vector<png_byte> alphas;
  for (const auto& entry : image.palette) colors.push_back({entry[0], entry[1], entry[2]});
  // Only the entries up to the last translucent one need an alpha value.
  std::size_t lastTranslucent = 0;
  // Holds a count, not an index: alphas 255, 0, 255, 128, 255 give 4, so four values are stored
  // and the fifth entry defaults to opaque. An opaque palette gives 0.
  for (std::size_t i = 0; i < image.palette.size(); ++i) {
    if (image.palette[i][3] != 255) lastTranslucent = i + 1;
  }
  for (std::size_t i = 0; i < lastTranslucent; ++i) alphas.push_back(image.palette[i][3]);
  if (!setPalette(writer, colors, alphas)) throw std::runtime_error("PNG: cannot write the palette");
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
  for (std::size_t y = 0; y < rows.size(); ++y) {
    rows[y] = const_cast<png_bytep>(&image.indexes[y * static_cast<std::size_t>(image.width)]);
  }
  if (!writeRows(writer, rows)) throw std::runtime_error("PNG: cannot write the picture");
  return std::move(writer.out);
}

}  // namespace tovik::project

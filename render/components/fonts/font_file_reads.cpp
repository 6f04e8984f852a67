#include "render/components/fonts/font_file_reads.h"

#include "render/runtime/hosts/tovik_bytes_loader_interface.h"
#include "render/runtime/hosts/tovik_data_loader_interface.h"

namespace tovik::render {

std::optional<FontFileReaders> fontFileReadersOf(const std::shared_ptr<TovikDataLoaderInterface>& loader) {
  auto bytesLoader = std::dynamic_pointer_cast<TovikBytesLoaderInterface>(loader);
  if (!loader || !bytesLoader) return std::nullopt;
  return FontFileReaders{
      [bytesLoader](const std::string& path) { return bytesLoader->loadBytes(path); },
      [loader](const std::string& path) { return loader->loadString(path); },
  };
}

base::Future<std::optional<std::string>> readFontManifest(TovikLoadString loadString, std::string path) {
  std::optional<std::string> manifest;
  try {
    // Named first: temporaries inside a co_await expression are not safe with this compiler.
    base::Future<std::optional<std::string>> read = loadString(path);
    manifest = co_await read;
  } catch (...) {
    manifest.reset();
  }
  co_return manifest;
}

base::Future<std::optional<std::vector<std::uint8_t>>> readFontFile(TovikLoadBytes loadBytes, std::string path) {
  std::optional<std::vector<std::uint8_t>> bytes;
  try {
    base::Future<std::optional<std::vector<std::uint8_t>>> read = loadBytes(path);
    bytes = co_await read;
  } catch (...) {
    bytes.reset();
  }
  if (bytes && bytes->empty()) bytes.reset();
  co_return bytes;
}

bool tovikIsNonBlank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n\f\v") != std::string::npos;
}

}  // namespace tovik::render

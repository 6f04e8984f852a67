/*
 * Reads font manifests and font files through loader functions and registers font bytes with the
 * toolkit. Exceptions from a read end here as an empty optional, so callers test for a value
 * instead of catching. registerFontFileOf joins reading and registering and tells the two failures
 * apart in its report.
 */
#include "render/components/fonts/font_file_reads.h"

#include "base/json/json.h"
#include "quillon/painting/font_registry.h"

#include "render/runtime/hosts/tovik_bytes_loader_interface.h"
#include "render/runtime/hosts/tovik_data_loader_interface.h"

namespace tovik::render {

// Both readers use the same loader object through two interfaces, and each lambda holds a shared
// pointer, so the loader lives as long as either reader does. A null loader gives none.
std::optional<FontFileReaders> fontFileReadersOf(const std::shared_ptr<TovikDataLoaderInterface>& loader) {
  auto bytesLoader = std::dynamic_pointer_cast<TovikBytesLoaderInterface>(loader);
  if (!loader || !bytesLoader) return std::nullopt;
  return FontFileReaders{
      [bytesLoader](const std::string& path) { return bytesLoader->loadBytes(path); },
      [loader](const std::string& path) { return loader->loadString(path); },
  };
}

// The parameters are taken by value because a coroutine keeps its own copies across a suspension,
// while a reference could outlive what the caller passed.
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
  // An empty file counts as unreadable, so registerFontFileOf reports "could not be read" for it
  // rather than "is not a font file".
  if (bytes && bytes->empty()) bytes.reset();
  co_return bytes;
}

base::Future<bool> registerFontFileOf(TovikLoadBytes loadBytes, std::string path, std::string family,
                                      std::string subject, TovikFontProblemReport report) {
  base::Future<std::optional<std::vector<std::uint8_t>>> read = readFontFile(loadBytes, path);
  const std::optional<std::vector<std::uint8_t>> bytes = co_await read;
  if (!bytes) {
    // The report may be an empty std::function, and calling one throws, hence the test before each
    // use.
    if (report) report(subject + ": " + path + " could not be read");
    co_return false;
  }
  if (!quillon::FontRegistry::registerFontBytes(*bytes, family)) {
    if (report) report(subject + ": " + path + " is not a font file");
    co_return false;
  }
  co_return true;
}

void reportUnusableFontManifest(const std::optional<std::string>& text, const std::string& path,
                                const TovikFontProblemReport& report) {
  // A missing or blank manifest passes silently. The text "[]" parses but is no object, so it is
  // reported.
  if (!report || !text || !tovikIsNonBlank(*text)) return;
  const std::optional<base::Json> json = base::tryParseJson(*text);
  if (!json || !json->is_object()) report(path + " is not a JSON object");
}

bool tovikIsNonBlank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n\f\v") != std::string::npos;
}

}  // namespace tovik::render

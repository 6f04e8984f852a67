#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "language/elements/tovik_root_element.h"
#include "language/values/tovik_value.h"

namespace tovik::editor {

using ChromeTextSource = std::function<base::Future<std::optional<std::string>>()>;
using ChromeImportLoader = std::function<base::Future<std::optional<std::string>>(const std::string& path)>;
using ChromeHostValues = std::map<std::string, language::TovikValue>;

// What an import loader gave for each path while a document was parsed, in the order asked.
using ChromeRecordedImports = std::vector<std::pair<std::string, std::optional<std::string>>>;

// What one read of a studio interface document came to.
struct ChromeDocumentLoad {
  enum class Kind { unchanged, loaded, failed };
  Kind kind = Kind::failed;
  language::TovikRootElementPtr tree;
  std::string text;
  ChromeRecordedImports imports;
  std::string reason;
};

// What the last good read left: the text and imports of the tree on screen.
struct ChromeShownDocument {
  bool hasTree = false;
  std::string text;
  ChromeRecordedImports imports;
};

struct ChromeDocumentRequest {
  ChromeTextSource source;
  std::string documentPath;
  ChromeImportLoader importLoader;
  std::optional<ChromeHostValues> hostValues;
};

// Reads, compares, parses and binds one document: unchanged when the text and every recorded
// import read as before (nothing parsed), else the bound tree or the reason it cannot be shown.
// Never throws.
base::Future<ChromeDocumentLoad> loadChromeDocument(ChromeDocumentRequest request, ChromeShownDocument shown);

// A document read at once: the bound tree, or the reason it cannot be shown; `needsImports`
// (and neither) when it imports others, which only loadChromeDocument can load. Never throws.
struct ChromeMarkupParse {
  language::TovikRootElementPtr tree;
  std::string reason;
  bool needsImports = false;
};
ChromeMarkupParse parseChromeMarkup(const std::string& text, const std::string& documentPath);

// The diagnostic line of a document that cannot be shown.
std::string chromeFailureLine(const std::string& documentPath, const std::string& reason);

inline constexpr const char* kChromeUnread = "не прочитался: ";
inline constexpr const char* kChromeEmpty = "пуст или не найден";
inline constexpr const char* kChromeUnparsed = "не разобрался: ";
inline constexpr const char* kChromeNothingToDraw = "в корне нечего рисовать — только макросы и импорты";

}  // namespace tovik::editor

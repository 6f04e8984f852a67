#pragma once

#include <optional>
#include <string>
#include <vector>

#include "language/elements/tovik_ordered_map.h"
#include "language/values/tovik_value.h"
#include "web/compile_warning.h"

namespace tovik::web {

using PageData = language::TovikOrderedMap<std::string, language::TovikValue>;
using IconNames = language::TovikOrderedMap<std::string, std::vector<std::string>>;

class CompiledPage;

// The result of one page compile.
struct RenderPlan {
  std::string html;
  std::string css;
  std::string sharedCss;
  std::string pageCss;
  std::string script;
  PageData data;
  std::string localeRuntime;
  std::vector<CompileWarning> warnings;
  std::optional<std::string> description;
  std::optional<std::string> title;
  std::optional<std::string> lang;
  std::vector<std::string> jsonLd;
  std::vector<std::string> preloadFonts;
  IconNames iconNames;

  CompiledPage toPage() const;
};

struct DocumentOptions {
  // Style sheet addresses; none inlines the style sheet.
  std::optional<std::vector<std::string>> cssLinks;
  // Font addresses to preload; none uses the page's own.
  std::optional<std::vector<std::string>> preloadFonts;
};

enum class ThemeSwitching { fixed, switchable };

// A compiled page, ready to be written as a document.
class CompiledPage {
 public:
  std::string html;
  std::string css;
  IconNames iconNames;
  std::vector<std::string> preloadFonts;
  std::string sharedCss;
  std::string pageCss;
  std::string script;
  std::optional<std::string> description;
  std::optional<std::string> title;
  std::optional<std::string> lang;
  std::vector<std::string> jsonLd;
  std::vector<CompileWarning> warnings;
  PageData data;
  std::string localeRuntime;

  // The whole HTML document. `headExtra` is markup the site layer made and goes in unchanged.
  std::string toDocument(const std::string& headExtra, ThemeSwitching theme, const std::string& fallbackTitle,
                         const DocumentOptions& options = {}) const;
};

// A JSON-LD text in its script element, on a new line.
std::string jsonLdScript(const std::string& json);

// The MIME type of a font address by its extension.
std::string fontMimeType(const std::string& address);

}  // namespace tovik::web

// Feeds arbitrary text to the document analyzer, then asks for completion and hover at a few
// places chosen by the input: no document may crash, hang or exhaust memory in the language
// services; parse errors are fine. A document whose macros fan out is run but not kept
// (macro_fan_out.h).

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/catalog/tovik_theme_catalog.h"
#include "analysis/completion/completion_provider.h"
#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/hover/hover_resolver.h"
#include "analysis/metadata/builder_registry.h"
#include "fuzz/macro_fan_out.h"

namespace {

using namespace tovik::analysis;

constexpr std::string_view kVocabulary =
    "Builder Column type: multiWidget\n"
    "Builder Text\n"
    "  Argument \"text\" orvoType: \"String\"\n"
    "  Param color orvoType: \"Color\"\n"
    "  Param maxLines orvoType: \"int\"\n"
    "  Param duration orvoType: \"Duration\"\n"
    "Builder Container\n"
    "  Param decoration\n"
    "    Param color orvoType: \"Color\"\n"
    "    Param radius orvoType: \"double\"\n";

std::shared_ptr<const BuilderRegistry> vocabulary() {
  static const auto registry =
      std::make_shared<const BuilderRegistry>(BuilderRegistry::fromTovik(std::string(kVocabulary)));
  return registry;
}

ThemeCatalogSource catalog() {
  static const auto shared = std::make_shared<const TovikThemeCatalog>([] {
    TovikThemeCatalog c;
    c.addToken("colors.primary", {"0xFF0000FF", "fuzz"});
    c.addGroup("colors");
    c.strings = {"cta"};
    return c;
  }());
  return [] { return shared; };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  AnalyzerCollaborators collaborators{vocabulary(), {}};
  collaborators.themeCatalog = catalog();
  std::optional<AnalysisResult> result;
  try {
    result.emplace(TovikDocumentAnalyzer(collaborators).analyze(text));
  } catch (const std::exception&) {
    // A document the parser refuses ends here by design.
    return 0;
  }
  const std::int64_t offsets[] = {0, std::int64_t(size / 2), std::int64_t(size),
                                  size ? std::int64_t(data[0]) % std::int64_t(size + 1) : 0};
  for (const std::int64_t offset : offsets) {
    try {
      (void)CompletionProvider(vocabulary(), {}, catalog()).complete(*result, text, offset);
      (void)HoverResolver(vocabulary(), catalog()).resolve(*result, text, offset);
    } catch (const std::exception&) {
      // Services may refuse a position; they must not crash.
    }
  }
  return result->tree() ? tovik::fuzz::keepUnlessFannedOut(*result->tree()) : 0;
}

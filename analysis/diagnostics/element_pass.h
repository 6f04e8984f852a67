#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "analysis/actions/fix_narrative.h"
#include "analysis/parser/analysis_result.h"

namespace tovik::language {
class TovikElement;
}

namespace tovik::analysis {

class BuilderRegistry;
struct BuilderMetadata;

// Whether the open project builds a website, where some elements and parameters do nothing.
enum class WebTarget { none, website };

// The wire code of the finding for a built-in element name whose builder is still the
// renderer's placeholder. Not catalogued: it marks a gap in this build, not a fault of the document.
inline constexpr std::string_view kElementNotBuiltCode = "element_not_built";

// The element pass of the analyzer: every element of the document against the registry's
// vocabulary.
class ElementPass {
 public:
  explicit ElementPass(const BuilderRegistry& registry, WebTarget web = WebTarget::none)
      : registry_(registry), web_(web) {}

  void validate(AnalysisResult& result, std::string_view text) const;

  // "Unknown element '<name>' — " + the fix narrative's promise, and its Russian form.
  [[nodiscard]] std::string unknownElementMessage(const std::string& name) const;
  [[nodiscard]] std::string unknownElementMessageRu(const std::string& name) const;
  // "Unknown parameter '<key>' on element '<element>' — " + the fix narrative's promise. A key
  // written on its element's own line is never commented out, so it is left to the author.
  [[nodiscard]] static std::string unknownParamMessage(const std::string& key, const std::string& element,
                                                       const BuilderMetadata& metadata,
                                                       bool onElementLine = false);
  [[nodiscard]] static std::string unknownParamMessageRu(const std::string& key, const std::string& element,
                                                         const BuilderMetadata& metadata,
                                                         bool onElementLine = false);

 private:
  [[nodiscard]] FixNarrative narrativeFor(const std::string& name, const std::vector<std::string>& names) const;

  void validateWebNoOps(const language::TovikElement& element, const SourceRange& range, AnalysisResult& result) const;
  void validateNamedParams(const language::TovikElement& element, const BuilderMetadata& metadata,
                           const SourceRange& range, AnalysisResult& result, std::string_view text) const;
  static void validateRequiredParams(const language::TovikElement& element, const BuilderMetadata& metadata,
                                     const SourceRange& range, AnalysisResult& result);
  [[nodiscard]] bool readByParent(const language::TovikElement& element, const std::string& key) const;
  struct CaseTexts {
    // Shared by every finding of the case, of an unknown parameter or an unknown element.
    FindingText message;
    FindingText messageRu;
    OptionalFindingText suggestion;
  };
  // Both texts and the suggestion of an unknown parameter's finding, made once per element name,
  // key and line kind: a large document repeats the same unknown keys thousands of times.
  [[nodiscard]] const CaseTexts& unknownParamTexts(const std::string& key, const std::string& element,
                                                           const BuilderMetadata& metadata,
                                                           bool onElementLine) const;

  // Both texts and the suggestion of an unknown element's finding, made once per name: a large
  // document repeats the same unknown names thousands of times.
  [[nodiscard]] const CaseTexts& unknownElementTexts(const std::string& name,
                                                             const std::vector<std::string>& names) const;

  const BuilderRegistry& registry_;
  WebTarget web_;
  mutable std::unordered_map<std::string, CaseTexts> unknownParamTexts_;
  mutable std::unordered_map<std::string, CaseTexts> unknownElementTexts_;
};

}  // namespace tovik::analysis

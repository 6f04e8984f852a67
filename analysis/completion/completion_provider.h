#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/catalog/tovik_theme_catalog.h"
#include "analysis/completion/completion_item.h"
#include "analysis/parser/analysis_result.h"

namespace tovik::analysis {

class BuilderRegistry;
struct BuilderMetadata;
struct ParamDescriptor;

// Proposes what may be typed at a cursor: element names, parameter names and values, child
// macros and object fields. Holds no state between calls and never sorts its items.
class CompletionProvider {
 public:
  explicit CompletionProvider(std::shared_ptr<const BuilderRegistry> registry,
                              std::vector<std::string> importPaths = {}, ThemeCatalogSource themeCatalog = nullptr);

  [[nodiscard]] std::vector<CompletionItem> complete(const AnalysisResult& result, std::string_view text,
                                                     std::int64_t offset,
                                                     const AnalysisResult* importScope = nullptr) const;

 private:
  struct ValueContext {
    std::string paramName;
    std::string valuePrefix;
  };

  [[nodiscard]] std::optional<std::vector<CompletionItem>> completeForBuilder(
      const std::string& builderName, const std::string& prefix, const language::TovikElement& element,
      const AnalysisResult& result, std::string_view linePrefix) const;
  [[nodiscard]] std::optional<std::vector<CompletionItem>> completeObjectElement(
      const language::TovikElement& object, const std::string& prefix, std::string_view linePrefix) const;
  [[nodiscard]] std::vector<CompletionItem> completeParamNames(const BuilderMetadata& builder,
                                                               const std::string& prefix,
                                                               const language::TovikElement& element,
                                                               const AnalysisResult& result) const;
  [[nodiscard]] static std::vector<CompletionItem> completeParamValues(const BuilderMetadata& builder,
                                                                       const ValueContext& context);
  [[nodiscard]] static std::vector<CompletionItem> completePositionalValues(const BuilderMetadata& builder);
  [[nodiscard]] static std::vector<CompletionItem> completeFromParams(const std::vector<ParamDescriptor>& params,
                                                                      const std::string& prefix,
                                                                      const std::optional<ValueContext>& context);
  [[nodiscard]] std::vector<CompletionItem> completeElementNames(const std::string& prefix, bool nested) const;
  [[nodiscard]] bool acceptsChildElements(const std::string& name) const;

  [[nodiscard]] static std::optional<ValueContext> paramValueContext(std::string_view linePrefix);
  [[nodiscard]] static bool isPositionalContext(std::string_view linePrefix);
  [[nodiscard]] static bool isValueContext(std::string_view linePrefix);
  [[nodiscard]] static std::vector<CompletionItem> paramNameItems(const ParamDescriptor& param);

  // Reference contexts: each a textual test on the text before the cursor (byte offset).
  [[nodiscard]] std::optional<std::vector<CompletionItem>> completeReferences(
      std::string_view text, std::size_t cursor, std::string_view linePrefix, const std::string& prefix,
      const language::TovikElement* element, const AnalysisResult& result, const AnalysisResult* importScope) const;
  // "namespace.member": the namespace's methods.
  [[nodiscard]] static std::optional<std::vector<CompletionItem>> completeNamespaceMembers(std::string_view text,
                                                                                           std::size_t cursor);
  // "$theme.group.member" and "$strings.key": the catalogue's next segments or keys.
  [[nodiscard]] std::optional<std::vector<CompletionItem>> completeThemeMembers(std::string_view text,
                                                                               std::size_t cursor) const;

  std::shared_ptr<const BuilderRegistry> registry_;
  std::vector<std::string> importPaths_;
  ThemeCatalogSource themeCatalog_;
};

}  // namespace tovik::analysis

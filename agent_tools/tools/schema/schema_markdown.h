#pragma once

// The Markdown of parameters shared by element and value type references: the full tree, the
// collapsed one-line form with its field names, and the small texts both are built from.

#include <optional>
#include <string>
#include <vector>

namespace tovik::analysis {
struct ParamDescriptor;
struct ChildMacroDescriptor;
struct ExampleBlock;
}  // namespace tovik::analysis

namespace tovik::agent_tools {

class SchemaMarkdown {
 public:
  static constexpr int kCollapsedFieldNames = 12;

  [[nodiscard]] std::string paramMd(const analysis::ParamDescriptor& param, int depth = 0, bool nested = true) const;
  // One line plus, for a parameter with nesting, its first field names and how to open it.
  [[nodiscard]] std::string compactParamMd(const analysis::ParamDescriptor& param, const std::string& hint) const;
  [[nodiscard]] std::vector<std::string> fieldsMd(const analysis::ParamDescriptor& shape) const;
  [[nodiscard]] std::optional<std::string> firstDoc(const analysis::ParamDescriptor& param) const;
  // A default worth showing: a plain word or number, or the last part of a qualified name.
  [[nodiscard]] static std::optional<std::string> cleanDefault(const std::optional<std::string>& text);
  [[nodiscard]] static std::string listSyntaxHint(const std::string& name, const std::optional<std::string>& itemType);
  [[nodiscard]] static std::vector<std::string> nestedFieldNames(const analysis::ParamDescriptor& param);
  [[nodiscard]] static bool hasNesting(const analysis::ParamDescriptor& param);
  [[nodiscard]] static std::string childMacroLabel(const analysis::ChildMacroDescriptor& slot);
  // An optional italic title, then the code fenced as markup.
  [[nodiscard]] static std::string exampleMd(const analysis::ExampleBlock& example);
};

// The text up to its first line break.
[[nodiscard]] std::string firstLineOf(const std::string& text);
// Each text between backticks, joined.
[[nodiscard]] std::string codeSpansJoined(const std::vector<std::string>& texts, const std::string& separator);

}  // namespace tovik::agent_tools

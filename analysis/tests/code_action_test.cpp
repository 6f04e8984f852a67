#include "analysis/actions/code_action_provider.h"

#include <gtest/gtest.h>

#include "analysis/metadata/builder_registry.h"
#include "base/json/json.h"

namespace tovik::analysis {
namespace {

Diagnostic finding(std::string code, std::string message) {
  return Diagnostic{DiagnosticSeverity::warning, {}, std::move(message), std::move(code), std::nullopt};
}

std::vector<std::string> titles(const std::vector<CodeAction>& actions) {
  std::vector<std::string> out;
  for (const CodeAction& action : actions) out.push_back(action.title);
  return out;
}

TEST(CodeActionProvider, SuggestionsByKind) {
  const auto registry = BuilderRegistry::fromTovik(
      "Builder Column\n  Param spacing\n  Param space\n  Argument\nBuilder Row\nBuilder Colour\n");
  const CodeActionProvider provider(registry);
  EXPECT_EQ(titles(provider.getActions(finding("unknown_element", "Unknown element 'Colum' — x"))),
            (std::vector<std::string>{"Did you mean 'Column'?", "Did you mean 'Colour'?"}));
  EXPECT_EQ(titles(provider.getActions(
                finding("unknown_param", "Unknown parameter 'spacng' on element 'Column' — x"))),
            (std::vector<std::string>{"Did you mean 'spacing'?", "Did you mean 'space'?"}));
  EXPECT_TRUE(provider.getActions(finding("unknown_param", "Unknown parameter 'a' on element 'Nope'")).empty());
  EXPECT_TRUE(provider.getActions(finding("unknown_element", "no quotes")).empty());
  Diagnostic variant =
      finding("invalid_variant_value", "Invalid value 'e' for 'align'. Allowed: start, end, , ");
  variant.allowedValues = {"start", "end", "", ""};
  EXPECT_EQ(titles(provider.getActions(variant)),
            (std::vector<std::string>{"Did you mean ''?", "Did you mean ''?", "Did you mean 'end'?"}));
  EXPECT_TRUE(
      provider.getActions(finding("invalid_param_value", "Invalid value 'x' for 'y'. Allowed: a, b")).empty())
      << "the values come with the finding, not from its text";
  EXPECT_TRUE(provider.getActions(finding("type_mismatch", "'Colum'")).empty());
}

TEST(CodeAction, JsonForm) {
  const CodeAction action{"Did you mean 'Column'?", {}};
  EXPECT_EQ(base::writeCompactJson(action.toJson()), R"({"title":"Did you mean 'Column'?","edits":[]})");
}

}  // namespace
}  // namespace tovik::analysis

/*
 * Checks which runtime version a set of documents needs and why. Causes come from unit lengths,
 * multi-line expressions, function calls, and elements or parameters with a known first version.
 * The highest version among the causes becomes the requirement, and stamping writes it into a
 * project manifest. One helper parses the texts, so most cases are written as short documents.
 */
#include "analysis/runtime/runtime_requirement.h"

#include <gtest/gtest.h>

#include "language/parser/tovik_element_parser.h"
#include "project/manifest/project_manifest.h"

namespace tovik::analysis {
namespace {

// Hands over the same documents as trees and as raw texts, path for path. With the default empty
// versions, the causes found come from rules built into the requirement code.
RuntimeRequirement requirementOf(const DocumentTexts& texts, const VocabularyVersions& versions = {}) {
  DocumentTrees trees;
  for (const auto& [path, text] : texts) trees.emplace_back(path, language::TovikElementParser::fromString(text));
  return requiredRuntimeFor(trees, texts, versions);
}

// A unit length needs a number directly followed by its unit. Surrounding spaces and quotes are
// accepted, but `50 vh` and `1.vh` are not.
TEST(RuntimeRequirement, UnitLengths) {
  for (const char* yes : {"50vh", "-2.5dvw", "\"10%\"", "  '3vmin'  ", "1vmax"}) EXPECT_TRUE(isUnitLengthText(yes)) << yes;
  for (const char* no : {"50", "50px", "vh", "1.vh", "50 vh", ""}) EXPECT_FALSE(isUnitLengthText(no)) << no;
  EXPECT_FALSE(isUnitLength(language::TovikValue(50)));

  const auto sized = requirementOf({{"tovik/a.tovik", "SizedBox width: 50vh\n"}});
  ASSERT_EQ(sized.causes.size(), 1u);
  EXPECT_EQ(sized.causes[0], (RuntimeCause{"SizedBox.width", 73, "tovik/a.tovik", RuntimeCauseKind::parameter}));
  EXPECT_EQ(sized.causes[0].toString(), "SizedBox.width (parameter, since 73) in tovik/a.tovik");
  // A unit length alone is not enough: inline `padding` on `Text` gives no cause, while the
  // `#padding` child below does and is reported as `Text.padding`.
  EXPECT_TRUE(requirementOf({{"a", "Text padding: 50vh\n"}}).causes.empty());
  const auto boxed = requirementOf({{"a", "Text\n  #padding 4vh\n"}});
  ASSERT_EQ(boxed.causes.size(), 1u);
  EXPECT_EQ(boxed.causes[0].what, "Text.padding");
}

TEST(RuntimeRequirement, MultiLineExpressionsAndCalls) {
  // Two multi-line expressions in one document give a single cause. A brace in a comment or inside
  // quotes does not open an expression.
  const auto multi = requirementOf({{"a", "Text v: {a +\n b}\nText w: {c +\n d}\n"}});
  ASSERT_EQ(multi.causes.size(), 1u);
  EXPECT_EQ(multi.causes[0], (RuntimeCause{"многострочное выражение", 24, "a", RuntimeCauseKind::syntax}));
  EXPECT_TRUE(requirementOf({{"a", "// {\nText v: \"{\"\n"}}).causes.empty());

  VocabularyVersions versions;
  versions.functionSince = {{"sin", 70}};
  const auto calls = requirementOf({{"a", "Text v: {sin(1) + sin(2) + records.add(1) + file.read(1)}\n"},
                                    {"b", "Text v: {sin(3)}\n"}},
                                   versions);
  std::vector<std::string> whats;
  for (const RuntimeCause& cause : calls.causes) whats.push_back(cause.what + "@" + cause.path);
  // `sin` is used twice in `a` but listed once per document, and `records.add` adds no cause.
  // `file.read` is found without an entry in the versions passed in.
  EXPECT_EQ(whats, (std::vector<std::string>{"sin@a", "sin@b", "file.read@a"}));
  EXPECT_EQ(calls.minRuntime, 70);
}

TEST(RuntimeRequirement, ElementAndParameterVersions) {
  VocabularyVersions versions;
  versions.elementSince = {{"Hero", 40}};
  versions.parameterSince = {{"Row.spacing", 73}, {"Row.box.gap", 73}};
  const auto requirement = requirementOf({{"a", "Hero\n  Row spacing: 4\n    #box gap: 1\n"}}, versions);
  EXPECT_EQ(requirement.minRuntime, 73);
  ASSERT_EQ(requirement.causes.size(), 3u);
  // Causes are ordered from the highest version down, so `Hero` with 40 follows the two entries
  // with 73. Those two alone are decisive, because they set the minimum.
  EXPECT_EQ(requirement.causes.back().what, "Hero");
  EXPECT_EQ(requirement.decisive().size(), 2u);
}

// The stamp compares the new requirement with the manifest's old one: 70 to 73 is a change and a
// rise, while 80 to 73 is a change without a rise.
TEST(RuntimeRequirement, StampingTheManifest) {
  project::ProjectManifest manifest;
  manifest.minRuntime = 70;
  const auto [stamped, stamp] = stampRuntimeRequirement(manifest, {{"a", "SizedBox width: 50vh\n"}}, {});
  EXPECT_EQ(stamped.minRuntime, 73);
  EXPECT_TRUE(stamp.changed());
  EXPECT_TRUE(stamp.rose());

  manifest.minRuntime = 80;
  const auto [lowered, lowerStamp] = stampRuntimeRequirement(manifest, {{"a", "SizedBox width: 50vh\n"}}, {});
  EXPECT_TRUE(lowerStamp.changed());
  EXPECT_FALSE(lowerStamp.rose());

  // Without any cause the field is removed from the manifest instead of keeping 80. That counts as
  // a change but not as a rise.
  const auto [cleared, clearStamp] = stampRuntimeRequirement(manifest, {{"a", "Text\n"}}, {});
  EXPECT_FALSE(cleared.minRuntime);
  EXPECT_TRUE(clearStamp.changed());
  EXPECT_FALSE(clearStamp.rose());
  EXPECT_TRUE(clearStamp.requirement.decisive().empty());

  // A document that fails to parse adds nothing, not even its calls.
  VocabularyVersions versions;
  versions.functionSince = {{"sin", 70}};
  const auto [broken, brokenStamp] = stampRuntimeRequirement(manifest, {{"a", "Text d: 1.5s v: {sin(1)}\n"}}, versions);
  EXPECT_FALSE(brokenStamp.requirement.minRuntime);
}

}  // namespace
}  // namespace tovik::analysis

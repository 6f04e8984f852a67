/*
 * Checks how vocabulary text becomes builder, parameter and value type descriptions, and how
 * documentation translations are read from JSON. Most tests write a small vocabulary, load it with
 * BuilderRegistry::fromTovik and compare the resulting descriptors. The versions test instead
 * assembles the element tree by hand and calls BuilderMetadata::fromTovikElement, which reaches
 * macro groups directly. The cases also separate input that is tolerated, giving an empty or
 * default field, from input that stops the load with an exception. References and pointers to
 * descriptors are read while the registry they came from is still in scope.
 */
#include <gtest/gtest.h>

#include "analysis/metadata/builder_registry.h"
#include "analysis/metadata/doc_translation.h"
#include "analysis/metadata/metadata_type_error.h"
#include "language/elements/tovik_multi_child_element.h"
#include "language/elements/tovik_single_child_element.h"
#include "base/json/json.h"

namespace tovik::analysis {
namespace {

// The reference is to the builder behind the pointer, not to the local list, so callers hold the
// registry in a named variable for as long as they use the result.
const BuilderMetadata& only(const BuilderRegistry& registry) {
  const auto all = registry.allBuilders();
  EXPECT_EQ(all.size(), 1u);
  return *all.front();
}

// Flags accept the bare word true and the quoted "true", but not yes, so variantContainer stays
// false. A quoted "12" is still read as the number 12.
TEST(BuilderMetadata, NameTypeFlagsVersionsAndSeeAlso) {
  const auto registry = BuilderRegistry::fromTovik(
      "Builder Text type: multiWidget sliver: true viewport: \"true\" variantContainer: yes since: \"12\" "
      "seeAlso: [\"Text\", \"\", \"RichText\"]\n"
      "  Doc text: \"Shows text.\"\n"
      "  Example \"Hello\" code: \"Text 'hi'\"\n");
  const BuilderMetadata& text = only(registry);
  EXPECT_EQ(text.name, "Text");
  EXPECT_EQ(text.type, BuilderType::multiWidget);
  EXPECT_TRUE(text.sliver);
  EXPECT_TRUE(text.viewport);
  EXPECT_FALSE(text.variantContainer);
  EXPECT_EQ(text.since, 12);
  // The empty name between the two valid ones is dropped.
  EXPECT_EQ(text.seeAlso, (std::vector<std::string>{"Text", "RichText"}));
  EXPECT_EQ(text.summary(), "Shows text.");
  // Doc and Example blocks share one list in document order, so the example is at index 1.
  ASSERT_EQ(text.content.size(), 2u);
  EXPECT_EQ(std::get<ExampleBlock>(text.content[1]), (ExampleBlock{"Hello", "Text 'hi'"}));

  // Nothing here throws. A missing name becomes the empty string, a missing type becomes widget, a
  // version that is not a number is left unset, and a seeAlso that is not a list gives no entries.
  const auto registry1 = BuilderRegistry::fromTovik("Builder since: x seeAlso: Text\n");
  const BuilderMetadata& bare = only(registry1);
  EXPECT_EQ(bare.name, "");
  EXPECT_EQ(bare.type, BuilderType::widget);
  EXPECT_FALSE(bare.since);
  EXPECT_TRUE(bare.seeAlso.empty());
}

TEST(BuilderMetadata, ReadFailures) {
  // Caught by hand because the wording of the message is checked as well as the exception type.
  try {
    (void)BuilderRegistry::fromTovik("Builder Row type: list\n");
    FAIL() << "expected a failure";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Unknown BuilderType: list");
  }
  // A default value has to be text: the number 0 is refused, while the quoted "0" below is kept as
  // a string.
  EXPECT_THROW((void)BuilderRegistry::fromTovik("Builder Row\n  Param gap default: 0\n"), MetadataTypeError);
  const auto quoted = BuilderRegistry::fromTovik("Builder Row\n  Param gap default: \"0\"\n");
  EXPECT_EQ(only(quoted).params[0].defaultValue, "0");
  // The positional name of a ParserDoc must be text too, and so must that of the ChildParam in the
  // next check.
  EXPECT_THROW((void)BuilderRegistry::fromTovik("ParserDoc 3\n  Doc text: \"x\"\n"), MetadataTypeError);
  EXPECT_THROW((void)BuilderRegistry::fromTovik("Builder Row\n  ChildParam 4 id: \"a\"\n"), MetadataTypeError);
}

TEST(ParamDescriptor, ArgumentsAllowedValuesNestedAndLists) {
  const auto registry2 = BuilderRegistry::fromTovik(
      "Builder Row\n"
      "  Argument orvoType: String\n"
      "  Argument index: 5\n"
      "  Argument\n"
      "  Param align orvoType: \"String?\" alias: 1 resolver: \"edge\" list: true\n"
      "    #allowedValues \"a\" \"b\" \"c\"\n"
      "  Param box\n"
      "    #allowedValues \"a\"\n"
      "    Param inner list: \"Item\"\n"
      "  ChildMacro \"header\" required: true\n"
      "  ChildMacro\n"
      "  ChildParam \"flex\" id: \"cell\"\n");
  const BuilderMetadata& row = only(registry2);
  ASSERT_EQ(row.params.size(), 5u);
  // An Argument takes its name from its explicit index, or else from its place among the
  // arguments. The third one is therefore arg2, counted from zero, and does not continue from the
  // arg5 before it.
  EXPECT_EQ(row.params[0].name, "arg0");
  EXPECT_EQ(row.params[1].name, "arg5");
  EXPECT_EQ(row.params[2].name, "arg2");
  EXPECT_TRUE(row.params[2].isPositional);
  // "list: true" only marks the parameter as a list, while the inner parameter's list: "Item" also
  // gives the item type. Without nested Param lines, params stays unset rather than becoming an
  // empty list.
  const ParamDescriptor& align = row.params[3];
  EXPECT_EQ(align.allowedValues, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(align.params);
  EXPECT_EQ(align.positionalAlias, 1);
  EXPECT_EQ(align.resolver, "edge");
  EXPECT_TRUE(align.isList);
  EXPECT_FALSE(align.listItemType);
  const ParamDescriptor& box = row.params[4];
  // This parameter has a single allowed value and a nested Param. The value is not reported, and
  // the nested parameter is.
  EXPECT_FALSE(box.allowedValues);
  ASSERT_TRUE(box.params);
  ASSERT_EQ(box.params->size(), 1u);
  EXPECT_EQ((*box.params)[0].listItemType, "Item");
  // A ChildMacro without a name is kept, with no name and not required.
  EXPECT_EQ(row.childMacros, (std::vector<ChildMacroDescriptor>{{"header", true}, {std::nullopt, false}}));
  // The descriptor puts the id first, so "flex" with id "cell" compares as cell, then flex.
  EXPECT_EQ(row.childParams, (std::vector<ChildParamDescriptor>{{"cell", "flex"}}));
}

// The border parameter declares "solid" directly and two more variants inside its Argument. Only
// the two from the Argument remain.
TEST(ParamDescriptor, VariantsFromArgumentsWin) {
  const auto registry3 = BuilderRegistry::fromTovik(
      "Builder Box\n"
      "  Param border\n"
      "    Variant \"solid\"\n"
      "    Argument orvoType: \"Border\"\n"
      "      Variant \"Color\"\n"
      "        Argument orvoType: \"double\"\n"
      "        Param width\n"
      "      Variant \"dashed\"\n"
      "        #allowedValues \"x\"\n"
      "  Param fill\n"
      "    Variant \"none\"\n");
  const BuilderMetadata& b = only(registry3);
  const ParamDescriptor& border = b.params[0];
  ASSERT_TRUE(border.variants);
  ASSERT_EQ(border.variants->size(), 2u);
  // "Color" is stored as a type kind and leaves the tag unset, whereas "dashed" is stored as a
  // tag.
  EXPECT_EQ((*border.variants)[0].typeKind, "Color");
  EXPECT_FALSE((*border.variants)[0].tag);
  // Arguments and named parameters of a variant share one list, so arg0 comes before width.
  EXPECT_EQ((*border.variants)[0].params.size(), 2u);
  EXPECT_EQ((*border.variants)[0].params[0].name, "arg0");
  EXPECT_EQ((*border.variants)[1].tag, "dashed");
  EXPECT_EQ((*border.variants)[1].allowedValues, (std::vector<std::string>{"x"}));
  // The Argument that held the variants is kept beside them. For fill, whose variant sits directly
  // under the Param, there is none.
  ASSERT_TRUE(border.variantArgument);
  EXPECT_EQ(border.variantArgument->orvoType, "Border");
  const ParamDescriptor& fill = b.params[1];
  ASSERT_TRUE(fill.variants);
  EXPECT_EQ((*fill.variants)[0].tag, "none");
  EXPECT_FALSE(fill.variantArgument);
}

// Built by hand: an expanded macro use is a "Macros" element holding the macro's body.
TEST(ParamDescriptor, MacroGroupsHandDownVersions) {
  using namespace language;
  // Makes a Param element. When no version is passed the "since" key is left out altogether, so
  // the reader meets a missing value and not an empty one.
  const auto param = [](std::string name, std::optional<std::int64_t> since) {
    auto element = std::make_shared<TovikSingleElement>();
    element->name = "Param";
    element->positional.emplace_back(std::move(name));
    if (since) element->params.set("since", TovikValue(*since));
    return element;
  };
  // Wraps a body as an expanded macro use does, with an optional version on the wrapper.
  const auto group = [](std::optional<std::int64_t> since, TovikElementPtr body) {
    auto element = std::make_shared<TovikMacrosBuiltElement>();
    if (since) element->params.set("since", TovikValue(*since));
    element->addChild(body);
    return element;
  };
  auto builder = std::make_shared<TovikMultiElement>();
  builder->name = "Builder";
  builder->positional.emplace_back("Row");
  // Four situations follow: a parameter with no version takes the group's 40, one with its own 50
  // keeps it, one inside an inner group without a version still gets 40 from the outer group, and
  // a sibling after the groups gets none.
  builder->addChild(group(40, param("first", std::nullopt)));
  builder->addChild(group(40, param("second", 50)));
  builder->addChild(group(40, group(std::nullopt, param("deep", std::nullopt))));
  builder->addChild(param("after", std::nullopt));

  const BuilderMetadata b = BuilderMetadata::fromTovikElement(*builder);
  // The groups leave no trace in the result: their parameters are lifted into the builder's list
  // in order.
  ASSERT_EQ(b.params.size(), 4u);
  EXPECT_EQ(b.params[0].since, 40);
  EXPECT_EQ(b.params[1].since, 50);
  EXPECT_EQ(b.params[2].since, 40);
  EXPECT_FALSE(b.params[3].since);
}

// Text is declared twice but listed once, in its first place, and dynamicParams comes from the
// later declaration.
TEST(BuilderRegistry, TopLevelDeclarationsOnly) {
  const auto registry = BuilderRegistry::fromTovik(
      "Builder Text\n"
      "Builder Row\n"
      "Builder Text dynamicParams: true\n"
      "Column\n"
      "  Builder Nested\n"
      "ResolverKeys \"padding\"\n"
      "ResolverKeys \"edge\" \"top\" \"left\"\n"
      "@TovikValueParser.Color\n"
      "  Param color orvoType: \"Color\"\n"
      "@TovikValueParser.EdgeInsets\n"
      "ParserDoc \"Duration\"\n"
      "  Doc text: \"A length of time.\"\n"
      "ParserDoc \"Empty\"\n");
  EXPECT_EQ(registry.builderNames(), (std::vector<std::string>{"Text", "Row"}));
  EXPECT_TRUE(registry.getBuilder("Text")->dynamicParams);
  // A Builder nested under another element is not registered, and looking it up gives the same
  // null as an unknown name.
  EXPECT_EQ(registry.getBuilder("Nested"), nullptr);
  EXPECT_EQ(registry.getBuilder("Missing"), nullptr);
  // A resolver declared without keys gives an empty list, as does asking with no resolver at all.
  EXPECT_TRUE(registry.resolverKeysFor("padding").empty());
  EXPECT_EQ(registry.resolverKeysFor("edge"), (std::vector<std::string>{"top", "left"}));
  EXPECT_TRUE(registry.resolverKeysFor(std::nullopt).empty());
  // The part after the dot in "@TovikValueParser.Color" names the value type. A declaration
  // without a Param is still registered, with a default descriptor.
  ASSERT_NE(registry.getValueType("Color"), nullptr);
  EXPECT_EQ(registry.getValueType("Color")->param.name, "color");
  ASSERT_NE(registry.getValueType("EdgeInsets"), nullptr);
  EXPECT_EQ(registry.getValueType("EdgeInsets")->param, ParamDescriptor{});
  EXPECT_EQ(registry.valueTypeNames(), (std::vector<std::string>{"Color", "EdgeInsets"}));
  ASSERT_NE(registry.parserDoc("Duration"), nullptr);
  // A ParserDoc with no Doc text inside is not found.
  EXPECT_EQ(registry.parserDoc("Empty"), nullptr);
  EXPECT_EQ(registry.usageFor("Color"), nullptr);
}

// The name lists hold just the builders that set the matching flag, and elementSince holds only
// ListView because no other builder gives a version.
TEST(BuilderRegistry, DerivedSetsAndVersions) {
  const auto registry = BuilderRegistry::fromTovik(
      "Builder ListView viewport: true since: 3\n"
      "Builder SliverList sliver: true\n"
      "Builder Switcher variantContainer: true\n"
      "Builder Row\n"
      "  Argument since: 7\n"
      "  Param spacing since: 40\n"
      "    Param gap since: 41\n"
      "  Param tone\n"
      "    Variant \"x\"\n"
      "      Param deep since: 9\n");
  EXPECT_EQ(registry.viewportNames(), (std::vector<std::string>{"ListView"}));
  EXPECT_EQ(registry.sliverNames(), (std::vector<std::string>{"SliverList"}));
  EXPECT_EQ(registry.variantContainerNames(), (std::vector<std::string>{"Switcher"}));
  EXPECT_EQ(registry.elementSince(), (std::map<std::string, std::int64_t>{{"ListView", 3}}));
  // Keys join the builder and parameter names with dots, one level per nesting: gap inside spacing
  // is "Row.spacing.gap". The unnamed argument appears as arg0. The version 9 declared inside a
  // variant is left out.
  EXPECT_EQ(registry.parameterSince(),
            (std::map<std::string, std::int64_t>{{"Row.arg0", 7}, {"Row.spacing", 40}, {"Row.spacing.gap", 41}}));
}

// The two entries for "A" leave one, the later text. The entry with an empty translation and the
// bare number 3 are skipped, so the table's size is 1.
TEST(DocTranslations, ParsesEntries) {
  const auto table = parseDocTranslations(
      R"({"entries": [{"en": "A", "ru": "А", "where": [1, "a"]}, {"en": "B", "ru": ""}, 3,
                      {"en": "A", "ru": "Б"}]})");
  EXPECT_EQ(table.size(), 1u);
  EXPECT_EQ(table.at("A"), "Б");
  // A wrong container, at the top or under "entries", gives an empty table, but an entry whose
  // "en" is not text throws.
  EXPECT_TRUE(parseDocTranslations(R"({"entries": {}})").empty());
  EXPECT_TRUE(parseDocTranslations("[]").empty());
  EXPECT_THROW((void)parseDocTranslations(R"({"entries": [{"en": 1}]})"), MetadataTypeError);

  const DocTranslation entry = DocTranslation::fromJson(base::parseJson(R"({"en": "x", "where": [1, "a"]})"));
  // The number 1 in "where" is turned into the text "1". A missing translation is written back as
  // null rather than dropped.
  EXPECT_EQ(entry.where, (std::vector<std::string>{"1", "a"}));
  EXPECT_EQ(base::writeCompactJson(entry.toJson()), R"({"en":"x","ru":null,"where":["1","a"]})");
}

}  // namespace
}  // namespace tovik::analysis

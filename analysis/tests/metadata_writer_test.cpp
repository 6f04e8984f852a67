/*
 * Proves that a vocabulary written as text can be read back without loss. Descriptors are built by
 * hand, turned into one document by writeMetadataDocument, loaded through
 * BuilderRegistry::fromTovik and compared whole with the originals. A field that the writer drops
 * or the reader interprets differently therefore breaks an equality check. The manifest is checked
 * separately, by parsing its JSON.
 */
#include "analysis/metadata/metadata_document_writer.h"

#include <gtest/gtest.h>

#include "analysis/metadata/builder_registry.h"
#include "base/json/json.h"

namespace tovik::analysis {
namespace {

ParamDescriptor param(std::string name, std::string type) {
  ParamDescriptor p;
  p.name = std::move(name);
  p.orvoType = std::move(type);
  return p;
}

// The name has to be "arg" plus the index, since that is the name the registry gives an argument
// when it reads the document back.
ParamDescriptor argument(std::int64_t index, std::string type) {
  ParamDescriptor p = param("arg" + std::to_string(index), std::move(type));
  p.isPositional = true;
  p.index = index;
  return p;
}

TEST(MetadataDocumentWriter, RoundTripsThroughTheRegistry) {
  BuilderMetadata text;
  text.name = "Text";
  text.type = BuilderType::multiWidget;
  text.since = 4;
  text.sliver = true;
  text.seeAlso = {"RichText"};
  // The quotes, the line break and the backslash must be escaped on writing, and the example below
  // adds Cyrillic letters and an emoji.
  text.content = {DocBlock{"Shows \"quoted\" text,\nover lines \\ with a backslash."},
                  ExampleBlock{"Привет", "Text 'hi' 😀"}};
  text.params.push_back(argument(0, "String"));
  ParamDescriptor align = param("align", "TextAlign?");
  // Three values are used here, and this parameter has no nested ones.
  align.allowedValues = std::vector<std::string>{"start", "end", "center"};
  align.defaultValue = "start";
  align.since = 12;
  align.positionalAlias = 0;
  align.content = {DocBlock{"Where lines go."}};
  text.params.push_back(align);
  ParamDescriptor padding = param("padding", "EdgeInsets");
  padding.resolver = "edge";
  padding.isList = true;
  padding.listItemType = "Inset";
  ParamDescriptor top = param("top", "double");
  top.since = 13;
  padding.params = std::vector<ParamDescriptor>{top};
  text.params.push_back(padding);
  ParamDescriptor border = param("border", "Border");
  // One variant is known by its type kind and has parameters, the other by its tag and has allowed
  // values, so both ways of naming a variant go through the writer.
  VariantDescriptor solid{std::nullopt, "Color", {argument(0, "double"), param("width", "double")}, std::nullopt};
  VariantDescriptor dashed{"dashed", std::nullopt, {}, std::vector<std::string>{"x", "y"}};
  border.variants = std::vector<VariantDescriptor>{solid, dashed};
  // These variants belong to an argument, so the writer has to nest them under it. Those of fill
  // below have no such argument and go directly under the parameter.
  border.variantArgument = std::make_shared<const ParamDescriptor>(argument(0, "Border"));
  text.params.push_back(border);
  ParamDescriptor fill = param("fill", "");
  fill.variants = std::vector<VariantDescriptor>{VariantDescriptor{"none", std::nullopt, {}, std::nullopt}};
  text.params.push_back(fill);
  ParamDescriptor shown = param("shown", "dynamic");
  shown.isOutput = true;
  text.params.push_back(shown);
  // The second child macro has no name, which must come back as unset and not as an empty string.
  text.childMacros = {{"header", true}, {std::nullopt, false}};
  text.childParams = {{"cell", "flex"}};

  BuilderMetadata spacer;
  spacer.name = "Spacer";
  spacer.dynamicParams = true;

  ValueTypeMetadata color{"Color", param("color", "Color")};
  color.param.content = {DocBlock{"A colour."}};

  // The parts are the builders, the value types and the resolver keys, in that order.
  const MetadataDocumentContent content{{text, spacer}, {color}, {{"edge", {"top", "left"}}}};
  const std::string document = writeMetadataDocument(content);
  const BuilderRegistry registry = BuilderRegistry::fromTovik(document);

  // Asserted before the lookups, because the pointers from getBuilder are dereferenced straight
  // away. The whole document is printed on failure, as the text shows which side went wrong.
  ASSERT_EQ(registry.builderNames(), (std::vector<std::string>{"Text", "Spacer"})) << document;
  EXPECT_EQ(*registry.getBuilder("Text"), text) << document;
  EXPECT_EQ(*registry.getBuilder("Spacer"), spacer);
  ASSERT_NE(registry.getValueType("Color"), nullptr);
  EXPECT_EQ(*registry.getValueType("Color"), color);
  EXPECT_EQ(registry.resolverKeysFor("edge"), (std::vector<std::string>{"top", "left"}));
}

TEST(MetadataDocumentWriter, ManifestListsFilesInOrder) {
  const base::Json manifest = base::parseJson(writeMetadataManifest({"layout.tovik", "parsers.tovik"}));
  EXPECT_EQ(manifest["files"], (base::Json{"layout.tovik", "parsers.tovik"}));
}

}  // namespace
}  // namespace tovik::analysis

// Readers of the records of a metadata document: each takes one parsed element.

#include <unicode/uchar.h>

#include <stdexcept>

#include "analysis/metadata/builder_metadata.h"
#include "analysis/metadata/element_values.h"
#include "analysis/metadata/metadata_type_error.h"
#include "analysis/metadata/value_type_metadata.h"
#include "base/text/utf8.h"

namespace tovik::analysis {

using language::TovikElement;
using language::TovikElementPtr;
using language::TovikValue;
using namespace element_values;

namespace {

// Keeps an absent name apart from a wrong one: no positional value, or a none value, gives
// nullopt, while a number or other non-text value throws with the element's name in the message.
// Callers choose what absence means: a ChildParam falls back to an empty text, a ChildMacro keeps
// nullopt.
std::optional<std::string> positionalTextOrThrow(const TovikElement& element) {
  const TovikValue* value = positionalAt(element, 0);
  if (value == nullptr || value->isNone()) return std::nullopt;
  if (!value->isText()) {
    throw MetadataTypeError(element.name.value_or("?") + " needs a text name, got " + language::tovikTypeName(*value));
  }
  return value->asText();
}

// The list setting of a Param or a group: a text names the item type, true means "true".
std::optional<std::string> listSetting(const TovikElement& element) {
  // A false value or one of another kind gives nullopt just as a missing key does, so callers then
  // fall back on the setting of the enclosing group.
  const TovikValue* value = element.params.find("list");
  if (value == nullptr) return std::nullopt;
  if (value->isText()) return value->asText();
  if (value->isBool() && value->asBool()) return std::string("true");
  return std::nullopt;
}

// Children of other names are ignored, so callers may pass each child unfiltered. Blocks keep
// document order, which matters because summaryOf takes the first Doc.
void appendContent(const TovikElement& child, std::vector<ContentBlock>& content) {
  if (isNamed(child, "Doc")) content.emplace_back(DocBlock::fromElement(child));
  if (isNamed(child, "Example")) content.emplace_back(ExampleBlock::fromElement(child));
}

// Looks at direct children only; a Variant inside a Macros group is not found. Callers test the
// result for emptiness to decide whether the element has variants at all.
std::vector<VariantDescriptor> variantChildren(const TovikElement& element) {
  std::vector<VariantDescriptor> variants;
  for (const TovikElementPtr& child : element.childElements()) {
    if (isNamed(*child, "Variant")) variants.push_back(VariantDescriptor::fromElement(*child));
  }
  return variants;
}

// Flattens groups: a Param inside any depth of Macros lands in the one nested list, in document
// order. Children of other names, Doc included, are passed over here because fromParamElement
// collects the content itself.
void readNestedParams(const TovikElement& element, const InheritedParamSettings& current,
                      std::vector<ParamDescriptor>& nested) {
  for (const TovikElementPtr& child : element.childElements()) {
    if (isNamed(*child, "Param")) {
      nested.push_back(ParamDescriptor::fromParamElement(*child, current));
    } else if (isNamed(*child, "Macros")) {
      // Each setting falls back on its own. With current since 3 and resolver "a", a group that
      // sets only since 5 hands down since 5 and resolver "a". The group is a fresh object, so
      // siblings that follow it still see the unchanged current settings.
      InheritedParamSettings group;
      group.resolver = textKey(*child, "resolver");
      if (!group.resolver) group.resolver = current.resolver;
      group.listRaw = listSetting(*child);
      if (!group.listRaw) group.listRaw = current.listRaw;
      group.since = numberKey(*child, "since");
      if (!group.since) group.since = current.since;
      readNestedParams(*child, group, nested);
    }
  }
}

// The index is taken by reference so that numbering runs on through groups: an Argument, a Macros
// holding one Argument, then another Argument become arg0, arg1 and arg2. Settings of a group are
// not handed to the parameters inside it, unlike in readNestedParams.
void readVariantParams(const TovikElement& element, std::int64_t& index, std::vector<ParamDescriptor>& params) {
  for (const TovikElementPtr& child : element.childElements()) {
    if (isNamed(*child, "Macros")) {
      readVariantParams(*child, index, params);
    } else if (isNamed(*child, "Argument")) {
      params.push_back(ParamDescriptor::fromArgumentElement(*child, index));
      // Moves on even when the Argument gave its own index: if the first one says index 5, it is
      // arg5 and the second is still arg1.
      ++index;
    } else if (isNamed(*child, "Param")) {
      params.push_back(ParamDescriptor::fromParamElement(*child));
    }
  }
}

// Decodes a whole code point, so letters outside ASCII count too. The second test rejects
// characters without case: "7" equals its own upper case, but also its own lower case, and so is
// not upper case.
bool startsUpperCase(std::string_view text) {
  if (text.empty()) return false;
  std::size_t offset = 0;
  const auto c = static_cast<UChar32>(base::decodeCodePoint(text, offset));
  return u_toupper(c) == c && u_tolower(c) != c;
}

// Fills the referenced builder while descending through Macros groups. Because walk recurses on
// the same object, argumentCounter is shared by all levels and positional numbering does not
// restart inside a group.
struct BuilderWalk {
  BuilderMetadata& builder;
  std::int64_t argumentCounter = 0;

  // Only the version is handed down, and only to Param children; an Argument takes just its own
  // since key.
  void walk(const TovikElement& element, std::optional<std::int64_t> inheritedSince) {
    for (const TovikElementPtr& child : element.childElements()) {
      if (isNamed(*child, "Macros")) {
        auto since = numberKey(*child, "since");
        // The nearest group wins: a Param in a group with since 4, itself inside a group with
        // since 2, gets 4 unless it states its own. A group without the key passes on what it
        // received.
        walk(*child, since ? since : inheritedSince);
      } else if (isNamed(*child, "Doc") || isNamed(*child, "Example")) {
        appendContent(*child, builder.content);
      } else if (isNamed(*child, "Argument")) {
        builder.params.push_back(ParamDescriptor::fromArgumentElement(*child, argumentCounter));
        ++argumentCounter;
      } else if (isNamed(*child, "Param")) {
        InheritedParamSettings inherited;
        inherited.since = inheritedSince;
        builder.params.push_back(ParamDescriptor::fromParamElement(*child, inherited));
      } else if (isNamed(*child, "ChildMacro")) {
        builder.childMacros.push_back(ChildMacroDescriptor::fromTovikElement(*child));
      } else if (isNamed(*child, "ChildParam")) {
        builder.childParams.push_back(ChildParamDescriptor::fromTovikElement(*child));
      }
    }
  }
};

}  // namespace

// The first Doc decides even when its text is empty: the result is then an empty string, not
// nullopt, and later Doc blocks are not consulted.
std::optional<std::string> summaryOf(const std::vector<ContentBlock>& content) {
  for (const ContentBlock& block : content) {
    if (const auto* doc = std::get_if<DocBlock>(&block)) return doc->text;
  }
  return std::nullopt;
}

DocBlock DocBlock::fromElement(const TovikElement& element) { return DocBlock{textKey(element, "text").value_or("")}; }

ExampleBlock ExampleBlock::fromElement(const TovikElement& element) {
  return ExampleBlock{firstPositionalText(element), textKey(element, "code").value_or("")};
}

ChildParamDescriptor ChildParamDescriptor::fromTovikElement(const TovikElement& element) {
  return ChildParamDescriptor{textKey(element, "id").value_or(""), positionalTextOrThrow(element).value_or("")};
}

ChildMacroDescriptor ChildMacroDescriptor::fromTovikElement(const TovikElement& element) {
  return ChildMacroDescriptor{positionalTextOrThrow(element), flagKey(element, "required")};
}

// The match is exact and case-sensitive. An unknown name throws std::invalid_argument, which is
// not a std::runtime_error, so a handler for MetadataTypeError does not catch it. A new
// BuilderType needs a line both here and in builderTypeName.
BuilderType builderTypeFromString(std::string_view text) {
  if (text == "widget") return BuilderType::widget;
  if (text == "multiWidget") return BuilderType::multiWidget;
  if (text == "component") return BuilderType::component;
  if (text == "logic") return BuilderType::logic;
  throw std::invalid_argument("Unknown BuilderType: " + std::string(text));
}

std::string_view builderTypeName(BuilderType type) {
  switch (type) {
    case BuilderType::widget: return "widget";
    case BuilderType::multiWidget: return "multiWidget";
    case BuilderType::component: return "component";
    case BuilderType::logic: return "logic";
  }
  // Reached only by a value that is none of the cases above.
  return "widget";
}

// Reads the element's own keys first, then lets BuilderWalk collect the children. A missing name
// becomes an empty text, and a missing type leaves the member's initial value, while an unknown
// type throws.
BuilderMetadata BuilderMetadata::fromTovikElement(const TovikElement& element) {
  BuilderMetadata builder;
  builder.name = firstPositionalText(element).value_or("");
  if (const auto type = textKey(element, "type")) builder.type = builderTypeFromString(*type);
  builder.dynamicParams = flagKey(element, "dynamicParams");
  builder.variantContainer = flagKey(element, "variantContainer");
  builder.sliver = flagKey(element, "sliver");
  builder.viewport = flagKey(element, "viewport");
  builder.navigationSource = flagKey(element, "navigationSource");
  builder.since = numberKey(element, "since");
  for (const TovikValue& item : listKey(element, "seeAlso")) {
    // Items that are not text, or are empty, are dropped without an error.
    if (item.isText() && !item.asText().empty()) builder.seeAlso.push_back(item.asText());
  }
  // The builder's own version is not handed down to its parameters.
  BuilderWalk{builder}.walk(element, std::nullopt);
  return builder;
}

// An explicit index wins over the caller's count, and the name follows from it: index 2 gives
// "arg2" whatever defaultIndex was. Variant children are not read here; fromParamElement gathers
// them and stores them on the parameter instead.
ParamDescriptor ParamDescriptor::fromArgumentElement(const TovikElement& element, std::int64_t defaultIndex) {
  ParamDescriptor argument;
  const std::int64_t index = numberKey(element, "index").value_or(defaultIndex);
  argument.name = "arg" + std::to_string(index);
  argument.index = index;
  argument.isPositional = true;
  argument.orvoType = textKey(element, "orvoType").value_or("");
  argument.access = textKey(element, "access");
  argument.defaultValue = textKey(element, "default");
  argument.since = numberKey(element, "since");
  for (const TovikElementPtr& child : element.childElements()) appendContent(*child, argument.content);
  return argument;
}

// The element's own settings come before inherited ones. The shape of the value is then chosen in
// a fixed order: variants of an Argument child, direct Variant children, nested parameters, and
// last the allowed values, which are cleared as soon as one of the others applies.
ParamDescriptor ParamDescriptor::fromParamElement(const TovikElement& element, const InheritedParamSettings& inherited) {
  ParamDescriptor param;
  param.name = firstPositionalText(element).value_or("");
  param.orvoType = textKey(element, "orvoType").value_or("");
  param.access = textKey(element, "access");
  param.allowedValues = allowedValuesOf(element);
  param.since = numberKey(element, "since");
  if (!param.since) param.since = inherited.since;
  param.resolver = textKey(element, "resolver");
  if (!param.resolver) param.resolver = inherited.resolver;
  param.defaultValue = textKey(element, "default");
  param.isOutput = flagKey(element, "output");
  std::optional<std::string> list = listSetting(element);
  if (!list) list = inherited.listRaw;
  param.isList = list.has_value();
  // The text "true" only marks a list, so listItemType stays unset. A setting of "String" marks a
  // list and also records "String" as its item type.
  if (list && *list != "true") param.listItemType = list;

  std::vector<VariantDescriptor> argumentVariants;
  for (const TovikElementPtr& child : element.childElements()) {
    appendContent(*child, param.content);
    if (!isNamed(*child, "Argument")) continue;
    std::vector<VariantDescriptor> variants = variantChildren(*child);
    if (variants.empty()) continue;
    // Variants of several Argument children are joined in document order, while variantArgument
    // ends up describing the last Argument that had any. An Argument without variants contributes
    // nothing.
    argumentVariants.insert(argumentVariants.end(), variants.begin(), variants.end());
    param.variantArgument = std::make_shared<const ParamDescriptor>(fromArgumentElement(*child, 0));
  }
  // Returns before direct variants, nested parameters and the alias are read, so none of these is
  // set on a parameter that takes its variants from an argument.
  if (param.variantArgument) {
    param.variants = std::move(argumentVariants);
    param.allowedValues.reset();
    return param;
  }
  if (std::vector<VariantDescriptor> variants = variantChildren(element); !variants.empty()) {
    param.variants = std::move(variants);
    param.allowedValues.reset();
    return param;
  }
  // The parameter's own resolver, list setting and version are not handed to nested ones.
  std::vector<ParamDescriptor> nested;
  // Starts from empty settings, yet Macros groups inside this parameter still hand theirs to the
  // parameters they hold.
  readNestedParams(element, {}, nested);
  if (!nested.empty()) {
    param.params = std::move(nested);
    param.allowedValues.reset();
  }
  param.positionalAlias = numberKey(element, "alias");
  return param;
}

// The case of the first letter decides the field: "Card" is stored as typeKind, "card" as tag.
// Without a positional text both stay unset, which keeps the rule that at most one is set.
VariantDescriptor VariantDescriptor::fromElement(const TovikElement& element) {
  VariantDescriptor variant;
  std::optional<std::string> first = firstPositionalText(element);
  if (first && startsUpperCase(*first)) {
    variant.typeKind = std::move(first);
  } else {
    variant.tag = std::move(first);
  }
  variant.allowedValues = allowedValuesOf(element);
  // Each variant counts its arguments from 0, independent of the enclosing builder's numbering.
  std::int64_t index = 0;
  readVariantParams(element, index, variant.params);
  return variant;
}

// Strips "@" and the prefix one after the other, each only if present: "@TovikValueParser.Size"
// and "Size" both give "Size". The view points into the element's own name and is copied into a
// string for the result.
ValueTypeMetadata ValueTypeMetadata::fromMacroElement(const TovikElement& element) {
  constexpr std::string_view kPrefix = "TovikValueParser.";
  std::string_view name = element.name ? std::string_view(*element.name) : std::string_view();
  if (name.starts_with('@')) name.remove_prefix(1);
  if (name.starts_with(kPrefix)) name.remove_prefix(kPrefix.size());
  ValueTypeMetadata type{std::string(name), {}};
  const std::vector<TovikElementPtr> body = element.childElements();
  // Only the first child is read, and its name is not checked. An empty body leaves the default
  // parameter, with an empty name.
  if (!body.empty()) type.param = ParamDescriptor::fromParamElement(*body.front());
  return type;
}

// Compares params by value, and these compare their own variants in turn. A new field has to be
// added to this list by hand.
bool operator==(const VariantDescriptor& a, const VariantDescriptor& b) {
  return a.tag == b.tag && a.typeKind == b.typeKind && a.params == b.params && a.allowedValues == b.allowedValues;
}

// Compares variantArgument by content, since comparing the pointers alone would make two readings
// of the same document unequal. The pointer test comes first and also covers both being null. A
// new field must be added here by hand, or differences in it go unnoticed.
bool operator==(const ParamDescriptor& a, const ParamDescriptor& b) {
  const bool sameArgument = a.variantArgument == b.variantArgument ||
                            (a.variantArgument && b.variantArgument && *a.variantArgument == *b.variantArgument);
  return sameArgument && a.name == b.name && a.orvoType == b.orvoType && a.since == b.since &&
         a.isPositional == b.isPositional && a.index == b.index && a.access == b.access &&
         a.allowedValues == b.allowedValues && a.variants == b.variants && a.params == b.params &&
         a.content == b.content && a.positionalAlias == b.positionalAlias && a.defaultValue == b.defaultValue &&
         a.resolver == b.resolver && a.isList == b.isList && a.listItemType == b.listItemType &&
         a.isOutput == b.isOutput;
}

}  // namespace tovik::analysis

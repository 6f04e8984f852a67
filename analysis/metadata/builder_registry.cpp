/*
 * Sorts the declarations of parsed metadata documents into tables keyed by name and answers
 * lookups from them. Both factory functions parse a text and pass its root to registerDocument,
 * which picks a register method by the name of each top-level child. Builders, value types and
 * resolver keys sit behind shared pointers to const objects, so an entry is replaced whole and not
 * edited in place. The name lists and `since` maps are computed anew on each call.
 */
#include "analysis/metadata/builder_registry.h"

#include "analysis/metadata/element_values.h"
#include "analysis/metadata/metadata_type_error.h"
#include "language/elements/tovik_root_element.h"
#include "language/elements/element_tree_walk.h"

namespace tovik::analysis {

using language::TovikElement;
using language::TovikElementPtr;

namespace {

// The closing dot is part of the match: "@TovikValueParser.Color" is taken as a value type,
// "@TovikValueParser" alone is not.
constexpr std::string_view kValueTypePrefix = "@TovikValueParser.";

// A function-local static outlives the call, so resolverKeysFor can return a reference to it; a
// temporary would dangle.
const std::vector<std::string>& emptyKeys() {
  static const std::vector<std::string> empty;
  return empty;
}

template <class Predicate>
std::vector<std::string> namesWhere(const OrderedTable<std::shared_ptr<const BuilderMetadata>>& builders,
                                    Predicate predicate) {
  std::vector<std::string> names;
  for (const auto& [name, builder] : builders.entries()) {
    if (predicate(*builder)) names.push_back(name);
  }
  return names;
}

}  // namespace

BuilderRegistry BuilderRegistry::fromTovik(std::string_view text) {
  const language::TovikRootElementPtr root = language::TovikElementParser::fromString(text);
  BuilderRegistry registry;
  registry.registerDocument(*root);
  return registry;
}

// Text and path are taken by value because the coroutine may suspend while imports load, after the
// caller's own strings are gone.
base::Future<BuilderRegistry> BuilderRegistry::fromTovikAsync(std::string text,
                                                             language::TovikImportLoader importLoader,
                                                             std::string path) {
  const language::TovikRootElementPtr root =
      co_await language::TovikElementParser::asyncFromString(std::move(text), std::move(path), std::move(importLoader));
  // Must come before registerDocument, which reads values as they stand: a ParserDoc name that is
  // still an unsettled variable could fail the text check there.
  language::mountElementTree(*root);
  BuilderRegistry registry;
  registry.registerDocument(*root);
  co_return registry;
}

// Looks at direct children only and ignores unnamed or unrecognised ones without an error. If a
// declaration throws, those before it stay registered, so a caller filling its own registry has to
// discard it or accept a partial one.
void BuilderRegistry::registerDocument(const language::TovikRootElement& root) {
  for (const TovikElementPtr& child : root.childElements()) {
    const TovikElement& element = *child;
    if (!element.name) continue;
    const std::string& name = *element.name;
    if (name == "Builder") {
      registerBuilder(BuilderMetadata::fromTovikElement(element));
    } else if (name == "ParserDoc") {
      const language::TovikValue* first = element_values::positionalAt(element, 0);
      // A missing or non-text name stops the whole document, while an empty text skips just this
      // declaration.
      if (first == nullptr || !first->isText()) throw MetadataTypeError("ParserDoc needs a text name");
      if (first->asText().empty()) continue;
      std::vector<ContentBlock> blocks;
      for (const TovikElementPtr& block : element.childElements()) {
        if (element_values::isNamed(*block, "Doc")) blocks.emplace_back(DocBlock::fromElement(*block));
        if (element_values::isNamed(*block, "Example")) blocks.emplace_back(ExampleBlock::fromElement(*block));
      }
      if (!blocks.empty()) registerParserDoc(first->asText(), std::move(blocks));
    } else if (name == "ResolverKeys") {
      std::vector<std::string> texts;
      for (const language::TovikValue& value : element.positional) {
        if (value.isText()) texts.push_back(value.asText());
      }
      // The first text is the resolver, the rest are its keys: "tint", "red", "blue" stores {red,
      // blue} under "tint". Values that are not text were dropped above, so "tint" followed by a
      // number counts as one text and is skipped.
      if (texts.size() < 2) continue;
      const std::string resolver = texts.front();
      texts.erase(texts.begin());
      registerResolverKeys(resolver, std::move(texts));
    } else if (element.kind() == language::TovikElementKind::macros && name.starts_with(kValueTypePrefix)) {
      registerValueType(ValueTypeMetadata::fromMacroElement(element));
    }
  }
}

void BuilderRegistry::registerBuilder(BuilderMetadata builder) {
  // Copied first, because the call below moves the builder away, its name included.
  const std::string name = builder.name;
  builders_.set(name, std::make_shared<const BuilderMetadata>(std::move(builder)));
}

void BuilderRegistry::registerValueType(ValueTypeMetadata type) {
  const std::string name = type.name;
  valueTypes_.set(name, std::make_shared<const ValueTypeMetadata>(std::move(type)));
}

const std::vector<std::string>& BuilderRegistry::registerResolverKeys(const std::string& resolver,
                                                                      std::vector<std::string> keys) {
  auto stored = std::make_shared<const std::vector<std::string>>(std::move(keys));
  resolverKeys_.set(resolver, stored);
  // The table shares ownership of this vector, so the reference outlives the local pointer, until
  // the entry is replaced or the registry goes away.
  return *stored;
}

void BuilderRegistry::registerParserDoc(const std::string& name, std::vector<ContentBlock> blocks) {
  parserDocs_.set(name, std::move(blocks));
}

const BuilderMetadata* BuilderRegistry::getBuilder(std::string_view name) const {
  const auto* found = builders_.find(std::string(name));
  return found == nullptr ? nullptr : found->get();
}

const ValueTypeMetadata* BuilderRegistry::getValueType(std::string_view name) const {
  const auto* found = valueTypes_.find(std::string(name));
  return found == nullptr ? nullptr : found->get();
}

// No resolver and an unknown one give the same shared empty list, so callers can loop over the
// result without a null check.
const std::vector<std::string>& BuilderRegistry::resolverKeysFor(const std::optional<std::string>& resolver) const {
  if (!resolver) return emptyKeys();
  const auto* found = resolverKeys_.find(*resolver);
  return found == nullptr ? emptyKeys() : **found;
}

// Points at the vector held in the table itself, not at a shared object as getBuilder does, so do
// not keep it across further registrations.
const std::vector<ContentBlock>* BuilderRegistry::parserDoc(std::string_view name) const {
  return parserDocs_.find(std::string(name));
}

const ValueTypeUsage* BuilderRegistry::usageFor(std::string_view name) const { return usages_.find(std::string(name)); }

std::vector<const BuilderMetadata*> BuilderRegistry::allBuilders() const {
  std::vector<const BuilderMetadata*> all;
  all.reserve(builders_.size());
  for (const auto& entry : builders_.entries()) all.push_back(entry.second.get());
  return all;
}

std::vector<std::string> BuilderRegistry::builderNames() const {
  return namesWhere(builders_, [](const BuilderMetadata&) { return true; });
}

std::vector<const ValueTypeMetadata*> BuilderRegistry::allValueTypes() const {
  std::vector<const ValueTypeMetadata*> all;
  for (const auto& entry : valueTypes_.entries()) all.push_back(entry.second.get());
  return all;
}

std::vector<std::string> BuilderRegistry::valueTypeNames() const {
  std::vector<std::string> names;
  for (const auto& entry : valueTypes_.entries()) names.push_back(entry.first);
  return names;
}

std::vector<std::string> BuilderRegistry::viewportNames() const {
  return namesWhere(builders_, [](const BuilderMetadata& b) { return b.viewport; });
}

std::vector<std::string> BuilderRegistry::sliverNames() const {
  return namesWhere(builders_, [](const BuilderMetadata& b) { return b.sliver; });
}

std::vector<std::string> BuilderRegistry::variantContainerNames() const {
  return namesWhere(builders_, [](const BuilderMetadata& b) { return b.variantContainer; });
}

std::map<std::string, std::int64_t> BuilderRegistry::elementSince() const {
  std::map<std::string, std::int64_t> since;
  for (const auto& [name, builder] : builders_.entries()) {
    if (builder->since) since[name] = *builder->since;
  }
  return since;
}

// Keys are dotted paths: parameter "style" of "Row" gives "Row.style", and its nested "color"
// gives "Row.style.color". A nested value is recorded even when the outer parameter has none;
// parameters nested deeper are not visited.
std::map<std::string, std::int64_t> BuilderRegistry::parameterSince() const {
  std::map<std::string, std::int64_t> since;
  for (const auto& [name, builder] : builders_.entries()) {
    for (const ParamDescriptor& param : builder->params) {
      const std::string key = name + "." + param.name;
      if (param.since) since[key] = *param.since;
      if (!param.params) continue;
      for (const ParamDescriptor& nested : *param.params) {
        if (nested.since) since[key + "." + nested.name] = *nested.since;
      }
    }
  }
  return since;
}

}  // namespace tovik::analysis

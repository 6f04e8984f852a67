/*
 * Finds which parameter descriptor an object element stands for. resolve climbs to the first
 * ancestor that is not an object, takes that element's builder parameters from the registry, then
 * descends again: select picks a descriptor at each level and childParams supplies the list for
 * the next. A level that cannot be matched ends the search with no result. Descriptors are
 * returned by value, so callers hold copies rather than pointers into the metadata.
 */
#include "analysis/validators/object_param_resolver.h"

#include <charconv>

#include "analysis/metadata/builder_registry.h"
#include "language/elements/tovik_element.h"
#include "language/elements/tovik_object_element.h"

namespace tovik::analysis {

namespace {

// Skips the first character without checking that it is "#"; the rest must be one whole decimal
// number. "#12" gives 12 and "#-1" gives -1, while "#", "#1a" and a number too large for 64 bits
// give nothing.
std::optional<std::int64_t> indexAfterHash(const std::string& name) {
  if (name.size() < 2) return std::nullopt;
  std::int64_t index = 0;
  const char* first = name.data() + 1;
  const char* last = name.data() + name.size();
  auto [end, error] = std::from_chars(first, last, index);
  // from_chars stops at the first unusable character without an error, so the comparison with last
  // is what rejects "1a".
  if (error != std::errc() || end != last) return std::nullopt;
  return index;
}

// The resolver is left out on purpose of the copy: with it, childParams would expand a state into
// states again. Fields not copied here keep their defaults.
ParamDescriptor innerAsState(const ParamDescriptor& descriptor, const std::string& key) {
  ParamDescriptor state;
  state.name = key;
  state.orvoType = descriptor.orvoType;
  state.access = descriptor.access;
  state.allowedValues = descriptor.allowedValues;
  state.variants = descriptor.variants;
  state.variantArgument = descriptor.variantArgument;
  state.params = descriptor.params;
  return state;
}

}  // namespace

bool ObjectParamResolver::isObjectElement(const language::TovikElement& element) {
  return element.kind() == language::TovikElementKind::object;
}

bool ObjectParamResolver::isPositionalObject(const language::TovikElement& element) {
  const auto* object = dynamic_cast<const language::TovikObjectElement*>(&element);
  if (object == nullptr) return false;
  // The parser does not mark every positional object, so "#" and a decimal index counts too.
  return object->positionalForm || (object->name && indexAfterHash(*object->name).has_value());
}

std::optional<std::string> ObjectParamResolver::tagOf(const language::TovikElement& object) {
  // Only a text names a variant; a number, a flag or a live value is no tag.
  if (object.positional.empty() || !object.positional.front().isText()) return std::nullopt;
  return object.positional.front().asText();
}

std::optional<ParamDescriptor> ObjectParamResolver::select(const std::vector<ParamDescriptor>& list,
                                                           const language::TovikElement& object) {
  if (!object.name) return std::nullopt;
  if (isPositionalObject(object)) {
    // An object marked positional by the parser may still have a name that is not "#" and a
    // number. It then selects nothing, rather than being looked up by name.
    const std::optional<std::int64_t> index = indexAfterHash(*object.name);
    if (!index) return std::nullopt;
    for (const ParamDescriptor& p : list) {
      if (p.isPositional && p.index == index) return p;
    }
    return std::nullopt;
  }
  // "#decoration" is looked up as "decoration". The name must not be empty, since substr(1) throws
  // on an empty string.
  const std::string key = object.name->substr(1);
  for (const ParamDescriptor& p : list) {
    if (!p.isPositional && p.name == key) return p;
  }
  return std::nullopt;
}

std::optional<std::vector<ParamDescriptor>> ObjectParamResolver::childParams(
    const ParamDescriptor& descriptor, const language::TovikElement& object) const {
  const std::optional<std::string> tag = tagOf(object);
  // A tag turns the resolver's states off, and the lookup goes on to the descriptor's own fields
  // and then its variants.
  if (descriptor.resolver && !tag) {
    std::vector<ParamDescriptor> states;
    for (const std::string& key : registry_.resolverKeysFor(descriptor.resolver)) {
      states.push_back(innerAsState(descriptor, key));
    }
    return states;
  }
  if (descriptor.params) return descriptor.params;
  if (descriptor.variants) {
    for (const VariantDescriptor& variant : *descriptor.variants) {
      // Without a tag only a variant of kind "TovikParams" fits; with one, the tag must be equal.
      // The first fit ends the search.
      if (!tag && variant.typeKind == "TovikParams") return variant.params;
      if (tag && variant.tag == tag) return variant.params;
    }
  }
  return std::nullopt;
}

std::optional<ParamDescriptor> ObjectParamResolver::resolve(const language::TovikElement& object) const {
  std::vector<const language::TovikElement*> chain;
  const language::TovikElement* owner = &object;
  while (owner != nullptr && isObjectElement(*owner)) {
    // Inserting at the front orders the chain from the outermost object down to the requested one,
    // as the descent needs.
    chain.insert(chain.begin(), owner);
    owner = owner->parent;
  }
  if (owner == nullptr || !owner->name) return std::nullopt;
  const BuilderMetadata* metadata = registry_.getBuilder(*owner->name);
  if (metadata == nullptr) return std::nullopt;
  std::vector<ParamDescriptor> list = metadata->params;
  std::optional<ParamDescriptor> current;
  for (const language::TovikElement* element : chain) {
    std::optional<ParamDescriptor> next;
    // Under a list parameter a numbered child is an item, not a declared parameter, so its
    // descriptor is made up here. `#0` and `#7` resolve alike. At the top level current is still
    // empty, so `#0` goes through select.
    if (isPositionalObject(*element) && current && current->isList) {
      ParamDescriptor item;
      item.name = element->name.value_or("");
      item.orvoType = current->listItemType.value_or(current->orvoType);
      item.isPositional = true;
      item.params = current->params;
      next = std::move(item);
    } else {
      next = select(list, *element);
    }
    if (!next) return std::nullopt;
    // The requested object returns before childParams is called, because a leaf has no child list
    // and would otherwise fail.
    if (element == &object) return next;
    std::optional<std::vector<ParamDescriptor>> children = childParams(*next, *element);
    if (!children) return std::nullopt;
    // list and current must advance together: current is the descriptor whose children are in
    // list.
    list = std::move(*children);
    current = std::move(next);
  }
  // Reached only with an empty chain, which means the argument was not an object element.
  return std::nullopt;
}

}  // namespace tovik::analysis

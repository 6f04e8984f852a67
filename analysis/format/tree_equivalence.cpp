#include "analysis/format/tree_equivalence.h"

#include <algorithm>
#include <string>
#include <vector>

#include "language/elements/tovik_element.h"
#include "language/elements/tovik_object_element.h"
#include "language/elements/tovik_root_element.h"
#include "language/values/tovik_value.h"

namespace tovik::analysis::tree_equivalence {

namespace {

using language::TovikElement;
using language::TovikObjectElement;
using language::TovikRootElement;
using language::TovikValue;

std::vector<const TovikElement::Params::Entry*> sortedTreeParams(const TovikElement& element) {
  std::vector<const TovikElement::Params::Entry*> entries;
  entries.reserve(element.params.size());
  for (const auto& entry : element.params) entries.push_back(&entry);
  std::sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
  return entries;
}

}  // namespace

void dump(const TovikElement& element, const TovikRootElement* root, std::string& out, int depth) {
  out.append(static_cast<std::size_t>(2 * depth), ' ');
  if (element.name) out += *element.name;
  for (const auto* entry : sortedTreeParams(element)) {
    out += ' ';
    out += entry->first;
    out += '=';
    out += value(entry->second, root);
  }
  for (const TovikValue& positional : element.positional) {
    out += " :";
    out += value(positional, root);
  }
  out += '\n';
  element.visitChildElements([&](const language::TovikElementPtr& child) { dump(*child, root, out, depth + 1); });
}

std::string value(const TovikValue& item, const TovikRootElement* root) {
  if (const auto* object = item.objectPtr<TovikElement>()) {
    std::string out = object->name.value_or("");
    out += '(';
    bool first = true;
    auto separate = [&] {
      if (!first) out += ' ';
      first = false;
    };
    for (const auto* entry : sortedTreeParams(*object)) {
      separate();
      out += entry->first;
      out += '=';
      out += value(entry->second, root);
    }
    for (const TovikValue& positional : object->positional) {
      separate();
      out += ':';
      out += value(positional, root);
    }
    out += ')';
    return out;
  }
  if (item.isText() && root && root->packed) {
    const std::string& text = item.asText();
    if (text.size() >= 2 && (text[0] == '$' || text[0] == '@')) {
      if (const std::string* longForm = root->getUnpackedKey(text.substr(1))) return text[0] + *longForm;
      return text;
    }
  }
  return language::tovikTextForm(item);
}

std::string documentDump(const TovikRootElement& root) {
  std::string out;
  root.visitChildElements([&](const language::TovikElementPtr& child) { dump(*child, &root, out, 0); });
  return out;
}

}  // namespace tovik::analysis::tree_equivalence

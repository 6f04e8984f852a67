/*
 * Turns element trees into text that can be compared byte for byte. A document dump walks the
 * top-level elements, and each element writes one line and then its children's lines, one level
 * deeper. Parameters and positional values share one set of append helpers, which recurse when a
 * value is itself an element. The root travels through every call because packed references can be
 * expanded only with its key table. The expansion limit is worked out from the original tree,
 * apart from the dump.
 */
#include "analysis/format/tree_equivalence.h"

#include <algorithm>
#include <charconv>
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

// Parameter entries in key order; one key or none needs no sort and no allocation.
void appendTreeParams(const TovikElement& element, const TovikRootElement* root, std::string& out,
                      const char* firstSeparator, bool& first);

// An element held as a value stays inline, as name(params positionals): a name Box with a=1 and
// positional 2 gives Box(a=1 :2). Without a root, or with one that is not packed, text is written
// in its plain form.
void appendTreeValue(const TovikValue& item, const TovikRootElement* root, std::string& out) {
  if (const auto* object = item.objectPtr<TovikElement>()) {
    if (object->name) out += *object->name;
    out += '(';
    bool first = true;
    appendTreeParams(*object, root, out, "", first);
    for (const TovikValue& positional : object->positional) {
      if (!first) out += ' ';
      first = false;
      out += ':';
      appendTreeValue(positional, root, out);
    }
    out += ')';
    return;
  }
  // A lone $ or @ has no key to look up, hence the length test. The sign is kept and only the key
  // after it is replaced; a key with no long form is written as it stands, so both spellings of
  // one reference dump alike.
  if (item.isText() && root && root->packed) {
    const std::string& text = item.asText();
    if (text.size() >= 2 && (text[0] == '$' || text[0] == '@')) {
      if (const std::string* longForm = root->getUnpackedKey(text.substr(1))) {
        out += text[0];
        out += *longForm;
      } else {
        out += text;
      }
      return;
    }
  }
  out += language::tovikTextForm(item);
}

void appendTreeParam(const TovikElement::Params::Entry& entry, const TovikRootElement* root, std::string& out) {
  out += entry.first;
  out += '=';
  appendTreeValue(entry.second, root, out);
}

// `first` belongs to the caller and stays true when there are no parameters, which tells
// appendTreeValue whether its first positional needs a space before it.
void appendTreeParams(const TovikElement& element, const TovikRootElement* root, std::string& out,
                      const char* firstSeparator, bool& first) {
  auto separate = [&] {
    out += first ? firstSeparator : " ";
    first = false;
  };
  if (element.params.size() <= 1) {
    for (const auto& entry : element.params) {
      separate();
      appendTreeParam(entry, root, out);
    }
    return;
  }
  std::vector<const TovikElement::Params::Entry*> entries;
  entries.reserve(element.params.size());
  // Sorting pointers leaves the element's own order untouched and copies no values.
  for (const auto& entry : element.params) entries.push_back(&entry);
  std::sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
  for (const auto* entry : entries) {
    separate();
    appendTreeParam(*entry, root, out);
  }
}

}  // namespace

void dump(const TovikElement& element, const TovikRootElement* root, std::string& out, int depth) {
  // The depth as a number, not as indentation: macros can expand a short document to the
  // element limit two thousand levels deep, whose indented dump would take a gigabyte.
  char digits[16];
  // Sixteen characters hold any 32-bit int, so the conversion cannot run out of room and its error
  // code is not read.
  const auto written = std::to_chars(digits, digits + sizeof digits, depth);
  out.append(digits, written.ptr);
  out += ' ';
  if (element.name) out += *element.name;
  bool first = true;
  appendTreeParams(element, root, out, " ", first);
  for (const TovikValue& positional : element.positional) {
    out += " :";
    appendTreeValue(positional, root, out);
  }
  out += '\n';
  // Children follow their parent's line, so the depth numbers and the order of lines together fix
  // the shape of the tree.
  element.visitChildElements([&](const language::TovikElementPtr& child) { dump(*child, root, out, depth + 1); });
}

std::string value(const TovikValue& item, const TovikRootElement* root) {
  std::string out;
  appendTreeValue(item, root, out);
  return out;
}

namespace {

std::size_t countTreeElements(const language::TovikElement& element) {
  std::size_t count = 1;
  element.visitChildElements([&](const language::TovikElementPtr& child) { count += countTreeElements(*child); });
  return count;
}

// Room beyond the bound, for copies an expansion leaves outside the tree.
constexpr std::size_t kReadBackSlack = 1024;

}  // namespace

// The spent part of the budget is the cap minus what remains. A tree of 300 elements that used 200
// copies gets 300 + 200 + 1024 = 1524.
std::size_t readBackExpansionLimit(language::TovikRootElement& original) {
  const std::size_t copied = language::kTovikMaxExpandedElements - original.remainingExpansionBudget();
  return countTreeElements(original) + copied + kReadBackSlack;
}

std::string documentDump(const TovikRootElement& root) {
  std::string out;
  appendDocumentDump(root, out);
  return out;
}

// The root's own name and parameters are not written; its children start at depth 0. Text already
// in `out` is kept, so a caller reusing the string must clear it between dumps.
void appendDocumentDump(const TovikRootElement& root, std::string& out) {
  root.visitChildElements([&](const language::TovikElementPtr& child) { dump(*child, &root, out, 0); });
}

}  // namespace tovik::analysis::tree_equivalence

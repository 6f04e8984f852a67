/*
 * Warns when an expression subscripts loaded JSON data in a way the file's value does not allow.
 * The element tree is first searched for data elements that bind a variable to a file. Each bound
 * project file is then loaded and reduced to a shape, and the brace blocks of the document text
 * are scanned for reads of those variables. A file that cannot be used removes its variable from
 * the check instead of producing a finding.
 */
#include "analysis/shape/data_shape_validator.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "analysis/diagnostics/expression_call.h"
#include "analysis/shape/access_chain.h"
#include "analysis/shape/data_shape_messages.h"
#include "analysis/shape/json_shape.h"
#include "analysis/validators/element_fields.h"
#include "base/json/json.h"
#include "language/elements/tovik_root_element.h"
#include "project/assets/tovik_asset_ref.h"

namespace tovik::analysis {

namespace {

using language::TovikElement;

struct Binding {
  std::string variable;
  std::string path;
};

// Yields a parameter only if it is written out in the document. A value starting with $, { or @ is
// not taken as a file path, and neither is an empty one.
std::optional<std::string> literalParam(const TovikElement& element, std::string_view key) {
  const std::optional<std::string> value = textParam(element, key);
  if (!value || value->empty() || value->starts_with('$') || value->starts_with('{') ||
      value->starts_with('@')) {
    return std::nullopt;
  }
  return value;
}

void collect(const TovikElement& element, const std::vector<std::string>& names,
             std::vector<Binding>& bindings) {
  element.visitChildElements([&](const language::TovikElementPtr& child) {
    // The test is made on children, so the element first passed in is searched but never taken as
    // a data element itself.
    if (child->name && std::find(names.begin(), names.end(), *child->name) != names.end()) {
      const std::optional<std::string> data = textParam(*child, "data");
      std::optional<std::string> path = literalParam(*child, "src");
      if (!path) path = literalParam(*child, "file");
      // The variable is written with a leading @, as in "@users", which binds users. The size test
      // rejects a lone @, which would give an empty name.
      if (data && data->size() >= 2 && data->starts_with('@') && path) {
        const std::string variable = data->substr(1);
        // One variable keeps one binding: a later element in document order replaces an earlier
        // one with the same name.
        std::erase_if(bindings, [&](const Binding& b) { return b.variable == variable; });
        bindings.push_back(Binding{variable, *path});
      }
    }
    collect(*child, names, bindings);
  });
}

// Only files inside the project are read: a path that leaves it, is absolute, holds a backslash
// or names an address would list the fields of a file that is not the project's.
std::optional<std::string> projectPathOf(const std::string& written) {
  const project::TovikAssetRef ref = project::TovikAssetRef::parse(written);
  if (ref.kind != project::TovikAssetRef::Kind::project || written.starts_with('/')) return std::nullopt;
  return ref.text;
}

// The loader and path are taken by value because the coroutine may still need them after the
// caller has moved on. A std::exception from the loader, absent content and text that is not JSON
// all end in a null shape.
base::Future<JsonShape::Ptr> loadShape(language::TovikImportLoader loader, std::string path) {
  std::optional<std::string> content;
  try {
    content = co_await loader(path);
  } catch (const std::exception&) {
    co_return nullptr;
  }
  if (!content) co_return nullptr;
  const std::optional<base::Json> value = base::tryParseJson(*content);
  if (!value) co_return nullptr;
  co_return inferJsonShape(*value);
}

struct Block {
  std::string_view text;
  std::size_t offset = 0;
};

// The closing brace of each "{" a walk from an opener visits, remembered so unclosed blocks
// are not walked again from every brace inside them.
class BraceMatcher {
 public:
  explicit BraceMatcher(std::string_view text) : text_(text) {}

  // Walks from the brace at open with a stack of unclosed openers until that brace is closed,
  // noting each inner pair on the way. In "{a{b}" the walk from 0 records 4 for the brace at 2 and
  // nothing for 0, so the later question about 2 needs no new walk.
  std::optional<std::size_t> closeOf(std::size_t open) {
    if (const auto known = known_.find(open); known != known_.end()) return known->second;
    std::vector<std::size_t> stack;
    for (std::size_t i = open; i < text_.size();) {
      const char c = text_[i];
      if (c == '"' || c == '\'') {
        i = skipStringLiteral(text_, i);
        continue;
      }
      if (c == '{') stack.push_back(i);
      if (c == '}' && !stack.empty()) {
        known_[stack.back()] = i;
        stack.pop_back();
        if (stack.empty()) return i;
      }
      ++i;
    }
    // What is left on the stack reached the end of the text unclosed. Recording that too keeps a
    // run of unclosed braces from costing a full walk each.
    for (const std::size_t unclosed : stack) known_[unclosed] = std::nullopt;
    return std::nullopt;
  }

 private:
  std::string_view text_;
  std::unordered_map<std::size_t, std::optional<std::size_t>> known_;
};

// Returns the outermost closed blocks; nested braces stay inside the text of their block. The
// views point into the given text, which must outlive them.
std::vector<Block> expressionBlocks(std::string_view text) {
  std::vector<Block> blocks;
  BraceMatcher matcher(text);
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      i = skipStringLiteral(text, i);
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      const std::size_t lineFeed = text.find('\n', i);
      if (lineFeed == std::string_view::npos) break;
      // Stops at the line feed, so braces in the rest of a // line open no block.
      i = lineFeed;
    } else if (c == '{') {
      const std::optional<std::size_t> close = matcher.closeOf(i);
      // An unclosed brace is stepped over by one character, so that complete blocks after it are
      // still found.
      if (!close) {
        ++i;
        continue;
      }
      // The offset is that of the first byte after the brace, which turns positions inside the
      // block back into document positions.
      blocks.push_back(Block{text.substr(i + 1, *close - i - 1), i + 1});
      i = *close + 1;
    } else {
      ++i;
    }
  }
  return blocks;
}

std::string shapeJoined(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : ", ") + item;
  return out;
}

// Waits for the bound files' shapes; everything it reads after a wait is its own.
base::Future<std::vector<Diagnostic>> checkBindings(std::vector<Binding> bindings,
                                                    std::shared_ptr<const std::string> text, SourceMap map,
                                                    language::TovikImportLoader loader) {
  std::vector<Diagnostic> diagnostics;
  if (bindings.empty()) co_return diagnostics;
  std::map<std::string, JsonShape::Ptr> loaded;
  std::map<std::string, JsonShape::Ptr> shapes;
  for (const Binding& binding : bindings) {
    const std::optional<std::string> path = projectPathOf(binding.path);
    if (!path) continue;
    auto found = loaded.find(*path);
    // Failed loads are cached as null as well, so several variables bound to one path ask the
    // loader only once.
    if (found == loaded.end()) found = loaded.emplace(*path, co_await loadShape(loader, *path)).first;
    if (found->second) shapes[binding.variable] = found->second;
  }
  if (shapes.empty()) co_return diagnostics;
  std::set<std::string> roots;
  // Only variables with a usable shape become roots, which is why shapes.at below cannot miss.
  for (const auto& [variable, shape] : shapes) roots.insert(variable);
  const TextOffsets& offsets = map.offsets();
  for (const Block& block : expressionBlocks(*text)) {
    for (const AccessChain& chain : extractAccessChains(block.text, roots)) {
      const std::optional<ShapeAccessError> error = validateAccess(*shapes.at(chain.root), chain.segments);
      if (!error) continue;
      // With a block offset of 41 and users at 0 inside it, the range covers bytes 41 to 46: the
      // variable's name, not the subscript. Both ends are converted because the source map works
      // in UTF-16 offsets.
      const std::size_t start = block.offset + chain.offset;
      // Tied to the English wording of unknownFieldMessages; other access errors get the general
      // code.
      const bool unknownField = error->message.starts_with("unknown field");
      const std::optional<std::string> available =
          error->available.empty() ? std::nullopt : std::optional<std::string>(shapeJoined(error->available));
      diagnostics.push_back(diagnosticWithMessages(
          DiagnosticSeverity::warning,
          map.rangeForOffsets(offsets.utf16FromByte(start), offsets.utf16FromByte(start + chain.root.size())),
          unknownField ? "unknown_field" : "invalid_data_access",
          dataAccessMessages(chain.root, error->message, error->messageRu, available)));
    }
  }
  co_return diagnostics;
}

}  // namespace

base::Future<std::vector<Diagnostic>> DataShapeValidator::validate(const language::TovikRootElement& root,
                                                                   std::shared_ptr<const std::string> text,
                                                                   SourceMap map, language::TovikImportLoader loader,
                                                                   std::vector<std::string> dataElementNames) const {
  std::vector<Binding> bindings;
  // This runs before the coroutine is created, so the reference to root is no longer needed once
  // the call returns. Everything handed on is owned by the coroutine.
  collect(root, dataElementNames, bindings);
  return checkBindings(std::move(bindings), std::move(text), std::move(map), std::move(loader));
}

}  // namespace tovik::analysis

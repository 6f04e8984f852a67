/*
 * Reads and changes parameters, arguments and string literals of one element. Each operation
 * parses the source into a ParamEditContext, takes the element's header offset from it and then
 * works on the raw lines found by resolveParamLine. A write changes a copy of the text, builds the
 * tree of the old document, makes the same change in that tree and passes both to requireEditTree
 * before the text is returned. The reads stop after the line scan and give back text from the
 * source. An element must exist at the offset, or the context throws.
 */
#include "base/regex/js_regex.h"
#include "editor/core/edit/edit_tree_model.h"
#include "editor/core/edit/structural_edit_document.h"
#include "editor/core/edit/structural_edit_error.h"
#include "editor/core/edit/structural_edit_text.h"
#include "editor/core/edit/tovik_structural_edit.h"
#include "language/elements/tovik_element.h"

namespace tovik::editor {

namespace {

namespace st = structural_text;
using language::TovikElement;
using Path = TovikStructuralEdit::Path;

// Accepts a path such as `#style`, `color`, or a lone `color` for the header line. Later code
// relies on this when it strips the first character of each block segment and treats the last
// segment as a name.
void requireParamPath(const Path& path) {
  if (path.empty()) throw StructuralEditError("empty parameter path");
  if (path.back().starts_with('#')) throw StructuralEditError("a path must end at a parameter, not a block");
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    if (!path[i].starts_with('#')) throw StructuralEditError("every segment before the last must be a `#`-block");
  }
}

void requireSingleValue(std::string_view value, const char* emptyMessage) {
  std::string_view trimmedValue = st::trimmed(value);
  if (trimmedValue.empty()) throw StructuralEditError(emptyMessage);
  // Looked for in the whole value, not the trimmed one, so a line feed at either end is refused
  // too. Edits and scans work on single lines, and a line break would move the rest of the value
  // out of the line.
  if (value.find('\n') != std::string_view::npos) throw StructuralEditError("a value cannot contain a newline");
  if (!st::isWholeValue(trimmedValue)) {
    throw StructuralEditError("not a single value: quotes and braces must close, and a space must be quoted");
  }
}

// Being noreturn, it lets callers read an optional right after the check that calls it.
[[noreturn]] void failParamCheck() {
  throw StructuralEditError("the edited text does not read back as the intended change");
}

// The line of the element's header, then of each block in turn; none once a block is missing.
std::optional<st::LineRange> resolveParamLine(std::string_view s, std::size_t headerOffset, const Path& blocks,
                                              std::size_t count) {
  st::LineRange range = st::headerLineRange(s, headerOffset);
  // Each block is searched only among the lines nested under the one before, so equal block names
  // elsewhere do not match. A count of 0 gives the header line, and a smaller count than the path
  // has gives a parent block.
  for (std::size_t i = 0; i < count; ++i) {
    auto found = st::findBlockLine(s, blocks[i], range.start);
    if (!found) return std::nullopt;
    range = *found;
  }
  return range;
}

// The pointer leads into `spans`, so the vector must outlive it.
const st::ParamSpan* firstParamSpan(const std::vector<st::ParamSpan>& spans, const std::string& name) {
  for (const auto& span : spans) {
    if (span.name == name) return &span;
  }
  return nullptr;
}

std::size_t paramSpanCount(const std::vector<st::ParamSpan>& spans, const std::string& name) {
  std::size_t count = 0;
  for (const auto& span : spans) count += span.name == name ? 1 : 0;
  return count;
}

// Inserts a whole line at a line start; at the end of a text without a final line feed, one
// is written first so the line begins a line of its own.
void insertStructuralLine(std::string& text, std::size_t at, std::string_view line) {
  if (at == text.size() && !text.empty() && text.back() != '\n') {
    text += '\n';
    at = text.size();
  }
  text.insert(at, line);
}

// The object of a block path in a picture, created empty where an edit adds its line.
EditTreeObject& editBlockObject(EditTreeObject& own, const Path& blocks, std::size_t count) {
  EditTreeObject* object = &own;
  for (std::size_t i = 0; i < count; ++i) {
    // The map key has no `#`, while the object's name keeps it: `#style` is stored under `style`.
    EditTreeValue& value = object->params[blocks[i].substr(1)];
    if (!value.object) {
      value = EditTreeValue{};
      value.object = std::make_shared<EditTreeObject>();
      value.object->name = blocks[i];
    }
    object = value.object.get();
  }
  return *object;
}

// The order of the members matters: `element` is looked up in `document`, and `header` is computed
// from both. The pointer leads into the tree the document holds, so it must not be used after the
// context is gone.
struct ParamEditContext {
  StructuralEditDocument document;
  const TovikElement* element;
  std::size_t header;

  ParamEditContext(std::string_view source, std::int64_t sourceOffset)
      : document(source), element(&document.require(sourceOffset)), header(document.offsetOf(*element)) {}
};

// Gives the positions of both quotes, not of the text between them. A string that does not close
// on the line counts as none.
std::optional<std::pair<std::size_t, std::size_t>> firstStringLiteralRange(std::string_view line) {
  std::size_t open = line.find('"');
  if (open == std::string_view::npos) return std::nullopt;
  for (std::size_t i = open + 1; i < line.size(); ++i) {
    if (line[i] == '\\') {
      ++i;
      continue;
    }
    if (line[i] == '"') return std::make_pair(open, i);
  }
  return std::nullopt;
}

// The quotes of the string written first after the element's name, as offsets into the text.
std::optional<std::pair<std::size_t, std::size_t>> editableLiteral(std::string_view s, const TovikElement& element,
                                                                   std::size_t header) {
  st::LineRange line = st::headerLineRange(s, header);
  std::string_view lineText = s.substr(line.start, line.end - line.start);
  auto range = firstStringLiteralRange(lineText);
  if (!range || !element.name) return std::nullopt;
  // Only the name may stand before the quote. `Text "hi"` passes, while `Text $"hi"` and `Text
  // x:"hi"` do not, because `$` or `x:` is left over.
  if (st::trimmed(lineText.substr(0, range->first)) != *element.name) return std::nullopt;
  return std::make_pair(line.start + range->first, line.start + range->second);
}

std::string escapeTovikString(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out;
}

// Undoes escapeTovikString by dropping a backslash and keeping the character after it, whatever
// that is. A backslash at the very end has nothing to escape and is kept.
std::string unescapeTovikString(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

}  // namespace

std::string TovikStructuralEdit::setParam(std::string_view source, std::int64_t sourceOffset, const Path& path,
                                          std::string_view value) {
  requireParamPath(path);
  requireSingleValue(value, "empty value: a parameter without a value does not parse");
  ParamEditContext context(source, sourceOffset);
  Path blocks(path.begin(), path.end() - 1);
  std::string text(source);
  // Adds missing blocks from the outermost inwards, since each needs its parent's line. Lines are
  // resolved again on every round because inserts move them. The header offset stays right, as
  // each insert lands after the header line. Setting `#style`, `color` to red on a bare `Box`
  // first adds the line `  #style`, which then becomes `  #style color:red`.
  for (std::size_t i = 1; i <= blocks.size(); ++i) {
    if (resolveParamLine(text, context.header, blocks, i)) continue;
    auto parent = resolveParamLine(text, context.header, blocks, i - 1);
    if (!parent) throw StructuralEditError("cannot place " + blocks[i - 1] + ": its parent block is missing");
    int indent = st::leadingSpaces(std::string_view(text).substr(parent->start, parent->end - parent->start));
    // The new line goes directly below its parent, ahead of what is nested there already.
    insertStructuralLine(text, st::afterLineEnd(text, parent->start), st::spaces(indent + 2) + blocks[i - 1] + "\n");
  }
  auto target = resolveParamLine(text, context.header, blocks, blocks.size());
  if (!target) throw StructuralEditError("no element at sourceOffset " + std::to_string(sourceOffset));
  auto spans = st::scanParams(text, target->start, target->end);
  if (const st::ParamSpan* span = firstParamSpan(spans, path.back())) {
    // Only the first span of that name is rewritten. From here on the offsets in `spans` no longer
    // fit the text, and only their number is used below.
    text.replace(span->valueStart, span->valueEnd - span->valueStart, value);
  } else {
    text.insert(target->end, " " + path.back() + ":" + std::string(value));
  }

  // Built from the document as parsed before the edit, so that the only difference from the old
  // tree is the change made here by hand.
  EditTreeNode expected = buildEditTree(context.document);
  EditTreeObject& object = editBlockObject(findEditNode(expected, context.element)->own, blocks, blocks.size());
  // A later duplicate on the line is the one the parser keeps, so the value read stays.
  if (paramSpanCount(spans, path.back()) < 2) {
    auto written = standaloneParamValue(path.back(), value);
    if (!written) failParamCheck();
    object.params[path.back()] = *written;
  }
  requireEditTree(expected, text);
  return text;
}

std::string TovikStructuralEdit::unsetParam(std::string_view source, std::int64_t sourceOffset, const Path& path) {
  requireParamPath(path);
  ParamEditContext context(source, sourceOffset);
  Path blocks(path.begin(), path.end() - 1);
  auto target = resolveParamLine(source, context.header, blocks, blocks.size());
  // A missing block or parameter is no error: there is nothing to remove, and the source comes
  // back as it was.
  if (!target) return std::string(source);
  auto spans = st::scanParams(source, target->start, target->end);
  const st::ParamSpan* span = firstParamSpan(spans, path.back());
  if (!span) return std::string(source);

  std::string text(source);
  std::size_t from = span->start;
  // Takes one space along with the parameter, so `Box a:1 b:2` without `a` becomes `Box b:2`. The
  // bound keeps the removal within the line.
  if (from > target->start && text[from - 1] == ' ') --from;
  text.erase(from, span->valueEnd - from);
  std::size_t removedBlocks = 0;
  // Removes block lines the edit left bare, from the innermost outwards. A line that still carries
  // other text or has nested lines stops the loop, because the blocks around it are then not empty
  // either.
  for (std::size_t level = blocks.size(); level > 0; --level) {
    auto line = resolveParamLine(text, context.header, blocks, level);
    if (!line) break;
    if (st::trimmed(std::string_view(text).substr(line->start, line->end - line->start)) != blocks[level - 1]) break;
    st::LineRange nested = st::nestedLinesRange(text, line->start);
    if (nested.start != nested.end) break;
    text.erase(line->start, st::afterLineEnd(text, line->start) - line->start);
    ++removedBlocks;
  }

  EditTreeNode expected = buildEditTree(context.document);
  EditTreeObject& own = findEditNode(expected, context.element)->own;
  EditTreeObject& object = editBlockObject(own, blocks, blocks.size());
  // With `a:1 a:2` only the first is erased from the text. The second is the one the parser keeps,
  // so the tree must keep its value.
  if (paramSpanCount(spans, path.back()) < 2) object.params.erase(path.back());
  // Runs last, since erasing a block may free the object that `object` refers to. If `#a` and `#b`
  // were both removed, `keep` is 0 and `a` is erased from the element, taking `b` with it. If only
  // `#b` was, `keep` is 1 and `b` is erased from `a`.
  if (removedBlocks > 0) {
    std::size_t keep = blocks.size() - removedBlocks;
    editBlockObject(own, blocks, keep).params.erase(blocks[keep].substr(1));
  }
  requireEditTree(expected, text);
  return text;
}

std::optional<std::string> TovikStructuralEdit::readParam(std::string_view source, std::int64_t sourceOffset,
                                                          const Path& path) {
  requireParamPath(path);
  ParamEditContext context(source, sourceOffset);
  Path blocks(path.begin(), path.end() - 1);
  auto target = resolveParamLine(source, context.header, blocks, blocks.size());
  if (!target) return std::nullopt;
  auto spans = st::scanParams(source, target->start, target->end);
  const st::ParamSpan* span = firstParamSpan(spans, path.back());
  if (!span) return std::nullopt;
  // The value as written, with its quotes and escapes. It is the first span of that name, the same
  // one setParam rewrites.
  return std::string(source.substr(span->valueStart, span->valueEnd - span->valueStart));
}

std::map<std::string, std::string> TovikStructuralEdit::readParams(std::string_view source, const Path& blocks,
                                                                   std::int64_t sourceOffset) {
  ParamEditContext context(source, sourceOffset);
  std::map<std::string, std::string> params;
  auto line = resolveParamLine(source, context.header, blocks, blocks.size());
  if (!line) return params;
  for (const auto& span : st::scanParams(source, line->start, line->end)) {
    // Assigning lets a later duplicate on the line replace an earlier one.
    params[span.name] = std::string(source.substr(span.valueStart, span.valueEnd - span.valueStart));
  }
  return params;
}

std::vector<std::string> TovikStructuralEdit::readBlocks(std::string_view source, const Path& blocks,
                                                         std::int64_t sourceOffset) {
  ParamEditContext context(source, sourceOffset);
  std::vector<std::string> names;
  auto line = resolveParamLine(source, context.header, blocks, blocks.size());
  if (!line) return names;
  int wanted = st::indentOf(source, line->start) + 2;
  st::LineRange nested = st::nestedLinesRange(source, line->start);
  for (std::size_t i = nested.start; i < nested.end;) {
    std::size_t end = st::lineEnd(source, i);
    std::string_view lineText = source.substr(i, end - i);
    std::string_view text = st::trimmedStart(lineText);
    // Only lines exactly two spaces deeper count, so blocks inside child elements or inside other
    // blocks are left out. Names keep their `#` and come in source order, repeated ones included.
    if (st::leadingSpaces(lineText) == wanted && text.starts_with('#')) {
      names.emplace_back(text.substr(0, text.find(' ')));
    }
    i = st::afterLineEnd(source, i);
  }
  return names;
}

std::vector<std::string> TovikStructuralEdit::readArguments(std::string_view source, std::int64_t sourceOffset,
                                                            const Path& blocks) {
  ParamEditContext context(source, sourceOffset);
  std::vector<std::string> arguments;
  auto line = resolveParamLine(source, context.header, blocks, blocks.size());
  if (!line) return arguments;
  // On a block line the skipped first token is the block's name, so the same scan serves both
  // kinds of line.
  for (const auto& span : st::scanArguments(source, line->start, line->end)) {
    arguments.emplace_back(source.substr(span.start, span.end - span.start));
  }
  return arguments;
}

std::string TovikStructuralEdit::setArgument(std::string_view source, std::int64_t index, std::int64_t sourceOffset,
                                             std::string_view value) {
  requireSingleValue(value, "empty value: an argument without a value does not parse");
  ParamEditContext context(source, sourceOffset);
  st::LineRange line = st::headerLineRange(source, context.header);
  auto arguments = st::scanArguments(source, line.start, line.end);
  // The index counts from 0 and leaves out the element's name: in `Text "a" 5`, index 1 is the 5.
  // This call replaces arguments and does not append, so an index equal to their number is
  // refused.
  if (index < 0 || index >= static_cast<std::int64_t>(arguments.size())) {
    throw StructuralEditError("no argument #" + std::to_string(index) + " here: the line has " +
                              std::to_string(arguments.size()));
  }
  std::string_view written = st::trimmed(value);
  const auto& span = arguments[static_cast<std::size_t>(index)];
  std::string text(source);
  text.replace(span.start, span.end - span.start, written);

  EditTreeNode expected = buildEditTree(context.document);
  auto& positional = findEditNode(expected, context.element)->own.positional;
  auto values = standaloneArguments(written);
  // The line scan and the parser count arguments separately, so an index valid on the line is
  // checked against the parsed list too. The new text must also read as exactly one argument, or
  // it would shift those after it.
  if (!values || values->size() != 1 || static_cast<std::size_t>(index) >= positional.size()) failParamCheck();
  positional[static_cast<std::size_t>(index)] = values->front();
  requireEditTree(expected, text);
  return text;
}

std::string TovikStructuralEdit::setTextLiteral(std::string_view source, std::int64_t sourceOffset,
                                                std::string_view literal) {
  ParamEditContext context(source, sourceOffset);
  auto quotes = editableLiteral(source, *context.element, context.header);
  if (!quotes) throw StructuralEditError("element has no editable string literal");
  std::string escaped = escapeTovikString(literal);
  std::string text(source);
  // Replaces what is between the quotes and leaves the quotes in place. An empty literal turns
  // `"hi"` into `""`.
  text.replace(quotes->first + 1, quotes->second - quotes->first - 1, escaped);

  EditTreeNode expected = buildEditTree(context.document);
  auto& positional = findEditNode(expected, context.element)->own.positional;
  auto values = standaloneArguments("\"" + escaped + "\"");
  if (!values || values->size() != 1 || positional.empty()) failParamCheck();
  // The literal is the first argument, because editableLiteral accepts it only directly after the
  // element's name.
  positional.front() = values->front();
  requireEditTree(expected, text);
  return text;
}

std::optional<std::string> TovikStructuralEdit::readTextLiteral(std::string_view source, std::int64_t sourceOffset) {
  ParamEditContext context(source, sourceOffset);
  auto quotes = editableLiteral(source, *context.element, context.header);
  if (!quotes) return std::nullopt;
  return unescapeTovikString(source.substr(quotes->first + 1, quotes->second - quotes->first - 1));
}

std::optional<std::string> TovikStructuralEdit::readTextTranslationKey(std::string_view source,
                                                                       std::int64_t sourceOffset) {
  ParamEditContext context(source, sourceOffset);
  if (!context.element->name) return std::nullopt;
  const std::string& name = *context.element->name;
  st::LineRange line = st::headerLineRange(source, context.header);
  std::string_view text = st::trimmedStart(source.substr(line.start, line.end - line.start));
  if (!text.starts_with(name)) return std::nullopt;
  std::string rest(text.substr(name.size()));
  // Only an expression in braces right after the name can hold a key; a plain string is left to
  // readTextLiteral.
  if (!st::trimmed(rest).starts_with('{')) return std::nullopt;
  // Both patterns are static, so they are compiled on the first call only.
  static const base::JsRegex quotedKey =
      base::JsRegex::compile(R"re(strings\s*\.\s*t\s*\(\s*"((?:[^"\\]|\\.)*)")re");
  static const base::JsRegex memberKey = base::JsRegex::compile(R"re(strings\s*\.\s*([A-Za-z_][A-Za-z0-9_]*))re");
  // The quoted form must be tried first: in `{strings.t("home.title")}` the member pattern would
  // find `t` instead of `home.title`.
  if (const auto quoted = quotedKey.exec(rest)) return unescapeTovikString(quoted->group(1).value_or(""));
  if (const auto member = memberKey.exec(rest)) {
    std::string key = member->group(1).value_or("");
    // These three are members of `strings` itself, not keys. A call such as `strings.t(name)` ends
    // here without a result, while `{strings.title}` gives `title`.
    if (key == "t" || key == "set" || key == "locale") return std::nullopt;
    return key;
  }
  return std::nullopt;
}

}  // namespace tovik::editor

/*
 * Edits indented element markup by splicing the source string and returning a new text. An edit
 * parses the source into a StructuralEditDocument, turns element offsets into whole-line ranges
 * and cuts, shifts or inserts those lines. Alongside, it makes the same change to a tree built by
 * buildEditTree and passes that tree and the new text to requireEditTree before returning. Tree
 * nodes are matched to parsed elements by pointer, so the document has to stay alive until the
 * tree work is done. Bad offsets, indices or targets surface as StructuralEditError, and the
 * caller's source is never modified.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include "editor/core/edit/edit_tree_model.h"
#include "editor/core/edit/structural_edit_document.h"
#include "editor/core/edit/structural_edit_error.h"
#include "editor/core/edit/structural_edit_text.h"
#include "editor/core/edit/tovik_structural_edit.h"
#include "fmt/format.h"
#include "language/elements/tovik_element.h"
#include "language/elements/tovik_root_element.h"

namespace tovik::editor {

namespace {

namespace st = structural_text;
using language::TovikElement;
using Children = std::vector<const TovikElement*>;

// Each pass removes at most one wrapper, so this is also the largest number of wrappers a single
// removeEmptyWrappers call can take out.
constexpr int kMaxWrapperPasses = 50;

// Matches the exact name. The answer drives both removeEmptyWrappers and the cleanup in
// emptiedWrapper, so a name added here also changes what reparent and deleteElement remove.
bool isRemovableWrapper(const TovikElement& element) {
  return element.name == "Expanded" || element.name == "Flexible" || element.name == "Positioned";
}

// A Row leaves its children's width unbounded and a Column their height, while text fields and
// scrolling views need a bound on that axis; Expanded supplies it. An element that is itself named
// Expanded is in neither list, so it is not wrapped twice. A missing name on either side means no
// wrapping.
bool needsExpandedInFlex(const std::optional<std::string>& child, const std::optional<std::string>& parent) {
  if (!child || !parent) return false;
  static const char* const kRowChildren[] = {"TextField", "CupertinoTextField", "TextFormField"};
  static const char* const kColumnChildren[] = {"ListView",       "ListView.builder",      "GridView",
                                                "GridView.builder", "SingleChildScrollView", "CustomScrollView",
                                                "PageView",       "PageView.builder"};
  if (*parent == "Row") return std::find(std::begin(kRowChildren), std::end(kRowChildren), *child) != std::end(kRowChildren);
  if (*parent == "Column") {
    return std::find(std::begin(kColumnChildren), std::end(kColumnChildren), *child) != std::end(kColumnChildren);
  }
  return false;
}

// Lets blocks be joined in any order without two lines running together. Empty text becomes a
// single line feed.
std::string withFinalLineFeed(std::string text) {
  if (text.empty() || text.back() != '\n') text += '\n';
  return text;
}

// Half-open range of offsets into the source: `end` is the first position after the block.
struct EditBlockRange {
  std::size_t start = 0;
  std::size_t end = 0;
};

EditBlockRange elementBlock(const StructuralEditDocument& document, std::string_view s, const TovikElement& element) {
  return {st::blockStart(s, document.offsetOf(element)), st::afterLineEnd(s, document.subtreeEndOf(element))};
}

// An index equal to the child count is accepted and means "append": with 3 children, 0 to 3 are
// valid and 4 throws.
void requireChildIndex(std::int64_t index, const Children& children) {
  if (index < 0 || index > static_cast<std::int64_t>(children.size())) {
    throw StructuralEditError("index out of range (index=" + std::to_string(index) +
                              ", childCount=" + std::to_string(children.size()) + ")");
  }
}

// Uses find rather than require so that the error speaks of the parent, not of the element being
// moved or copied.
const TovikElement& requireParentElement(const StructuralEditDocument& document, std::int64_t offset) {
  const TovikElement* element = document.find(offset);
  if (!element) throw StructuralEditError("no parent element at sourceOffset " + std::to_string(offset));
  return *element;
}

// The index counts the children as they stand before the edit. With children A, B, C, index 2
// gives the start of C's block and index 3 the line after C's subtree. A childless target takes
// the block after the last line of its own subtree.
std::size_t insertionPoint(const StructuralEditDocument& document, std::string_view s, const TovikElement& target,
                           const Children& children, std::int64_t index) {
  if (children.empty()) return st::afterLineEnd(s, document.subtreeEndOf(target));
  if (index < static_cast<std::int64_t>(children.size())) {
    return st::blockStart(s, document.offsetOf(*children[static_cast<std::size_t>(index)]));
  }
  return st::afterLineEnd(s, document.subtreeEndOf(*children.back()));
}

// A block moved or copied under `target`: two spaces deeper than it, wrapped where a flex
// parent needs it.
std::string placedBlock(const StructuralEditDocument& document, std::string_view s, const TovikElement& element,
                        const TovikElement& target, std::string block, bool& wrapped) {
  int targetIndent = st::indentOf(s, document.offsetOf(target));
  // The shift is relative, so nested lines keep their depth within the block. With the target at
  // indent 4 and the element at 10, it is 4 - 10 + 2 = -4 and the first line lands at 6.
  block = st::reindent(withFinalLineFeed(std::move(block)),
                       targetIndent - st::indentOf(s, document.offsetOf(element)) + 2);
  wrapped = needsExpandedInFlex(element.name, target.name);
  // The Expanded line takes the place the element would have had, and the block goes two deeper:
  // for a target at indent 4, Expanded is at 6 and the element at 8. `wrapped` tells the caller to
  // add the same node to the expected tree.
  if (wrapped) block = st::spaces(targetIndent + 2) + "Expanded\n" + st::reindent(block, 2);
  return block;
}

// The topmost wrapper that holds nothing but `element` (through other such wrappers), which
// goes once the element leaves; `keep` (a new parent) is never among them.
const TovikElement* emptiedWrapper(EditTreeNode& tree, const TovikElement& element, const TovikElement* keep) {
  // Stays null when no wrapper is emptied, and callers then remove just the element. For
  // Positioned > Expanded > Text with no siblings, removing Text climbs both levels and returns
  // Positioned.
  const TovikElement* emptied = nullptr;
  const TovikElement* current = &element;
  while (EditTreeNode* parentNode = findEditParent(tree, current)) {
    const TovikElement* parent = parentNode->element;
    // Stopping at `keep` matters when an element is moved within its own parent: that parent may
    // be a wrapper with one child, and removing it would take the destination away.
    if (!parent || parent == keep || !parent->start || !isRemovableWrapper(*parent)) break;
    Children children = StructuralEditDocument::directChildren(*parent);
    if (children.size() != 1 || children.front() != current) break;
    emptied = parent;
    current = parent;
  }
  return emptied;
}

// Does nothing when the element has no parent in the tree. Otherwise the parent found must list
// the element among its children, as the search result is erased without a check.
void eraseEditNode(EditTreeNode& tree, const TovikElement* element) {
  EditTreeNode* parent = findEditParent(tree, element);
  if (!parent) return;
  auto& children = parent->children;
  children.erase(std::find_if(children.begin(), children.end(),
                              [&](const EditTreeNode& child) { return child.element == element; }));
}

// Where child position `index` of the target is among its picture's children.
std::size_t editChildPosition(const EditTreeNode& target, const Children& children, std::int64_t index) {
  // The tree node may list children that directChildren does not, so an index into `children`
  // can't be used on the tree directly. The child is looked up by pointer instead.
  auto positionOf = [&](const TovikElement* element) {
    for (std::size_t i = 0; i < target.children.size(); ++i) {
      if (target.children[i].element == element) return i;
    }
    return target.children.size();
  };
  if (children.empty()) return target.children.size();
  if (index < static_cast<std::int64_t>(children.size())) return positionOf(children[static_cast<std::size_t>(index)]);
  return positionOf(children.back()) + 1;
}

// Copied nodes would otherwise carry the same element pointers as the originals, and a later
// lookup by pointer could hit the copy. reparent depends on this: it inserts the copy first and
// then erases the original by pointer.
void forgetEditOrigins(EditTreeNode& node) {
  node.element = nullptr;
  for (auto& child : node.children) forgetEditOrigins(child);
}

// The picture of a copy placed as child `index` of `target`.
void insertEditCopy(EditTreeNode& tree, const TovikElement& element, const TovikElement& target,
                    const Children& children, std::int64_t index, bool wrapped) {
  // Taken by value before the tree changes, so the copy is complete even when the target lies
  // inside the copied element. Both the element and the target must be present in the tree, since
  // the lookups are dereferenced unchecked.
  EditTreeNode copy = *findEditNode(tree, &element);
  forgetEditOrigins(copy);
  if (wrapped) {
    EditTreeNode wrapper;
    wrapper.own.name = "Expanded";
    wrapper.children.push_back(std::move(copy));
    copy = std::move(wrapper);
  }
  EditTreeNode& targetNode = *findEditNode(tree, &target);
  std::size_t position = editChildPosition(targetNode, children, index);
  targetNode.children.insert(targetNode.children.begin() + static_cast<std::ptrdiff_t>(position), std::move(copy));
}

// Returns the line without a line feed; callers add one or keep the one already there. Indent 4
// with 12 and 7.25 gives "Positioned left:12 top:7.3" after four spaces.
std::string positionedLine(int indent, double left, double top) {
  return st::spaces(indent) + "Positioned left:" + structuralNumberText(left) + " top:" + structuralNumberText(top);
}

// Parsing the very line that was written gives the expected tree the rounded values from the text,
// not the caller's original doubles, which could differ from them.
EditTreeObject positionedObject(const std::string& line) {
  auto object = standaloneElement(st::trimmed(line));
  if (!object) throw StructuralEditError("the edited text does not read back as the intended change");
  return *object;
}

}  // namespace

std::string structuralNumberText(double value) {
  // Below 9.0e15 a whole double converts to int64 exactly, and the finite test keeps NaN and
  // infinity away from a cast that would be undefined. So 12.0 becomes "12".
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9.0e15) {
    return fmt::format("{}", static_cast<std::int64_t>(value));
  }
  // Rounds to one decimal with halves going away from zero, so 7.25 becomes "7.3". A value that
  // rounds to a whole number keeps its decimal here: 2.04 becomes "2.0".
  return fmt::format("{:.1f}", std::round(value * 10) / 10);
}

// `to` is the position the child has in the result, unlike the index of reparent, which counts the
// children before the move. From 0 to 2 turns A, B, C into B, C, A.
std::string TovikStructuralEdit::reorderChildren(std::string_view source, std::int64_t from,
                                                 std::int64_t parentOffset, std::int64_t to) {
  // Returns before parsing, so equal indices succeed without the parent offset or the range being
  // checked.
  if (from == to) return std::string(source);
  StructuralEditDocument document(source);
  const TovikElement& parent = document.require(parentOffset);
  Children children = StructuralEditDocument::directChildren(parent);
  auto count = static_cast<std::int64_t>(children.size());
  if (count < 2) throw StructuralEditError("element has fewer than two reorderable children");
  if (from < 0 || from >= count || to < 0 || to >= count) {
    throw StructuralEditError("index out of range (from=" + std::to_string(from) + " to=" + std::to_string(to) +
                              ", n=" + std::to_string(count) + ")");
  }
  std::vector<std::size_t> starts;
  for (const TovikElement* child : children) starts.push_back(st::blockStart(source, document.offsetOf(*child)));
  std::size_t regionEnd = st::afterLineEnd(source, document.subtreeEndOf(*children.back()));
  bool endsWithLineFeed = regionEnd > 0 && source[regionEnd - 1] == '\n';
  std::vector<std::string> chunks;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    // A chunk runs up to the start of the next child's block, so whatever lies between two
    // siblings travels with the upper one and no text is lost.
    std::size_t end = i + 1 < starts.size() ? starts[i + 1] : regionEnd;
    chunks.push_back(withFinalLineFeed(std::string(source.substr(starts[i], end - starts[i]))));
  }
  std::string moved = std::move(chunks[static_cast<std::size_t>(from)]);
  chunks.erase(chunks.begin() + from);
  chunks.insert(chunks.begin() + to, std::move(moved));
  std::string joined;
  for (const auto& chunk : chunks) joined += chunk;
  // The last chunk was given a line feed so it could move up. If the source had none there, the
  // one now at the end is dropped, which restores the original ending. `joined` can't be empty, as
  // there are at least two chunks.
  if (!endsWithLineFeed) joined.pop_back();
  std::string text = std::string(source.substr(0, starts.front())) + joined + std::string(source.substr(regionEnd));

  EditTreeNode expected = buildEditTree(document);
  EditTreeNode& parentNode = *findEditNode(expected, &parent);
  // Slots in the tree held by the reorderable children. Nodes that directChildren does not list
  // keep their place: for a, x, b with x unlisted, the slots are 0 and 2, and swapping the
  // children gives b, x, a.
  std::vector<std::size_t> positions;
  for (std::size_t i = 0; i < parentNode.children.size(); ++i) {
    if (std::find(children.begin(), children.end(), parentNode.children[i].element) != children.end()) {
      positions.push_back(i);
    }
  }
  std::vector<EditTreeNode> ordered;
  for (std::size_t position : positions) ordered.push_back(parentNode.children[position]);
  EditTreeNode movedNode = std::move(ordered[static_cast<std::size_t>(from)]);
  ordered.erase(ordered.begin() + from);
  ordered.insert(ordered.begin() + to, std::move(movedNode));
  for (std::size_t i = 0; i < positions.size(); ++i) parentNode.children[positions[i]] = std::move(ordered[i]);
  requireEditTree(expected, text);
  return text;
}

// The index refers to the new parent's children before the move, the moved element included if it
// is already there. With A, B, C, moving A to index 2 puts it before C and gives B, A, C.
std::string TovikStructuralEdit::reparent(std::string_view source, std::int64_t index, std::int64_t newParentOffset,
                                          std::int64_t movedOffset) {
  StructuralEditDocument document(source);
  const TovikElement& moved = document.require(movedOffset);
  const TovikElement& parent = requireParentElement(document, newParentOffset);
  EditBlockRange block = elementBlock(document, source, moved);
  std::size_t parentAt = document.offsetOf(parent);
  // A parent that starts within the moved lines is the element itself or something below it, and
  // would be cut out together with the block.
  if (parentAt >= block.start && parentAt < block.end) {
    throw StructuralEditError("cannot reparent an element into itself or its own subtree");
  }
  Children children = StructuralEditDocument::directChildren(parent);
  requireChildIndex(index, children);
  std::size_t at = insertionPoint(document, source, parent, children, index);
  // Both edges of the block are allowed. The element then stays where it is in order, but is still
  // reindented and, where needed, wrapped.
  if (at > block.start && at < block.end) throw StructuralEditError("insertion point falls inside the moved subtree");
  bool wrapped = false;
  std::string placed = placedBlock(document, source, moved, parent,
                                   std::string(source.substr(block.start, block.end - block.start)), wrapped);

  EditTreeNode expected = buildEditTree(document);
  const TovikElement* emptied = emptiedWrapper(expected, moved, &parent);
  EditBlockRange removed = emptied ? elementBlock(document, source, *emptied) : block;
  // The range to remove may now be that of an emptied wrapper, which is wider than the moved
  // block, so the insertion point is tested again.
  if (at > removed.start && at < removed.end) {
    throw StructuralEditError("insertion point falls inside the moved subtree");
  }
  // Without this the block would continue the unfinished last line. It is added after reindenting,
  // so it can't affect the shift.
  if (at == source.size() && !source.empty() && source.back() != '\n') placed.insert(placed.begin(), '\n');
  std::string text;
  if (at <= removed.start) {
    text = std::string(source.substr(0, at)) + placed + std::string(source.substr(at, removed.start - at)) +
           std::string(source.substr(removed.end));
  } else {
    text = std::string(source.substr(0, removed.start)) + std::string(source.substr(removed.end, at - removed.end)) +
           placed + std::string(source.substr(at));
  }
  // Insertion has to come before erasure: the copy is made from the original node, and the index
  // may point at the moved element itself, which must still be found in the tree.
  insertEditCopy(expected, moved, parent, children, index, wrapped);
  eraseEditNode(expected, emptied ? emptied : &moved);
  requireEditTree(expected, text);
  return text;
}

std::string TovikStructuralEdit::duplicate(std::string_view source, std::int64_t sourceOffset) {
  StructuralEditDocument document(source);
  const TovikElement& element = document.require(sourceOffset);
  std::size_t start = st::lineStart(source, document.offsetOf(element));
  std::size_t end = st::afterLineEnd(source, document.subtreeEndOf(element));
  std::string copy(source.substr(start, end - start));
  // A copy lacking a final line feed comes from the end of the text. Putting the line feed in
  // front separates the two and keeps the text's ending: "A" becomes "A", a line feed, "A".
  if (copy.empty() || copy.back() != '\n') copy.insert(copy.begin(), '\n');
  std::string text(source);
  text.insert(end, copy);

  EditTreeNode expected = buildEditTree(document);
  EditTreeNode* parentNode = findEditParent(expected, &element);
  // An element with no parent in the tree has no sibling position for a copy, so the duplicate is
  // refused.
  if (!parentNode) throw StructuralEditError("the edited text does not read back as the intended change");
  auto position = std::find_if(parentNode->children.begin(), parentNode->children.end(),
                               [&](const EditTreeNode& child) { return child.element == &element; });
  // Copied out before the insert, which can invalidate `position` and the node it refers to.
  EditTreeNode copyNode = *position;
  forgetEditOrigins(copyNode);
  parentNode->children.insert(position + 1, std::move(copyNode));
  requireEditTree(expected, text);
  return text;
}

// The original stays in place, so unlike reparent this has no check against a target inside the
// copied element. The block is taken from the source before insertion and therefore does not
// contain itself.
std::string TovikStructuralEdit::duplicateInto(std::string_view source, std::int64_t index, std::int64_t copiedOffset,
                                               std::int64_t targetOffset) {
  StructuralEditDocument document(source);
  const TovikElement& element = document.require(copiedOffset);
  const TovikElement& target = requireParentElement(document, targetOffset);
  Children children = StructuralEditDocument::directChildren(target);
  requireChildIndex(index, children);
  std::size_t start = st::lineStart(source, document.offsetOf(element));
  std::size_t end = st::afterLineEnd(source, document.subtreeEndOf(element));
  bool wrapped = false;
  std::string placed =
      placedBlock(document, source, element, target, std::string(source.substr(start, end - start)), wrapped);
  std::size_t at = insertionPoint(document, source, target, children, index);
  std::string text(source);
  if (at == text.size() && !text.empty() && text.back() != '\n') placed.insert(placed.begin(), '\n');
  text.insert(at, placed);

  EditTreeNode expected = buildEditTree(document);
  insertEditCopy(expected, element, target, children, index, wrapped);
  requireEditTree(expected, text);
  return text;
}

std::string TovikStructuralEdit::deleteElement(std::string_view source, std::int64_t sourceOffset) {
  StructuralEditDocument document(source);
  const TovikElement& element = document.require(sourceOffset);
  EditTreeNode expected = buildEditTree(document);
  // No new parent has to be kept here, so the whole chain of wrappers left without content goes
  // with the element.
  const TovikElement* emptied = emptiedWrapper(expected, element, nullptr);
  const TovikElement& removed = emptied ? *emptied : element;
  EditBlockRange block = elementBlock(document, source, removed);
  // The last block of a text without a final line feed takes the line feed above it, so the
  // text keeps its ending.
  if (block.end == source.size() && block.start > 0 && source.back() != '\n') --block.start;
  std::string text = std::string(source.substr(0, block.start)) + std::string(source.substr(block.end));
  eraseEditNode(expected, &removed);
  requireEditTree(expected, text);
  return text;
}

// Removing an inner wrapper can leave the outer one empty, so the search starts again after each
// removal. For Flexible inside Expanded, the first pass drops Flexible and the second Expanded. If
// a check throws, the results of earlier passes are not returned either.
std::string TovikStructuralEdit::removeEmptyWrappers(std::string_view source) {
  std::string text(source);
  for (int pass = 0; pass < kMaxWrapperPasses; ++pass) {
    // Parsed afresh in each pass, because offsets and element pointers from the previous pass
    // describe a text that has since changed.
    StructuralEditDocument document(text);
    const TovikElement* empty = nullptr;
    std::function<void(const TovikElement&)> search = [&](const TovikElement& element) {
      // Once a wrapper is found, the remaining calls return at once, so the pass acts on the first
      // match in document order.
      if (empty) return;
      if (isRemovableWrapper(element) && StructuralEditDocument::directChildren(element).empty()) {
        empty = &element;
        return;
      }
      element.visitChildElements([&](const language::TovikElementPtr& child) {
        if (child) search(*child);
      });
    };
    search(document.root());
    if (!empty) break;
    EditBlockRange block = elementBlock(document, text, *empty);
    std::string next = text.substr(0, block.start) + text.substr(block.end);
    EditTreeNode expected = buildEditTree(document);
    eraseEditNode(expected, empty);
    requireEditTree(expected, next);
    text = std::move(next);
  }
  return text;
}

std::string TovikStructuralEdit::setStackPosition(std::string_view source, std::int64_t sourceOffset, double left,
                                                  double top) {
  StructuralEditDocument document(source);
  const TovikElement& element = document.require(sourceOffset);
  EditTreeNode expected = buildEditTree(document);
  EditTreeNode* parentNode = findEditParent(expected, &element);
  const TovikElement* parent = parentNode ? parentNode->element : nullptr;
  // Only a Positioned that holds this element alone can be rewritten in place. With more children,
  // changing it would move the siblings too, so the element gets a Positioned of its own.
  bool onlyChildOfPositioned = parent && parent->start && parent->name == "Positioned" &&
                               StructuralEditDocument::directChildren(*parent).size() == 1;
  std::string text(source);
  if (onlyChildOfPositioned) {
    std::size_t start = st::lineStart(source, document.offsetOf(*parent));
    std::size_t end = st::lineEnd(source, document.ownEndOf(*parent));
    std::string line = positionedLine(st::indentOf(source, start), left, top);
    // The header is written anew, so just finite numeric width and height are carried over.
    // Setting 10 and 20 on "Positioned left:3 top:4 width:80 right:5" gives "Positioned left:10
    // top:20 width:80".
    for (const char* size : {"width", "height"}) {
      const auto* value = parent->params.find(size);
      if (value && value->isFiniteNumber()) line += std::string(" ") + size + ":" + structuralNumberText(value->asDouble());
    }
    text.replace(start, end - start, line);
    EditTreeNode& positioned = *findEditNode(expected, parent);
    EditTreeObject written = positionedObject(line);
    // Object values, such as the padding setPadding stores from its own line below the header, are
    // not part of the rewritten line. They are carried into the new node so that the tree still
    // describes them.
    for (const auto& [key, value] : positioned.own.params) {
      if (value.object) written.params.emplace(key, value);
    }
    positioned.own = std::move(written);
  } else {
    std::size_t start = st::lineStart(source, document.offsetOf(element));
    std::size_t end = st::afterLineEnd(source, document.subtreeEndOf(element));
    std::string line = positionedLine(st::indentOf(source, start), left, top);
    // The Positioned line takes the element's old indent and the element's lines move two deeper,
    // making it the only child. Lines after the subtree are left as they are.
    text = std::string(source.substr(0, start)) + line + "\n" +
           st::reindent(source.substr(start, end - start), 2) + std::string(source.substr(end));
    if (!parentNode) throw StructuralEditError("the edited text does not read back as the intended change");
    auto position = std::find_if(parentNode->children.begin(), parentNode->children.end(),
                                 [&](const EditTreeNode& child) { return child.element == &element; });
    EditTreeNode wrapper;
    wrapper.own = positionedObject(line);
    // The node is moved into the wrapper first, and the wrapper then fills the same slot, so the
    // order of siblings doesn't change.
    wrapper.children.push_back(std::move(*position));
    *position = std::move(wrapper);
  }
  requireEditTree(expected, text);
  return text;
}

std::optional<std::string> TovikStructuralEdit::readPadding(std::string_view source, std::int64_t sourceOffset) {
  StructuralEditDocument document(source);
  const TovikElement& element = document.require(sourceOffset);
  auto line = st::findBlockLine(source, "#padding", st::lineStart(source, document.offsetOf(element)));
  if (!line) return std::nullopt;
  std::string_view text = st::trimmedStart(source.substr(line->start, line->end - line->start));
  // 8 is the length of "#padding"; the min keeps substr in range for a shorter line. "  #padding
  // all:8 " yields "all:8". A directive with nothing after it gives an empty string, while nullopt
  // means there is no such line.
  return std::string(st::trimmed(text.substr(std::min<std::size_t>(8, text.size()))));
}

std::string TovikStructuralEdit::setPadding(std::string_view source, std::string_view directive,
                                            std::int64_t sourceOffset) {
  StructuralEditDocument document(source);
  const TovikElement& element = document.require(sourceOffset);
  std::size_t header = st::lineStart(source, document.offsetOf(element));
  // Two spaces deeper than the element's header, which makes the directive part of that element.
  // The line has no line feed, so a replacement relies on the one already following the old
  // directive.
  std::string line = st::spaces(st::indentOf(source, header) + 2) + "#padding " + std::string(directive);
  std::string text(source);
  if (auto existing = st::findBlockLine(source, "#padding", header)) {
    text.replace(existing->start, existing->end - existing->start, line);
  } else {
    std::size_t at = st::afterLineEnd(source, document.ownEndOf(element));
    // The insertion point is at the end of an unfinished line. That line is closed first and `at`
    // moved past the new line feed, or the directive would be appended to the header.
    if (at == text.size() && !text.empty() && text.back() != '\n') {
      text += '\n';
      at = text.size();
    }
    text.insert(at, line + "\n");
  }

  EditTreeNode expected = buildEditTree(document);
  // The expected value comes from parsing the directive just written, so one that standaloneBlock
  // can't read is refused. Assigning by key replaces any earlier padding in the node, just as the
  // line is replaced in the text.
  auto padding = standaloneBlock(st::trimmed(line));
  if (!padding) throw StructuralEditError("the edited text does not read back as the intended change");
  EditTreeValue value;
  value.object = std::make_shared<EditTreeObject>(std::move(*padding));
  findEditNode(expected, &element)->own.params["padding"] = std::move(value);
  requireEditTree(expected, text);
  return text;
}

}  // namespace tovik::editor

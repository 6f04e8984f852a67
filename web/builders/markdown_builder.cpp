/*
 * Parses Markdown text into blocks and turns each block, and the spans inside it, into HTML nodes
 * under one "div". Control runs downward from the whole text through blocks to list items, tables
 * and single spans, and each step returns finished nodes that its caller attaches. List items are
 * the exception to the one block, one node pattern: neighbouring ones are gathered under a shared
 * list node. The rich text builder stands apart and only wraps children that are already built,
 * adding text styles to the wrapper.
 */
#include "web/builders/markdown_builder.h"

#include <algorithm>

#include "language/elements/tovik_object_element.h"
#include "language/markdown/markdown_parser.h"
#include "web/element_read.h"

namespace tovik::web {

namespace {

WebNodePtr markdownText(const char* tag, const std::string& text) {
  auto node = makeNode(tag);
  node->text = text;
  return node;
}

template <class Block>
WebNodePtr markdownSpansIn(const char* tag, const Block&, std::vector<WebNodePtr> spans) {
  auto node = makeNode(tag);
  node->children = std::move(spans);
  return node;
}

// A column beyond the end of the alignment list is aligned left, so a row may have more cells than
// the table has alignments.
const char* markdownAlign(const std::vector<language::MdAlign>& aligns, std::size_t column) {
  if (column >= aligns.size()) return "left";
  switch (aligns[column]) {
    case language::MdAlign::center:
      return "center";
    case language::MdAlign::end:
      return "right";
    case language::MdAlign::start:
      break;
  }
  return "left";
}

}  // namespace

// The first matching case wins. A link takes its text as it is, so bold or code marks on the same
// span add no further tag, and code likewise goes before bold and italic.
WebNodePtr MarkdownWebBuilder::span_(const language::MdSpan& span) {
  if (span.href) {
    auto link = markdownText("a", span.text);
    link->attributes.set("href", *span.href);
    return link;
  }
  if (span.code) return markdownText("code", span.text);
  // Needs its own case ahead of the single ones, as either of those would drop the other mark. The
  // text ends up in an "em" inside a "strong".
  if (span.bold && span.italic) {
    auto strong = makeNode("strong");
    strong->children.push_back(markdownText("em", span.text));
    return strong;
  }
  if (span.bold) return markdownText("strong", span.text);
  if (span.italic) return markdownText("em", span.text);
  return markdownText("span", span.text);
}

std::vector<WebNodePtr> MarkdownWebBuilder::spans_(const language::MdSpans& spans) {
  std::vector<WebNodePtr> out;
  for (const auto& span : spans) out.push_back(span_(span));
  return out;
}

WebNodePtr MarkdownWebBuilder::listItem_(const language::MdListItem& item) {
  auto li = makeNode("li");
  // Nested items stay siblings in one flat list and show their depth only by margin: an indent of
  // 2 gives 32px.
  if (item.indent > 0) li->styles.set("margin-left", std::to_string(16 * item.indent) + "px");
  // The value has three states: absent for a plain item, otherwise a task item that is ticked or
  // not. A task item shows its checkbox in place of the list marker.
  if (item.checked) {
    li->styles.set("list-style", "none");
    auto box = makeNode("input");
    box->attributes.set("type", "checkbox");
    box->attributes.set("disabled", "disabled");
    // In HTML the mere presence of the attribute ticks the box, so an unticked item must not carry
    // it at all.
    if (*item.checked) box->attributes.set("checked", "checked");
    box->styles.set("margin-right", "6px");
    li->children.push_back(std::move(box));
  }
  for (auto& span : spans_(item.spans)) li->children.push_back(std::move(span));
  return li;
}

WebNodePtr MarkdownWebBuilder::table_(const language::MdTable& table) {
  // Header and body cells share this so that a column has the same alignment and border
  // throughout. Rows keep their own number of cells and aren't padded to the header's length.
  auto cell = [&](const char* tag, const language::MdSpans& spans, std::size_t column) {
    auto node = makeNode(tag);
    node->styles.set("text-align", markdownAlign(table.aligns, column));
    node->styles.set("border", "1px solid rgba(128,128,128,.35)");
    node->styles.set("padding", "5px 8px");
    node->children = spans_(spans);
    return node;
  };
  auto head = makeNode("thead");
  auto headRow = makeNode("tr");
  for (std::size_t i = 0; i < table.header.size(); ++i)
    headRow->children.push_back(cell("th", table.header[i], i));
  head->children.push_back(std::move(headRow));
  auto body = makeNode("tbody");
  for (const auto& row : table.rows) {
    auto tr = makeNode("tr");
    for (std::size_t i = 0; i < row.size(); ++i) tr->children.push_back(cell("td", row[i], i));
    body->children.push_back(std::move(tr));
  }
  auto tableNode = makeNode("table");
  tableNode->styles.set("border-collapse", "collapse");
  tableNode->children.push_back(std::move(head));
  tableNode->children.push_back(std::move(body));
  // A table wider than the page scrolls inside this box instead of widening the page around it.
  auto scroller = makeNode("div");
  scroller->styles.set("overflow-x", "auto");
  scroller->children.push_back(std::move(tableNode));
  return scroller;
}

WebNodePtr MarkdownWebBuilder::block_(const language::MdBlock& block) {
  return std::visit(
      [](const auto& value) -> WebNodePtr {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, language::MdParagraph>) {
          return markdownSpansIn("p", value, spans_(value.spans));
        } else if constexpr (std::is_same_v<T, language::MdHeading>) {
          // The level is forced into the range HTML knows: 0 gives "h1" and 8 gives "h6".
          std::string tag = "h" + std::to_string(std::clamp(value.level, 1, 6));
          return markdownSpansIn(tag.c_str(), value, spans_(value.spans));
        } else if constexpr (std::is_same_v<T, language::MdCodeBlock>) {
          auto code = markdownText("code", value.code);
          if (value.language) code->attributes.set("class", "language-" + *value.language);
          auto pre = makeNode("pre");
          pre->children.push_back(std::move(code));
          return pre;
        } else if constexpr (std::is_same_v<T, language::MdQuote>) {
          return markdownSpansIn("blockquote", value, spans_(value.spans));
        } else if constexpr (std::is_same_v<T, language::MdRule>) {
          return makeNode("hr");
        } else if constexpr (std::is_same_v<T, language::MdTable>) {
          return table_(value);
        } else {
          // Takes whatever block types the branches above don't name, and requires them to have
          // spans. List items normally don't get here, since blocks_ handles them itself. A new
          // block type without spans fails to compile until it gets its own branch.
          return markdownSpansIn("li", value, spans_(value.spans));
        }
      },
      block);
}

std::vector<WebNodePtr> MarkdownWebBuilder::blocks_(const std::vector<language::MdBlock>& blocks) {
  std::vector<WebNodePtr> out;
  // Points at the list still being filled, or is null when the next item must open a new one. The
  // node belongs to the entry in the result, and growing the vector moves only the owning
  // pointers, so this stays valid.
  WebNode* list = nullptr;
  bool listNumbered = false;
  for (const auto& block : blocks) {
    const auto* item = std::get_if<language::MdListItem>(&block);
    if (!item) {
      // Any other block ends the list, so items after a paragraph start a new one.
      list = nullptr;
      out.push_back(block_(block));
      continue;
    }
    bool numbered = item->number.has_value();
    // A change between numbered and unnumbered items also starts a new list: two numbered items
    // followed by a plain one give an "ol" with two entries and a "ul" with one.
    if (!list || numbered != listNumbered) {
      out.push_back(makeNode(numbered ? "ol" : "ul"));
      list = out.back().get();
      listNumbered = numbered;
    }
    list->children.push_back(listItem_(*item));
  }
  return out;
}

WebNodePtr MarkdownWebBuilder::build(const language::TovikElement& element, WebNodePtr) const {
  // The first positional argument goes before the named "text" parameter. If both are missing, the
  // result is an empty "div" that still has its class.
  language::TovikValue source = ElementRead::read(element, std::int64_t{0});
  if (source.isNone()) source = ElementRead::read(element, std::string("text"));
  std::string text = source.isNone() ? "" : language::tovikTextForm(source);
  auto node = makeNode("div");
  node->attributes.set("class", "tovik-md");
  if (!text.empty()) node->children = blocks_(language::parseMarkdown(text));
  return node;
}

WebNodePtr RichTextWebBuilder::build(const language::TovikElement& element,
                                     std::vector<WebNodePtr> children) const {
  auto node = makeNode("div");
  if (auto align = ElementRead::strAt(element, std::string("textAlign")))
    node->styles.set("text-align", *align);
  if (auto style = ElementRead::objAt(element, "style")) {
    auto transform = ElementRead::strAt(*style, std::string("textTransform"));
    // Only these two transforms are passed on; others, or none, leave the text as written.
    if (transform == "uppercase" || transform == "lowercase") node->styles.set("text-transform", *transform);
  }
  node->children = std::move(children);
  return node;
}

}  // namespace tovik::web

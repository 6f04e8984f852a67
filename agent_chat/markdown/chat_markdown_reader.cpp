#include "agent_chat/markdown/chat_markdown_reader.h"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm-extension_api.h>
#include <cmark-gfm.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tovik::agent_chat {
namespace {

using render::MarkdownNode;
using render::MarkdownTree;

// Deeper quotes and lists are drawn at this depth, so a hostile reply cannot nest views without end.
constexpr std::size_t kMaxNesting = 24;

struct ParserDeleter {
  void operator()(cmark_parser* parser) const { cmark_parser_free(parser); }
};
struct NodeDeleter {
  void operator()(cmark_node* node) const { cmark_node_free(node); }
};
struct IterDeleter {
  void operator()(cmark_iter* iter) const { cmark_iter_free(iter); }
};

std::string literalOf(cmark_node* node) {
  const char* literal = cmark_node_get_literal(node);
  return literal ? literal : "";
}

// The fence's language: its info string up to the first blank.
std::string fenceLanguage(cmark_node* node) {
  const char* info = cmark_node_get_fence_info(node);
  if (!info) return "";
  const std::string all(info);
  return all.substr(0, all.find_first_of(" \t"));
}

language::MdAlign alignOf(std::uint8_t mark) {
  if (mark == 'c') return language::MdAlign::center;
  if (mark == 'r') return language::MdAlign::end;
  return language::MdAlign::start;
}

// A line the table extension may take for a table's second line, the row of dashes under its
// header: only dashes, colons, pipes, the blanks it skips (a vertical tab and a form feed among
// them) and quote marks, with a dash.
bool mayBeTableDelimiterRow(std::string_view line) {
  bool dash = false;
  for (const char c : line) {
    if (c == '-') dash = true;
    else if (c != '|' && c != ':' && c != ' ' && c != '\t' && c != '\v' && c != '\f' && c != '>') return false;
  }
  return dash;
}

// For each such line the extension scans the whole paragraph above it for a header, so a reply
// of many such lines in a long paragraph takes time that grows with the square of its length
// (seconds for a quarter of a megabyte). A reply of more such lines than any real one has is
// read with its tables as the text they are written as.
constexpr std::size_t kMaxTableDelimiterRows = 100;

bool readsTables(std::string_view markdown) {
  std::size_t rows = 0;
  // Lines end as the reader ends them: at a line feed, a carriage return or both.
  for (std::size_t start = 0; start < markdown.size();) {
    const std::size_t end = std::min(markdown.find_first_of("\r\n", start), markdown.size());
    if (mayBeTableDelimiterRow(markdown.substr(start, end - start)) && ++rows > kMaxTableDelimiterRows)
      return false;
    start = end + 1;
  }
  return true;
}

// Walks the reader's nodes once, without recursion, keeping the open containers on a stack.
class TreeBuilder {
 public:
  MarkdownTree build(cmark_node* document) {
    std::unique_ptr<cmark_iter, IterDeleter> iter(cmark_iter_new(document));
    for (cmark_event_type event; (event = cmark_iter_next(iter.get())) != CMARK_EVENT_DONE;) {
      cmark_node* node = cmark_iter_get_node(iter.get());
      if (event == CMARK_EVENT_ENTER) enter_(node);
      else exit_(node);
    }
    return std::move(tree_);
  }

 private:
  MarkdownTree& top_() { return containers_.empty() ? tree_ : *containers_.back(); }

  MarkdownNode& add_(MarkdownNode::Kind kind) {
    MarkdownNode& node = top_().emplace_back();
    node.kind = kind;
    return node;
  }

  void open_(MarkdownNode::Kind kind, cmark_node* node) {
    if (containers_.size() >= kMaxNesting) {
      pushed_.push_back(false);
      return;
    }
    MarkdownNode& added = add_(kind);
    if (kind == MarkdownNode::Kind::list) {
      added.ordered = cmark_node_get_list_type(node) == CMARK_ORDERED_LIST;
      added.start = cmark_node_get_list_start(node);
      added.tight = cmark_node_get_list_tight(node) != 0;
    }
    containers_.push_back(&added.children);
    pushed_.push_back(true);
  }

  void close_() {
    if (pushed_.empty()) return;
    if (pushed_.back()) containers_.pop_back();
    pushed_.pop_back();
  }

  void run_(std::string text, bool code = false) {
    if (!spans_ || text.empty()) return;
    language::MdSpan span;
    span.text = std::move(text);
    span.code = code;
    span.bold = strong_ > 0;
    span.italic = emph_ > 0;
    // A picture's description links to the picture, whatever links it holds.
    if (!pictures_.empty()) span.href = pictures_.front();
    else if (!links_.empty()) span.href = links_.back();
    if (!spans_->empty()) {
      language::MdSpan& last = spans_->back();
      if (last.bold == span.bold && last.italic == span.italic && last.code == span.code && last.href == span.href) {
        last.text += span.text;
        return;
      }
    }
    spans_->push_back(std::move(span));
  }

  void enterTable_(cmark_node* node) {
    MarkdownNode& added = add_(MarkdownNode::Kind::table);
    table_ = &added.table;
    const std::uint16_t columns = cmark_gfm_extensions_get_table_columns(node);
    const std::uint8_t* marks = cmark_gfm_extensions_get_table_alignments(node);
    for (std::uint16_t c = 0; c < columns; ++c) table_->aligns.push_back(alignOf(marks ? marks[c] : 0));
  }

  // A body row holds as many cells as the header: missing ones are empty, extra ones dropped.
  void exitTable_() {
    if (!table_) return;
    for (std::vector<language::MdSpans>& row : table_->rows) row.resize(table_->header.size());
    table_ = nullptr;
  }

  void enterExtension_(cmark_node* node) {
    const std::string type = cmark_node_get_type_string(node);
    if (type == "table") {
      enterTable_(node);
    } else if ((type == "table_row" || type == "table_header") && table_) {
      header_ = type == "table_header" || cmark_gfm_extensions_get_table_row_is_header(node) != 0;
      if (!header_) table_->rows.emplace_back();
    } else if (type == "table_cell" && table_) {
      spans_ = header_ ? &table_->header.emplace_back() : &table_->rows.back().emplace_back();
    }
  }

  void enter_(cmark_node* node) {
    switch (cmark_node_get_type(node)) {
      case CMARK_NODE_DOCUMENT: break;
      case CMARK_NODE_BLOCK_QUOTE: open_(MarkdownNode::Kind::quote, node); break;
      case CMARK_NODE_LIST: open_(MarkdownNode::Kind::list, node); break;
      case CMARK_NODE_ITEM: open_(MarkdownNode::Kind::item, node); break;
      case CMARK_NODE_PARAGRAPH: spans_ = &add_(MarkdownNode::Kind::paragraph).spans; break;
      case CMARK_NODE_HEADING: {
        MarkdownNode& heading = add_(MarkdownNode::Kind::heading);
        heading.level = cmark_node_get_heading_level(node);
        spans_ = &heading.spans;
        break;
      }
      case CMARK_NODE_CODE_BLOCK: {
        MarkdownNode& code = add_(MarkdownNode::Kind::code);
        code.code = literalOf(node);
        code.language = fenceLanguage(node);
        break;
      }
      case CMARK_NODE_HTML_BLOCK: {
        std::string text = literalOf(node);
        while (!text.empty() && text.back() == '\n') text.pop_back();
        spans_ = &add_(MarkdownNode::Kind::paragraph).spans;
        run_(std::move(text));
        spans_ = nullptr;
        break;
      }
      case CMARK_NODE_THEMATIC_BREAK: add_(MarkdownNode::Kind::rule); break;
      case CMARK_NODE_TEXT:
      case CMARK_NODE_HTML_INLINE: run_(literalOf(node)); break;
      case CMARK_NODE_CODE: run_(literalOf(node), true); break;
      case CMARK_NODE_SOFTBREAK: run_(" "); break;
      case CMARK_NODE_LINEBREAK: run_("\n"); break;
      case CMARK_NODE_EMPH: ++emph_; break;
      case CMARK_NODE_STRONG: ++strong_; break;
      case CMARK_NODE_LINK:
      case CMARK_NODE_IMAGE: {
        const char* url = cmark_node_get_url(node);
        (cmark_node_get_type(node) == CMARK_NODE_LINK ? links_ : pictures_).emplace_back(url ? url : "");
        break;
      }
      default: enterExtension_(node); break;
    }
  }

  void exit_(cmark_node* node) {
    switch (cmark_node_get_type(node)) {
      case CMARK_NODE_BLOCK_QUOTE:
      case CMARK_NODE_LIST:
      case CMARK_NODE_ITEM: close_(); break;
      case CMARK_NODE_PARAGRAPH:
      case CMARK_NODE_HEADING: spans_ = nullptr; break;
      case CMARK_NODE_EMPH: --emph_; break;
      case CMARK_NODE_STRONG: --strong_; break;
      case CMARK_NODE_LINK:
        if (!links_.empty()) links_.pop_back();
        break;
      case CMARK_NODE_IMAGE:
        if (!pictures_.empty()) pictures_.pop_back();
        break;
      default: {
        const std::string type = cmark_node_get_type_string(node);
        if (type == "table") exitTable_();
        else if (type == "table_cell") spans_ = nullptr;
        break;
      }
    }
  }

  MarkdownTree tree_;
  std::vector<MarkdownTree*> containers_;
  std::vector<bool> pushed_;
  language::MdSpans* spans_ = nullptr;
  language::MdTable* table_ = nullptr;
  bool header_ = false;
  int emph_ = 0;
  int strong_ = 0;
  std::vector<std::string> links_;
  std::vector<std::string> pictures_;
};

}  // namespace

MarkdownTree readChatMarkdown(std::string_view markdown) {
  cmark_gfm_core_extensions_ensure_registered();
  std::unique_ptr<cmark_parser, ParserDeleter> parser(cmark_parser_new(CMARK_OPT_VALIDATE_UTF8));
  if (cmark_syntax_extension* tables = cmark_find_syntax_extension("table"); tables && readsTables(markdown))
    cmark_parser_attach_syntax_extension(parser.get(), tables);
  cmark_parser_feed(parser.get(), markdown.data(), markdown.size());
  std::unique_ptr<cmark_node, NodeDeleter> document(cmark_parser_finish(parser.get()));
  if (!document) return {};
  return TreeBuilder().build(document.get());
}

}  // namespace tovik::agent_chat

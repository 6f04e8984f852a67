/*
 * Reduces two readings of the same markdown to one compact string notation, such as `P["a"/b]` or
 * `UL{LI{"x"}}`, so that a plain string comparison decides whether they agree. On one side
 * chatRead walks the tree the chat's reader returns; on the other referenceRead cuts the expected
 * HTML into tokens and walks them with a cursor. Both sides pass inline text through runsText,
 * which evens out spacing and run boundaries. The letters, brackets and order of marks must
 * therefore change on both sides together, and in the hand-written expectations of the second
 * test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "agent_chat/blocks/chat_markdown.h"
#include "project/design/tovik_colors.h"
#include "render/builders/widgets/markdown/markdown_formulas.h"

// CommonMark's own examples of the sections a chat meets (tests/data/commonmark_examples.json,
// with the tables extension's examples), read by the chat's reader and compared with the
// reference HTML by blocks and inline marks: what the chat draws, not how the HTML spells it.
namespace tovik::agent_chat {
namespace chat_commonmark_examples_test {

using render::MarkdownNode;

// ---- the chat's side ----------------------------------------------------------------------

// Addresses as the reference writes them into href: unsafe bytes percent-encoded.
std::string escapedHref(const std::string& url) {
  // '%' counts as safe, so an address that already holds "%20" keeps it and does not become
  // "%2520".
  static const std::string safe = "-_.+!*'(),%#@?=;:/&$~";
  std::string out;
  // The byte is read as unsigned because isalnum is undefined for negative values and %02X would
  // print a sign-extended number. A two-byte letter C3 A9 comes out as "%C3%A9".
  for (unsigned char c : url) {
    if (std::isalnum(c) || safe.find(char(c)) != std::string::npos) {
      out += char(c);
    } else {
      // Holds '%', two hex digits and the terminating zero.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

// A stretch of inline text with one set of marks. Both sides build these with "\r" for a hard
// break and "\n" for an ordinary line end, and runsText resolves the two.
struct Run {
  std::string text;
  std::string marks;
};

std::string runsText(std::vector<Run> runs) {
  // Merged by marks, "\n" a hard break, spaces at the ends of the group trimmed.
  std::vector<Run> merged;
  for (Run& run : runs) {
    std::string text;
    // An ordinary line end becomes a space and a hard break becomes "\n". Doing both in one pass
    // keeps them apart: "a\nb\rc" gives "a b", a real line break, then "c".
    for (char c : run.text) text += c == '\n' ? ' ' : c == '\r' ? '\n' : c;
    if (text.empty()) continue;
    // Neighbours with equal marks are joined, so it doesn't matter how finely either side cut its
    // text: "a" then "b" without marks equals one run "ab".
    if (!merged.empty() && merged.back().marks == run.marks) merged.back().text += text;
    else merged.push_back({text, run.marks});
  }
  while (!merged.empty()) {
    std::string& first = merged.front().text;
    // For a run of nothing but spaces the search gives npos and the erase empties it. The run is
    // then dropped and the next one trimmed in turn, until one with other characters is met.
    first.erase(0, first.find_first_not_of(' '));
    if (!first.empty()) break;
    merged.erase(merged.begin());
  }
  while (!merged.empty()) {
    std::string& last = merged.back().text;
    // When no other character is found, npos + 1 wraps to 0 and the whole run is erased. Just
    // spaces are trimmed here, so a hard break at the end survives.
    last.erase(last.find_last_not_of(' ') + 1);
    if (!last.empty()) break;
    merged.pop_back();
  }
  std::string out;
  for (const Run& run : merged) out += "\"" + run.text + "\"" + run.marks;
  return out;
}

std::string spansText(const language::MdSpans& spans, const std::vector<render::MarkdownFormula>& formulas) {
  std::vector<Run> runs;
  for (const language::MdSpan& span : spans) {
    std::string text;
    // A negative index marks plain text; any other value is a position in `formulas`. The dollar
    // signs are put back around the formula source because the reference HTML keeps them as
    // ordinary text.
    for (const render::MarkdownPiece& piece : render::splitFormulaPlaceholders(span.text)) {
      if (piece.formula < 0) text += piece.text;
      else if (formulas[size_t(piece.formula)].display) text += "$$" + formulas[size_t(piece.formula)].tex + "$$";
      else text += "$" + formulas[size_t(piece.formula)].tex + "$";
    }
    // A hard break is "\r" here, as the reference's "<br />" becomes.
    for (char& c : text) c = c == '\n' ? '\r' : c;
    // The order bold, italic, code, link has to match the `marks` lambda in
    // ReferenceReader::inlines, since marks are compared as text: "/b/i" and "/i/b" would count as
    // different.
    std::string marks = std::string(span.bold ? "/b" : "") + (span.italic ? "/i" : "") + (span.code ? "/c" : "");
    if (span.href) marks += "/>" + escapedHref(*span.href);
    runs.push_back({text, marks});
  }
  return runsText(std::move(runs));
}

// Yields the words used in the HTML `align` attribute, so `end` becomes "right"; an empty string
// matches a cell that has no such attribute.
std::string alignText(language::MdAlign align) {
  return align == language::MdAlign::center ? "center" : align == language::MdAlign::end ? "right" : "";
}

// Writes the chat's tree in the shared notation, recursing through quotes and lists. `tight` says
// whether the nearest enclosing list is tight, and `formulas` must be the list extracted together
// with the text that was parsed.
std::string nodesText(const render::MarkdownTree& nodes, const std::vector<render::MarkdownFormula>& formulas,
                      bool tight) {
  std::string out;
  for (const MarkdownNode& node : nodes) {
    switch (node.kind) {
      case MarkdownNode::Kind::paragraph:
        // HTML leaves out <p> in the items of a tight list, so a tight paragraph is written bare:
        // `LI{"a"}` against `LI{P["a"]}` for a loose one.
        out += tight ? spansText(node.spans, formulas) : "P[" + spansText(node.spans, formulas) + "]";
        break;
      case MarkdownNode::Kind::heading:
        out += "H" + std::to_string(node.level) + "[" + spansText(node.spans, formulas) + "]";
        break;
      case MarkdownNode::Kind::rule: out += "HR"; break;
      // Code is written as it stands, with no formula put back, so the comparison holds just when
      // extraction has left the dollars inside code alone.
      case MarkdownNode::Kind::code: out += "CODE(" + node.language + ")[" + node.code + "]"; break;
      // Tightness stops at a quote: its paragraphs get their P[] back even when the quote sits in
      // a tight list, as they have <p> in the HTML.
      case MarkdownNode::Kind::quote: out += "QUOTE{" + nodesText(node.children, formulas, false) + "}"; break;
      case MarkdownNode::Kind::list:
        // The start number is left out when it is 1, because the reference then has no `start`
        // attribute. A list from 3 is written as "OL3{".
        out += node.ordered ? "OL" + (node.start == 1 ? "" : std::to_string(node.start)) + "{" : std::string("UL{");
        for (const MarkdownNode& item : node.children)
          out += "LI{" + nodesText(item.children, formulas, node.tight) + "}";
        out += "}";
        break;
      // The list case above unwraps its own items, so this serves an item met elsewhere and passes
      // on the tightness it was given.
      case MarkdownNode::Kind::item: out += nodesText(node.children, formulas, tight); break;
      case MarkdownNode::Kind::table: {
        // Alignment is looked up by column for header and body cells alike, so `aligns` needs an
        // entry for each cell position in the header and in the rows.
        out += "TABLE{TR{";
        for (size_t c = 0; c < node.table.header.size(); ++c)
          out += "TH(" + alignText(node.table.aligns[c]) + ")[" + spansText(node.table.header[c], formulas) + "]";
        out += "}";
        for (const std::vector<language::MdSpans>& row : node.table.rows) {
          out += "TR{";
          for (size_t c = 0; c < row.size(); ++c)
            out += "TD(" + alignText(node.table.aligns[c]) + ")[" + spansText(row[c], formulas) + "]";
          out += "}";
        }
        out += "}";
        break;
      }
    }
  }
  return out;
}

// The chat's road: formulas taken out, the chat's reader, formulas put back.
std::string chatRead(const std::string& markdown) {
  const render::MarkdownHost host = chatMarkdownHost(project::TovikColors{});
  // The formulas have to stay paired with this text, since the placeholders in it are resolved by
  // their index in this very list.
  const render::MarkdownWithFormulas source = render::extractMarkdownFormulas(markdown);
  return nodesText(host.reader(source.text), source.formulas, false);
}

// ---- the reference's side -----------------------------------------------------------------

std::string decodeEntities(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
      continue;
    }
    const size_t end = text.find(';', i);
    const std::string name = end == std::string::npos ? "" : text.substr(i + 1, end - i - 1);
    std::string decoded;
    if (name == "amp") decoded = "&";
    else if (name == "lt") decoded = "<";
    else if (name == "gt") decoded = ">";
    else if (name == "quot") decoded = "\"";
    else if (name.size() > 1 && name[0] == '#') {
      // Accepts hex and decimal: "#xE9" and "#233" both give 233, which the branches below encode
      // as the two bytes C3 A9.
      const unsigned long code = name[1] == 'x' || name[1] == 'X' ? std::stoul(name.substr(2), nullptr, 16)
                                                                  : std::stoul(name.substr(1));
      if (code < 0x80) decoded = char(code);
      else if (code < 0x800) decoded = {char(0xC0 | (code >> 6)), char(0x80 | (code & 0x3F))};
      else if (code < 0x10000)
        decoded = {char(0xE0 | (code >> 12)), char(0x80 | ((code >> 6) & 0x3F)), char(0x80 | (code & 0x3F))};
      else
        decoded = {char(0xF0 | (code >> 18)), char(0x80 | ((code >> 12) & 0x3F)), char(0x80 | ((code >> 6) & 0x3F)),
                   char(0x80 | (code & 0x3F))};
    }
    // An unknown name, or an '&' with no ';' after it, yields a literal '&'. Reading resumes at
    // the next character, so what follows is kept as text.
    if (decoded.empty()) {
      out += '&';
      continue;
    }
    out += decoded;
    i = end;
  }
  return out;
}

// A piece of the reference HTML. Void tags such as <br /> and <hr /> arrive as `open` with no
// matching `close`, so the reader must not wait for one.
struct Token {
  enum Kind { text, open, close } kind = text;
  std::string name;  // tag name, or the text
  std::map<std::string, std::string> attributes;
};

// Splits regular, machine-written HTML, not HTML at large: a tag ends at the first '>', and
// attribute values are expected in double quotes. Text and attribute values are decoded here, so
// later steps must not decode them again.
std::vector<Token> tokenize(const std::string& html) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < html.size()) {
    if (html[i] != '<') {
      const size_t next = html.find('<', i);
      // With no further tag, `next` is npos and the length npos - i is large enough to take all
      // the remaining text.
      tokens.push_back({Token::text, decodeEntities(html.substr(i, next - i)), {}});
      i = next == std::string::npos ? html.size() : next;
      continue;
    }
    const size_t end = html.find('>', i);
    std::string inside = html.substr(i + 1, end - i - 1);
    i = end + 1;
    Token token;
    token.kind = inside[0] == '/' ? Token::close : Token::open;
    // Dropping the slash gives opening and closing tags the same name, and `kind` alone tells them
    // apart.
    if (token.kind == Token::close) inside.erase(0, 1);
    size_t at = inside.find_first_of(" /");
    token.name = inside.substr(0, at);
    while (at != std::string::npos && at < inside.size()) {
      // Skips spaces and the slash of a self-closing tag. In `br /` nothing is left after them, so
      // the loop ends without an attribute.
      const size_t key = inside.find_first_not_of(" /", at);
      if (key == std::string::npos) break;
      const size_t eq = inside.find('=', key);
      if (eq == std::string::npos) break;
      // The value starts two past '=', after the quote. In `a href="/u" title="T"` the '=' is at
      // 6, the value runs from 8 to the quote at 10, and the next search starts at 11.
      const size_t close = inside.find('"', eq + 2);
      token.attributes[inside.substr(key, eq - key)] = decodeEntities(inside.substr(eq + 2, close - eq - 2));
      at = close + 1;
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

// Decides where bare inline text, as in a tight list item, ends: a tag not named here counts as a
// block and stops it.
bool inlineTag(const std::string& name) {
  return name == "em" || name == "strong" || name == "code" || name == "a" || name == "img" || name == "br";
}

// A recursive reader over the tokens with a single shared cursor. Each method that is given a tag
// to read until also consumes its closing tag, so the caller carries on right behind the element.
class ReferenceReader {
 public:
  explicit ReferenceReader(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  std::string blocks(const std::string& until = "") {
    std::string out;
    while (at_ < tokens_.size()) {
      // The reference stays valid through the recursion because the token list isn't changed after
      // construction; just the cursor moves.
      const Token& token = tokens_[at_];
      if (token.kind == Token::close && token.name == until) {
        ++at_;
        return out;
      }
      // Text straight inside a block is written without P[], like the chat's tight paragraphs.
      // Line ends between block tags also land here and are trimmed to nothing. The call takes at
      // least the current token, so the loop advances.
      if (token.kind == Token::text || inlineTag(token.name)) {
        out += inlines("");
        continue;
      }
      ++at_;
      out += block_(token);
    }
    return out;
  }

 private:
  std::string block_(const Token& token) {
    const std::string& name = token.name;
    // A stray closing tag, like an unknown opening tag at the end of this method, is written out
    // as a tag, so it shows up as a difference instead of vanishing.
    if (token.kind == Token::close) return "</" + name + ">";
    if (name == "p") return "P[" + inlines("p") + "]";
    if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6')
      return "H" + name.substr(1) + "[" + inlines(name) + "]";
    if (name == "hr") return "HR";
    if (name == "pre") return code_();
    if (name == "blockquote") return "QUOTE{" + blocks("blockquote") + "}";
    if (name == "ul") return "UL{" + blocks("ul") + "}";
    if (name == "ol") {
      const auto start = token.attributes.find("start");
      return "OL" + (start == token.attributes.end() ? "" : start->second) + "{" + blocks("ol") + "}";
    }
    if (name == "li") return "LI{" + blocks("li") + "}";
    if (name == "table") return "TABLE{" + blocks("table") + "}";
    if (name == "thead" || name == "tbody") return blocks(name);
    if (name == "tr") return "TR{" + blocks("tr") + "}";
    if (name == "th" || name == "td") {
      const auto align = token.attributes.find("align");
      return (name == "th" ? "TH(" : "TD(") + (align == token.attributes.end() ? "" : align->second) + ")[" +
             inlines(name) + "]";
    }
    return "<" + name + ">";
  }

  std::string code_() {
    std::string language, text;
    if (at_ < tokens_.size() && tokens_[at_].name == "code") {
      const auto cls = tokens_[at_].attributes.find("class");
      // The fence's language sits in the class behind the nine characters of "language-":
      // "language-c++" gives "c++".
      if (cls != tokens_[at_].attributes.end() && cls->second.rfind("language-", 0) == 0)
        language = cls->second.substr(9);
      ++at_;
    }
    while (at_ < tokens_.size() && tokens_[at_].kind == Token::text) text += tokens_[at_++].name;
    while (at_ < tokens_.size() && tokens_[at_].name != "pre") ++at_;
    ++at_;
    return "CODE(" + language + ")[" + text + "]";
  }

  // Inline tokens up to the close of `until` (or, with none, up to the next block tag).
  std::string inlines(const std::string& until) {
    std::vector<Run> runs;
    // Depths, not flags: in nested <em><em>a</em>b</em> the letter b is still italic after the
    // inner close.
    int bold = 0, italic = 0, code = 0;
    std::vector<std::string> links;
    bool afterBreak = false;
    const auto marks = [&] {
      std::string out = std::string(bold ? "/b" : "") + (italic ? "/i" : "") + (code ? "/c" : "");
      if (!links.empty()) out += "/>" + links.back();
      return out;
    };
    while (at_ < tokens_.size()) {
      const Token& token = tokens_[at_];
      if (until.empty() && token.kind != Token::text && !inlineTag(token.name)) break;
      ++at_;
      if (token.kind == Token::close && token.name == until) break;
      if (token.kind == Token::text) {
        std::string text = token.name;
        // The HTML has a line end after <br />. Left in place it would become a space, and "a",
        // break, "b" would no longer equal the chat's text.
        if (afterBreak && !text.empty() && text[0] == '\n') text.erase(0, 1);
        afterBreak = false;
        runs.push_back({code ? text : text, marks()});
        continue;
      }
      const int step = token.kind == Token::open ? 1 : -1;
      if (token.name == "em") italic += step;
      else if (token.name == "strong") bold += step;
      else if (token.name == "code") code += step;
      else if (token.name == "a" && step > 0) links.push_back(token.attributes.count("href") ? token.attributes.at("href") : "");
      else if (token.name == "a" && !links.empty()) links.pop_back();
      else if (token.name == "img") {
        const auto src = token.attributes.find("src");
        // An image is written as its alt text linked to its src. The source is pushed for this one
        // run and popped again, so an enclosing link applies to whatever follows.
        links.push_back(src == token.attributes.end() ? "" : src->second);
        runs.push_back({token.attributes.count("alt") ? token.attributes.at("alt") : "", marks()});
        links.pop_back();
      } else if (token.name == "br") {
        runs.push_back({"\r", marks()});
        afterBreak = true;
      }
    }
    return runsText(std::move(runs));
  }

  std::vector<Token> tokens_;
  // Index of the next unread token.
  size_t at_ = 0;
};

std::string referenceRead(const std::string& html) { return ReferenceReader(tokenize(html)).blocks(); }

// ---- the table ----------------------------------------------------------------------------

TEST(ChatCommonMarkExamplesTest, TheChatReadsTheExamplesAsTheReferenceDoes) {
  std::ifstream file(std::string(TOVIK_TEST_DATA_DIR) + "/commonmark_examples.json");
  ASSERT_TRUE(file) << "the examples are missing";
  const nlohmann::json examples = nlohmann::json::parse(file);
  std::map<std::string, std::pair<int, int>> bySection;  // passed, all
  // Keeps the sections in the order of the file for the printout, as the map sorts them by name.
  std::vector<std::string> sections;
  int passed = 0;
  std::string failures;
  for (const nlohmann::json& example : examples) {
    const std::string section = example["section"];
    // Has to come before the lookup below, which inserts the section and would make it look
    // already seen.
    if (!bySection.count(section)) sections.push_back(section);
    const std::string chat = chatRead(example["markdown"]);
    const std::string reference = referenceRead(example["html"]);
    auto& [sectionPassed, sectionAll] = bySection[section];
    ++sectionAll;
    if (chat == reference) {
      ++sectionPassed;
      ++passed;
    } else {
      failures += "  example " + std::to_string(int(example["number"])) + " (" + section + ")\n    chat:      " +
                  chat + "\n    reference: " + reference + "\n";
    }
  }
  std::string rates;
  for (const std::string& section : sections)
    rates += "  " + section + ": " + std::to_string(bySection[section].first) + "/" +
             std::to_string(bySection[section].second) + "\n";
  std::printf("CommonMark examples read as the reference: %d of %zu\n%s", passed, examples.size(), rates.c_str());
  // Up to one example in twenty may differ: with 200 examples, 190 must agree. The rates and the
  // remaining differences are printed on success too, so a change within that margin can still be
  // seen.
  EXPECT_GE(double(passed), 0.95 * double(examples.size())) << rates << failures;
  std::printf("Left:\n%s", failures.c_str());
}

// What a coding chat meets first, read as the reference reads it.
TEST(ChatCommonMarkExamplesTest, ACodingReplyKeepsItsFencesNamesAndNesting) {
  // Expected strings in the shared notation, required exactly, with no margin. In `"x"/c/>u" "`
  // the first run is code inside a link to u, and the unmarked space after it is a run of its own.
  const struct {
    const char* markdown;
    const char* read;
  } cases[] = {
      {"```c++\nint a;\n```\nafter", "CODE(c++)[int a;\n]P[\"after\"]"},
      {"```c#\nx\n```", "CODE(c#)[x\n]"},
      {"```objective-c\nx\n```", "CODE(objective-c)[x\n]"},
      {"```js title=\"a.js\"\nx\n```", "CODE(js)[x\n]"},
      {"~~~\n$x$\n~~~", "CODE()[$x$\n]"},
      {"````md\n```\ninner\n```\n````", "CODE(md)[```\ninner\n```\n]"},
      {"my_old_name, utils_v2.py", "P[\"my_old_name, utils_v2.py\"]"},
      {"__init__.py", "P[\"init\"/b\".py\"]"},
      {"see https://x/a_b_c and 2 * 3 * 4", "P[\"see https://x/a_b_c and 2 * 3 * 4\"]"},
      {"*.tovik", "P[\"*.tovik\"]"},
      {"src/**/*.h, \\*", "P[\"src/**/*.h, *\"]"},
      {"[w](https://en.x/A_(b)) [t](/u \"T\") <https://a.b/c>",
       "P[\"w\"/>https://en.x/A_(b)\" \"\"t\"/>/u\" \"\"https://a.b/c\"/>https://a.b/c]"},
      {"[`x`](u) ``a `b` c``", "P[\"x\"/c/>u\" \"\"a `b` c\"/c]"},
      {"1. one\n\n   more\n\n   ```sh\n   make\n   ```\n2. two",
       "OL{LI{P[\"one\"]P[\"more\"]CODE(sh)[make\n]}LI{P[\"two\"]}}"},
      {"> - a\n>   - b", "QUOTE{UL{LI{\"a\"UL{LI{\"b\"}}}}}"},
      {"3. three\n4. four", "OL3{LI{\"three\"}LI{\"four\"}}"},
      {"1. Install\n   - Inner\n2. Run:\n\n   ```sh\n   make\n   ```",
       "OL{LI{P[\"Install\"]UL{LI{\"Inner\"}}}LI{P[\"Run:\"]CODE(sh)[make\n]}}"},
      {"a  \nb <b>c</b>", "P[\"a\nb <b>c</b>\"]"},
  };
  // A failed case doesn't stop the loop, so one run reports all that differ, each with its
  // markdown.
  for (const auto& each : cases) EXPECT_EQ(chatRead(each.markdown), each.read) << each.markdown;
}

}  // namespace chat_commonmark_examples_test
}  // namespace tovik::agent_chat

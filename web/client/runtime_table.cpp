/*
 * Splits the embedded table script into a header line and named members once, then answers from
 * that cached result. For a page, `runtimeClosure` finds the member names a script needs and
 * `runtimeTable` writes those members out as one object. References are found by text search, so a
 * mention inside a member's comment counts as well.
 */
#include "web/client/runtime_table.h"

#include <cctype>
#include <map>

#include "web/client/embedded_scripts.h"

namespace tovik::web {

namespace {

bool isIdentifierChar(char c) {
  // The cast is required: `std::isalnum` has undefined behaviour for negative values, which a
  // plain `char` can hold.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

// Splits at line breaks and keeps blank lines in between. A final line break adds no extra line,
// so both `a` and `a` with a line break give one entry.
std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      if (start < text.size()) lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// "  name:" with an identifier name; gives the name or empty.
std::string memberStart(const std::string& line) {
  // Members are indented by exactly two spaces. A line nested deeper has a space as its third
  // character and fails the letter test below, so it stays in the body of its member.
  if (line.size() < 4 || line[0] != ' ' || line[1] != ' ') return {};
  char first = line[2];
  if (!(std::isalpha(static_cast<unsigned char>(first)) || first == '_' || first == '$')) return {};
  std::size_t i = 3;
  while (i < line.size() && isIdentifierChar(line[i])) ++i;
  if (i < line.size() && line[i] == ':') return line.substr(2, i - 2);
  return {};
}

// `names` keeps the order of the script, which the map, sorted by name, would lose.
struct Table {
  std::string header;
  std::string source;
  std::vector<std::string> names;
  std::map<std::string, std::string> members;
};

// The table is built on the first call and lives until the program ends, so the references the
// accessors return stay valid.
const Table& table() {
  static const Table built = [] {
    Table t;
    std::string_view all = embeddedScript("runtime_table");
    std::size_t firstBreak = all.find('\n');
    t.header = std::string(all.substr(0, firstBreak));
    t.source = std::string(all.substr(firstBreak + 1));
    std::vector<std::string> lines = splitLines(t.source);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    // Drops the object's opening and closing lines. Trailing blank lines were removed just before,
    // so that the last line really is the closing one.
    if (lines.size() >= 2) lines = std::vector<std::string>(lines.begin() + 1, lines.end() - 1);
    std::string current;
    std::vector<std::string> comments, body;
    // Stores the member gathered so far. Without a current member it returns early and leaves
    // `comments` alone, so comment lines read ahead of a member survive until its name is known.
    auto finish = [&] {
      if (current.empty()) return;
      std::string text;
      for (const auto& line : comments) text += line + "\n";
      for (const auto& line : body) text += line + "\n";
      if (!text.empty()) text.pop_back();
      t.members[current] = text;
      t.names.push_back(current);
      comments.clear();
      body.clear();
    };
    for (const auto& line : lines) {
      if (line.starts_with("  //")) {
        // A comment at member level after a body belongs to the next member, so the current one is
        // closed first. Further comment lines find no current member and are simply added.
        if (!body.empty() || current.empty()) {
          finish();
          current.clear();
        }
        comments.push_back(line);
      } else if (std::string name = memberStart(line); !name.empty()) {
        finish();
        current = name;
        body.push_back(line);
      } else {
        body.push_back(line);
      }
    }
    // No later line closes the last member, so it is stored here.
    finish();
    return t;
  }();
  return built;
}

}  // namespace

bool mentionsMember(std::string_view text, std::string_view prefix, std::string_view name) {
  std::string needle = std::string(prefix) + std::string(name);
  std::size_t at = 0;
  while ((at = text.find(needle, at)) != std::string_view::npos) {
    std::size_t after = at + needle.size();
    if (after >= text.size() || !isIdentifierChar(text[after])) return true;
    // Looking for `R$.add` in `R$.addDays(1) + R$.add(2)`, the first hit is followed by `D` and is
    // passed over, while the second counts.
    at = after;
  }
  return false;
}

const std::string& kRuntimeDataHeader() { return table().header; }
const std::string& kRuntimeTableSource() { return table().source; }
const std::vector<std::string>& runtimeMemberNames() { return table().names; }

const std::string& runtimeMember(const std::string& name) {
  // Gives unknown names an empty text that a reference can be returned to.
  static const std::string none;
  auto found = table().members.find(name);
  return found == table().members.end() ? none : found->second;
}

std::set<std::string> runtimeClosure(std::string_view script) {
  std::set<std::string> result;
  std::vector<std::string> stack;
  auto scan = [&](std::string_view text) {
    for (const auto& name : runtimeMemberNames()) {
      if (result.contains(name)) continue;
      if (mentionsMember(text, "R$.", name)) {
        // A name enters the result before its own text is scanned, so it is stacked once and
        // members that refer to each other do not loop.
        result.insert(name);
        stack.push_back(name);
      }
    }
  };
  scan(script);
  while (!stack.empty()) {
    std::string name = stack.back();
    stack.pop_back();
    scan(runtimeMember(name));
  }
  return result;
}

std::string runtimeTable(const std::set<std::string>& names) {
  std::string out = "const R$ = {";
  // Going through the table rather than the set keeps the script's order, and names the table does
  // not know are passed over.
  for (const auto& name : runtimeMemberNames()) {
    if (names.contains(name)) out += "\n" + runtimeMember(name);
  }
  return out + "\n};";
}

}  // namespace tovik::web

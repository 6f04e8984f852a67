/*
 * Splits markdown into sections and picks the ones a query names. parseSections makes two passes:
 * the first walks the lines, skipping fenced code and keeping a stack of enclosing headings for
 * the path; the second finds where a section ends, cuts its text and collects its links. The
 * sections own their strings, so the caller may drop the input afterwards. findSections works on
 * such a list and compares by exact text first, then by the slugs slugifyHeading makes.
 */
#include "agents/knowledge/markdown_outline.h"

#include <functional>
#include <optional>

#include "base/regex/js_regex.h"
#include "base/text/case_mapping.h"
#include "base/text/split_lines.h"
#include "base/text/utf8.h"
#include "base/text/whitespace.h"

namespace tovik::agents {
namespace {

// The length is kept because a fence closes at a run of the same mark at least as long: "````" is
// not closed by "```".
struct Fence {
  char mark = 0;
  std::size_t length = 0;
};

// Tabs do not count: a line starting with a tab has an indent of 0, and the tab itself then fails
// the tests for a fence or a heading.
std::size_t leadingSpaces(std::string_view line) {
  std::size_t spaces = 0;
  while (spaces < line.size() && line[spaces] == ' ') ++spaces;
  return spaces;
}

std::optional<Fence> fenceOf(std::string_view line) {
  const std::size_t indent = leadingSpaces(line);
  // Four spaces or more make an indented code line in markdown. The size test keeps line[indent]
  // in range when the line is empty or all spaces.
  if (indent > 3 || indent >= line.size()) return std::nullopt;
  const char mark = line[indent];
  if (mark != '`' && mark != '~') return std::nullopt;
  std::size_t end = indent;
  while (end < line.size() && line[end] == mark) ++end;
  if (end - indent < 3) return std::nullopt;
  return Fence{mark, end - indent};
}

// "." of a pattern takes no line terminator: a title holding one is no heading.
bool holdsLineTerminator(std::string_view text) {
  return text.find('\r') != std::string_view::npos || text.find("\u2028") != std::string_view::npos ||
         text.find("\u2029") != std::string_view::npos;
}

bool onlyMarks(std::string_view title) { return title.find_first_not_of('#') == std::string_view::npos; }

struct Heading {
  int level = 0;
  std::string title;
};

std::optional<Heading> headingOf(std::string_view line) {
  const std::size_t indent = leadingSpaces(line);
  if (indent > 3) return std::nullopt;
  std::size_t marks = indent;
  while (marks < line.size() && line[marks] == '#') ++marks;
  const int level = static_cast<int>(marks - indent);
  // One to six marks, then a blank: "#tag" and "####### x" are no headings, nor is a bare "##"
  // that ends the line.
  if (level < 1 || level > 6 || marks >= line.size() || (line[marks] != ' ' && line[marks] != '\t')) {
    return std::nullopt;
  }
  std::size_t start = marks;
  while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
  std::string_view title = line.substr(start);
  if (holdsLineTerminator(title)) return std::nullopt;
  // Closing hashes: blanks, a run of marks, blanks, at the end.
  std::size_t end = title.size();
  while (end > 0 && (title[end - 1] == ' ' || title[end - 1] == '\t')) --end;
  std::size_t hashes = end;
  while (hashes > 0 && title[hashes - 1] == '#') --hashes;
  // The run goes when a blank stands before it: "Setup ##" has end 8 and hashes 6 and becomes
  // "Setup ", which the trim below finishes. "C#" stops at hashes 1, after the "C", and stays
  // whole.
  if (hashes < end && hashes > 0 && (title[hashes - 1] == ' ' || title[hashes - 1] == '\t')) {
    title = title.substr(0, hashes);
  }
  title = base::trim(title);
  // "# ##" gets here with the title "##", since no blank stands before its run.
  if (title.empty() || onlyMarks(title)) return std::nullopt;
  return Heading{level, std::string(title)};
}

// Moves the offset past the character whether or not it is blank, so linkAt passes a copy and can
// stop in front of the blank. The offset must lie inside the text.
bool isBlankAt(std::string_view text, std::size_t& offset) {
  const unsigned char byte = static_cast<unsigned char>(text[offset]);
  if (byte < 0x80) {
    ++offset;
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
  }
  return base::isJsWhitespace(base::decodeCodePoint(text, offset));
}

// A link at `open` (a "["): "[label](" then blanks, a destination up to white space or ")", and
// anything up to the closing ")". Gives the destination and moves `end` past the ")".
std::optional<std::string> linkAt(std::string_view text, std::size_t open, std::size_t& end) {
  // The label ends at the first "]" and may not run over a line break.
  const std::size_t close = text.find_first_of("]\n", open + 1);
  if (close == std::string_view::npos || text[close] != ']' || close + 1 >= text.size() ||
      text[close + 1] != '(') {
    return std::nullopt;
  }
  std::size_t start = close + 2;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
  std::size_t stop = start;
  // In "[a](b.md "T")" the destination starts at 4 and stops at the blank at 8; the ")" is found
  // at 12, so `end` becomes 13 and the title is dropped.
  while (stop < text.size() && text[stop] != ')') {
    std::size_t next = stop;
    if (isBlankAt(text, next)) break;
    stop = next;
  }
  if (stop == start) return std::nullopt;
  const std::size_t paren = text.find(')', stop);
  if (paren == std::string_view::npos) return std::nullopt;
  end = paren + 1;
  return std::string(text.substr(start, stop - start));
}

// Every markdown link in order, images left out.
std::vector<DocLink> linksIn(std::string_view text) {
  std::vector<DocLink> links;
  std::size_t at = text.find('[');
  while (at != std::string_view::npos) {
    std::size_t end = at + 1;
    const bool image = at > 0 && text[at - 1] == '!';
    if (std::optional<std::string> target = linkAt(text, at, end)) {
      if (!image) links.push_back(DocLink{std::move(*target)});
    } else {
      // Go on one character later, so that in "[x] [a](b.md)" the bracket at 4 is still tried.
      end = at + 1;
    }
    at = text.find('[', end);
  }
  return links;
}

bool isBlank(std::string_view line) { return base::trim(line).empty(); }

}  // namespace

std::string joinedPath(const DocSection& section, std::string_view separator) {
  std::string joined;
  for (std::size_t i = 0; i < section.path.size(); ++i) {
    if (i > 0) joined += separator;
    joined += section.path[i];
  }
  return joined;
}

// An unclosed fence hides the headings in the rest of the text, as `open` then stays set to the
// end.
std::vector<DocSection> parseSections(std::string_view text) {
  const std::vector<std::string_view> lines = base::splitLines(text);
  std::vector<DocSection> sections;
  std::vector<std::pair<int, std::string>> stack;
  std::optional<Fence> open;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::string_view line = lines[index];
    if (const std::optional<Fence> fence = fenceOf(line)) {
      if (!open) {
        open = fence;
      } else if (fence->mark == open->mark && fence->length >= open->length) {
        open.reset();
      }
      continue;
    }
    if (open) continue;
    std::optional<Heading> heading = headingOf(line);
    if (!heading) continue;
    while (!stack.empty() && stack.back().first >= heading->level) stack.pop_back();
    // Headings of the same or a deeper level were popped above, so levels rise strictly from
    // bottom to top. After "# A", "## B", "## C" the stack holds A and C, which is the path of C.
    stack.emplace_back(heading->level, heading->title);
    DocSection section;
    // The stack has its own copy of the title by now, so this one can be moved out.
    section.heading = std::move(heading->title);
    section.level = heading->level;
    for (const auto& entry : stack) section.path.push_back(entry.second);
    section.startLine = static_cast<int>(index);
    sections.push_back(std::move(section));
  }
  // Each section ends before the next heading of its rank or higher: found with a stack of the
  // sections still open.
  std::vector<std::size_t> openSections;
  // Fills in a section's end, text and links. Blank lines at the end are dropped, but the walk
  // stops at the heading, so a section without content keeps endLine equal to startLine and an
  // empty text.
  auto close = [&](std::size_t which, int lastCandidate) {
    DocSection& section = sections[which];
    int last = lastCandidate;
    while (last > section.startLine && isBlank(lines[static_cast<std::size_t>(last)])) --last;
    section.endLine = last;
    if (last > section.startLine) {
      const std::string_view first = lines[static_cast<std::size_t>(section.startLine) + 1];
      const std::string_view end = lines[static_cast<std::size_t>(last)];
      // The lines are views into one buffer, so the span from the first to the last keeps the
      // original line breaks. A splitLines that gave views of separate strings would break this.
      section.text.assign(first.data(), static_cast<std::size_t>(end.data() + end.size() - first.data()));
    }
    section.links = linksIn(section.text);
  };
  for (std::size_t i = 0; i < sections.size(); ++i) {
    while (!openSections.empty() && sections[openSections.back()].level >= sections[i].level) {
      close(openSections.back(), sections[i].startLine - 1);
      openSections.pop_back();
    }
    openSections.push_back(i);
  }
  for (const std::size_t which : openSections) close(which, static_cast<int>(lines.size()) - 1);
  return sections;
}

// "What's New? (v2)" loses its punctuation and becomes "whats-new-v2". Runs of hyphens are merged
// last because blanks turn into hyphens first: "A - B" passes through "a---b" to "a-b".
std::string slugifyHeading(std::string_view text) {
  static const base::JsRegex disallowed = base::JsRegex::compile(R"([^\p{L}\p{N} \t_-])", "gu");
  static const base::JsRegex blanks = base::JsRegex::compile("[ \\t]+", "g");
  static const base::JsRegex hyphens = base::JsRegex::compile("-{2,}", "g");
  const std::string kept = disallowed.replace(base::toLowerCase(text), "");
  return hyphens.replace(blanks.replace(base::trim(kept), "-"), "-");
}

std::vector<DocSection> findSections(const std::vector<DocSection>& sections, std::string_view query) {
  const std::string wanted(base::trim(query));
  if (wanted.empty()) return {};
  const std::string wantedSlug = slugifyHeading(wanted);
  // Strictest test first, so an exact heading is not made ambiguous by others that share its slug.
  // The path slug joins with a blank because slugifyHeading drops "/": "Guide/Setup" would give
  // "guidesetup", not "guide-setup".
  const std::vector<std::function<bool(const DocSection&)>> tests = {
      [&](const DocSection& s) { return joinedPath(s) == wanted; },
      [&](const DocSection& s) { return s.heading == wanted; },
      [&](const DocSection& s) { return slugifyHeading(s.heading) == wantedSlug; },
      [&](const DocSection& s) { return slugifyHeading(joinedPath(s, " ")) == wantedSlug; },
  };
  for (const auto& test : tests) {
    std::vector<DocSection> found;
    for (const DocSection& section : sections) {
      if (test(section)) found.push_back(section);
    }
    if (!found.empty()) return found;
  }
  return {};
}

}  // namespace tovik::agents

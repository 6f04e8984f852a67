/*
 * Turns a list of ChangeFacts into a commit message, by way of a model or without one.
 * buildCommitPrompt writes the two texts of the request, parseCommitReply reduces the free-form
 * answer to a subject and an optional body, and fallbackCommitMessage builds a message from the
 * facts alone. The functions share no state, and the caller links them. An empty result from
 * parseCommitReply means that the reply held no message. Text is UTF-8 throughout, with a detour
 * through UTF-16 where characters rather than bytes have to be counted or compared.
 */
#include "project/changes/commit_message.h"

#include "base/text/utf8.h"
#include "base/text/whitespace.h"
#include "project/changes/commit_message_texts.h"
#include "project/changes/js_text.h"

namespace tovik::project {
namespace {

// Yields at least one part: an empty text gives one empty view, and "a\n" gives "a" and "". The
// views point into the given text, which has to outlive them.
std::vector<std::string_view> splitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? text.npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// The part before the first '-' or '_' decides, in any letter case: "ru-RU" gives "Russian". For
// other languages the code itself goes into the prompt, so "de_DE" gives "de".
std::string languageName(std::string_view locale) {
  const std::string lower = asciiLower(locale);
  const std::string first = lower.substr(0, lower.find_first_of("-_"));
  if (first == "ru") return "Russian";
  if (first == "en") return "English";
  return first;
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// "^```[a-zA-Z]*\n([\s\S]*?)\n```$": the whole reply is one fenced block.
std::optional<std::string_view> fencedContent(std::string_view text) {
  // substr clamps its length, so a reply shorter than three bytes just compares unequal.
  if (text.substr(0, 3) != "```") return std::nullopt;
  std::size_t i = 3;
  while (i < text.size() && isAsciiLetter(text[i])) ++i;
  if (i >= text.size() || text[i] != '\n') return std::nullopt;
  const std::size_t contentStart = i + 1;
  // The closing "\n```" takes four bytes and must begin at or after contentStart. Otherwise
  // "```\n```" would use its single newline for both fences, and the length below would wrap
  // around: 7 - 4 - 4.
  if (text.size() < contentStart + 4 || text.substr(text.size() - 4) != "\n```") return std::nullopt;
  return text.substr(contentStart, text.size() - 4 - contentStart);
}

// Folds the letters of the label words for a case-insensitive comparison.
char32_t foldLetter(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  // The Cyrillic capitals А to Я lie 0x20 below their small letters, as the Latin ones do. This is
  // enough for the letters of "тема".
  if (c >= 0x0410 && c <= 0x042F) return c + 0x20;
  return c;
}

// "^(Subject|Тема)\s*:\s*", case-insensitive.
std::string_view stripSubjectLabel(std::string_view line) {
  for (std::u32string_view label : {std::u32string_view(U"subject"), std::u32string_view(U"тема")}) {
    std::size_t offset = 0;
    bool matched = true;
    for (char32_t want : label) {
      // Compares by code point because a Cyrillic letter takes two bytes in UTF-8. The decode call
      // moves offset forward, so after a full match it stands just behind the label.
      if (offset >= line.size() || foldLetter(base::decodeCodePoint(line, offset)) != want) {
        matched = false;
        break;
      }
    }
    if (!matched) continue;
    std::size_t rest = offset;
    while (rest < line.size()) {
      std::size_t next = rest;
      if (!base::isJsWhitespace(base::decodeCodePoint(line, next))) break;
      rest = next;
    }
    // Only a colon makes the word a label. "Subject : Add login" gives "Add login", while "Subject
    // matters" comes back unchanged.
    if (rest < line.size() && line[rest] == ':') return jsTrimStart(line.substr(rest + 1));
  }
  return line;
}

// Limits the subject to 72 UTF-16 units, preferably at a word boundary. With 80 units and the last
// usable space at 65, the first 65 units stay. With that space at 30 the cut falls at 72, since
// ending at a space at or before index 40 would lose too much.
std::string cutSubject(std::string subject) {
  std::u16string units = base::toUtf16(subject);
  if (units.size() <= 72) return subject;
  std::size_t space = std::u16string::npos;
  // Index 72 is included on purpose: a space there means that the first 72 units end on a whole
  // word.
  for (std::size_t i = 0; i <= 72 && i < units.size(); ++i) {
    if (units[i] == u' ') space = i;
  }
  units = (space != std::u16string::npos && space > 40) ? units.substr(0, space) : units.substr(0, 72);
  return std::string(jsTrimEnd(base::fromUtf16(units)));
}

}  // namespace

CommitPrompt buildCommitPrompt(const std::vector<ChangeFacts>& facts, std::string_view locale,
                               std::string_view authorNote, std::string_view projectName) {
  CommitPrompt prompt;
  prompt.system =
      "You write commit messages for a TOVIK project — a UI described in .tovik screens, translations in "
      "data/strings/*.arb, a theme in data/theme/*.json, data in data/*.json. Write in " +
      languageName(locale) +
      ". First line: the subject, under 72 characters, imperative mood, no trailing period. Then, only if "
      "there "
      "is more than one kind of change, an empty line and up to five short points starting with \"- \". Say "
      "what "
      "changed for a person using the app, not which files. If the author's own note is given, keep what it "
      "says "
      "— it is the point of the change — and only make it a proper message; do not replace it with a guess "
      "from "
      "the files. Reply with the message alone: no quotes, no code fences, no preface.";

  std::string user = "Project: " + std::string(projectName) + "\n";
  const std::string_view note = jsTrim(authorNote);
  // A note of white space alone counts as no note, so the prompt has no empty heading for it.
  if (!note.empty()) {
    user += "Author's own note about this change:\n";
    for (const auto line : splitAt(note, '\n')) user += "    " + std::string(line) + "\n";
  }
  user += "Changed files: " + std::to_string(facts.size()) + "\n";
  for (const auto& f : facts) {
    user += "- " + f.path + " (" + f.status + ", " + f.category + ")";
    if (f.origPath) user += " from " + *f.origPath;
    // At most one kind of count follows a file, with binary checked first, then keys, then lines.
    // Two added and one changed key give ": keys +2 ~1 -0 [title, hint]"; a file with all counts
    // 0, such as a pure rename, gets none.
    if (f.binary) {
      user += ": binary";
    } else if (f.keysAdded + f.keysChanged + f.keysRemoved >= 1) {
      user += ": keys +" + std::to_string(f.keysAdded) + " ~" + std::to_string(f.keysChanged) + " -" +
              std::to_string(f.keysRemoved);
      if (!f.sampleKeys.empty()) {
        user += " [";
        for (std::size_t i = 0; i < f.sampleKeys.size(); ++i) user += (i > 0 ? ", " : "") + f.sampleKeys[i];
        user += "]";
      }
    } else if (f.linesAdded + f.linesRemoved >= 1) {
      user += ": lines +" + std::to_string(f.linesAdded) + " -" + std::to_string(f.linesRemoved);
    }
    user += "\n";
    if (!f.excerpt.empty()) {
      // The indent keeps excerpt lines that start with "- " apart from the file entries.
      for (const auto line : splitAt(f.excerpt, '\n')) user += "    " + std::string(line) + "\n";
    }
  }
  prompt.user = std::string(jsTrimEnd(user));
  return prompt;
}

// The order of the steps matters: the fence goes before the quotes, because a quoted message may
// sit inside a fence, and both go before the split into lines.
std::string parseCommitReply(std::string_view reply) {
  std::string text(jsTrim(reply));
  if (auto content = fencedContent(text)) text = std::string(jsTrim(*content));
  const std::u16string units = base::toUtf16(text);
  // Needs two units, so that a lone quote mark is not taken for both the opening and the closing
  // one. UTF-16 makes « and » one unit each, where UTF-8 has two bytes.
  if (units.size() >= 2 &&
      ((units.front() == u'"' && units.back() == u'"') || (units.front() == u'«' && units.back() == u'»'))) {
    text = std::string(jsTrim(base::fromUtf16(units.substr(1, units.size() - 2))));
  }
  std::vector<std::string> lines;
  // Trimming each line's end also removes the '\r' of CRLF replies. Leading spaces stay, which
  // keeps nested points in the body indented.
  for (const auto line : splitAt(text, '\n')) lines.emplace_back(jsTrimEnd(line));
  std::size_t first = 0;
  while (first < lines.size() && jsTrim(lines[first]).empty()) ++first;
  // Reached by a blank reply and by a bare pair of quotes.
  if (first == lines.size()) return "";

  std::string_view subjectView = jsTrim(stripSubjectLabel(lines[first]));
  std::size_t marks = 0;
  while (marks < subjectView.size() &&
         (subjectView[marks] == '-' || subjectView[marks] == '*' || subjectView[marks] == '#')) {
    ++marks;
  }
  if (marks > 0) subjectView = jsTrimStart(subjectView.substr(marks));
  std::string subject(jsTrim(subjectView));
  // Done before the cut, so a subject of 72 units plus a period fits whole.
  if (!subject.empty() && subject.back() == '.') subject.pop_back();
  subject = cutSubject(std::move(subject));

  // Skips the blank lines after the subject, since the return below puts exactly one empty line
  // between subject and body.
  std::size_t bodyStart = first + 1;
  while (bodyStart < lines.size() && jsTrim(lines[bodyStart]).empty()) ++bodyStart;
  std::string body;
  for (std::size_t i = bodyStart; i < lines.size(); ++i) {
    if (i > bodyStart) body += '\n';
    body += lines[i];
  }
  body = std::string(jsTrimEnd(body));
  return body.empty() ? subject : subject + "\n\n" + body;
}

std::string fallbackCommitMessage(const std::vector<ChangeFacts>& facts, std::string_view locale) {
  const CommitMessageTexts& texts = commitMessageTexts(locale);
  if (facts.empty()) return texts.nothingChanged;
  // A single file is named without its folders. A status other than the three tested here reads as
  // an update.
  if (facts.size() == 1) {
    const auto& f = facts.front();
    const std::size_t slash = f.path.find_last_of('/');
    const std::string name = slash == std::string::npos ? f.path : f.path.substr(slash + 1);
    if (f.status == "added") return texts.addedLead + name;
    if (f.status == "deleted") return texts.deletedLead + name;
    if (f.status == "renamed") return texts.renamedLead + name;
    return texts.updatedLead + name;
  }
  // Collects each category once, in order of first appearance; the lists are short enough for a
  // linear search. Two screens and a theme give "Update screens, theme" and then "Files changed:
  // 3", as the number counts files and not categories.
  std::vector<std::string> categories;
  for (const auto& f : facts) {
    bool seen = false;
    for (const auto& c : categories) seen = seen || c == f.category;
    if (!seen) categories.push_back(f.category);
  }
  std::string words;
  for (std::size_t i = 0; i < categories.size(); ++i) {
    words += (i > 0 ? ", " : "") + texts.categoryWord(categories[i]);
  }
  return texts.severalLead + " " + words + "\n\n" + texts.filesChangedLead + std::to_string(facts.size());
}

}  // namespace tovik::project

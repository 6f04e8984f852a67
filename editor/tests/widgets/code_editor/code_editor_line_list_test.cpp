#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "editor/widgets/code_editor/line_list.h"

namespace tovik::editor {
namespace code_editor_line_list_test {

std::size_t storageOf(const LineList& list) {
  std::unordered_set<const void*> seen;
  std::size_t bytes = 0;
  list.accountStorage(seen, bytes);
  return bytes;
}

// Lines of about 39 characters, as in a typical document.
std::string typicalText(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    std::string line = "  Text value: \"line " + std::to_string(i) + "\"";
    line.resize(39, ' ');
    text += line + (i + 1 < lines ? "\n" : "");
  }
  return text;
}

bool pointsInto(std::string_view line, const std::string& text) {
  return line.data() >= text.data() && line.data() + line.size() <= text.data() + text.size();
}

TEST(CodeEditorLineList, AListOverATextReadsItsLinesFromThatTextAndKeepsItAlive) {
  auto text = std::make_shared<const std::string>(typicalText(1'000) + "\n");
  LineList list = LineList::overText(text);
  const std::weak_ptr<const std::string> watched = text;
  EXPECT_EQ(list, LineList::fromText(*text));
  EXPECT_EQ(list.join(), *text);
  for (std::size_t i : {0u, 255u, 256u, 999u}) EXPECT_TRUE(pointsInto(list.at(i), *text)) << i;

  const LineList before = list;
  list.set(300, "changed");
  list.insert(0, "first");
  text.reset();
  // The copies read the text on; the edited list holds its own lines.
  ASSERT_FALSE(watched.expired());
  EXPECT_EQ(before.at(300), LineList::fromText(typicalText(1'000)).at(300));
  EXPECT_EQ(list.at(0), "first");
  EXPECT_EQ(list.at(301), "changed");
  EXPECT_EQ(list.size(), 1'002u);
  EXPECT_EQ(list.at(1'001), "");
}

TEST(CodeEditorLineList, StorageFollowsTheText) {
  const std::string text = typicalText(20'000);
  const LineList fromText = LineList::fromText(text);
  const LineList fromLines = LineList::fromLines(fromText.toVector());
  for (const LineList* list : {&fromText, &fromLines}) {
    const std::size_t bytes = storageOf(*list);
    EXPECT_GE(bytes, text.size() - 20'000);
    EXPECT_LE(bytes, text.size() * 14 / 10);
  }
}

TEST(CodeEditorLineList, RewritingLinesKeepsStorageNearTheText) {
  LineList list = LineList::fromText(typicalText(2'000));
  const std::size_t textBytes = list.join().size();
  // Many rewrites of the same few hundred lines: with copies held across some, then alone.
  for (int i = 0; i < 10'000; ++i) {
    const LineList before = i < 5'000 && i % 2 == 0 ? list : LineList();
    list.set(static_cast<std::size_t>(i % 300), std::string(36 + i % 7, static_cast<char>('a' + i % 26)));
  }
  EXPECT_EQ(list.at(9999 % 300), std::string(36 + 9999 % 7, static_cast<char>('a' + 9999 % 26)));
  EXPECT_LT(storageOf(list), textBytes * 2);
}

TEST(CodeEditorLineList, FromTextKeepsEveryLineAtChunkEdges) {
  for (const int lines : {1, 2, 255, 256, 257, 512, 513}) {
    for (const bool trailingNewline : {false, true}) {
      std::string text;
      for (int i = 0; i < lines; ++i) text += (i > 0 ? "\n" : "") + std::to_string(i);
      if (trailingNewline) text += '\n';
      const LineList list = LineList::fromText(text);
      const auto expected = static_cast<std::size_t>(lines + (trailingNewline ? 1 : 0));
      ASSERT_EQ(list.size(), expected) << lines;
      EXPECT_EQ(list.join(), text) << lines;
      EXPECT_EQ(list.at(static_cast<std::size_t>(lines - 1)), std::to_string(lines - 1));
      EXPECT_EQ(list, LineList::fromLines(list.toVector()));
    }
  }
  EXPECT_EQ(LineList::fromText("\n\n").toVector(), (std::vector<std::string>{"", "", ""}));
}

// Random edits, mirrored on a plain vector, with copies taken along the way: every copy must
// keep the lines it had, whatever splits, joins and repacks the list went through since.
TEST(CodeEditorLineList, CopiesKeepTheirLinesThroughRandomEdits) {
  std::mt19937 random(7);
  const auto below = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  const auto someText = [&](int step) {
    const std::size_t length = below(5) == 0 ? 0 : below(below(10) == 0 ? 400 : 50);
    return std::string(length, static_cast<char>('a' + step % 26)) + std::to_string(step);
  };
  LineList list = LineList::fromText(typicalText(700));
  std::vector<std::string> model = list.toVector();
  std::vector<std::pair<LineList, std::vector<std::string>>> copies;
  for (int step = 0; step < 6'000; ++step) {
    // Grows for the first half, shrinks for the second, so chunks both split and join.
    const std::size_t kind = below(10);
    const bool growing = step < 3'000;
    if (kind < 3) {
      const std::size_t index = below(model.size());
      const std::string text = someText(step);
      list.set(index, text);
      model[index] = text;
    } else if (kind < (growing ? 8u : 5u)) {
      const std::size_t index = below(model.size() + 1);
      const std::string text = someText(step);
      list.insert(index, text);
      model.insert(model.begin() + static_cast<std::ptrdiff_t>(index), text);
    } else if (model.size() > 1) {
      const std::size_t index = below(model.size() - 1);
      const std::size_t count = 1 + below(std::min<std::size_t>(model.size() - index - 1, 40));
      list.erase(index, count);
      const auto from = model.begin() + static_cast<std::ptrdiff_t>(index);
      model.erase(from, from + static_cast<std::ptrdiff_t>(count));
    }
    if (step % 150 == 0) copies.emplace_back(list, model);
  }
  ASSERT_EQ(list.toVector(), model);
  for (std::size_t i = 0; i < model.size(); i += 37) EXPECT_EQ(list.at(i), model[i]);
  for (const auto& [copy, lines] : copies) ASSERT_EQ(copy.toVector(), lines);
  EXPECT_EQ(list, LineList::fromLines(model));
  // A reader answers as `at` does, scanning down, up and jumping across the chunks.
  for (const auto& [copy, lines] : copies) {
    LineList::Reader reader(copy);
    for (std::size_t i = 0; i < lines.size(); ++i) ASSERT_EQ(reader.at(i), lines[i]);
    for (std::size_t i = lines.size(); i-- > 0;) ASSERT_EQ(reader.at(i), lines[i]);
    for (std::size_t i = 0; i < lines.size(); i += 97) {
      const std::size_t jump = i * 3 / 2 % lines.size();
      ASSERT_EQ(reader.at(jump), lines[jump]);
    }
    EXPECT_THROW((void)reader.at(lines.size()), std::out_of_range);
  }
}

// The alike ends of two lists' texts, found from their chunks and lines, are those of the joined
// texts themselves: through random edits of one line, of many, lines coming and going, and an
// edit that puts back what was there.
TEST(CodeEditorLineList, TheAlikeEndsAreThoseOfTheJoinedTexts) {
  std::mt19937 random(11);
  const auto below = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  const auto expectEnds = [](const LineList& after, const LineList& before, const std::string& what) {
    const std::string a = after.join(), b = before.join();
    ASSERT_EQ(after.joinedBytes(), a.size()) << what;
    const std::size_t shorter = std::min(a.size(), b.size());
    std::size_t prefix = 0;
    while (prefix < shorter && a[prefix] == b[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix < shorter - prefix && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) ++suffix;
    const LineList::AlikeEnds ends = after.alikeEndsWith(before);
    ASSERT_EQ(ends.prefix, prefix) << what;
    ASSERT_EQ(ends.suffix, suffix) << what;
  };
  LineList list = LineList::fromText(typicalText(2000));
  expectEnds(list, list, "the same list");
  expectEnds(LineList::fromText("ab"), LineList::fromText("abab"), "a text inside another");
  expectEnds(LineList::fromText("a\n\na"), LineList::fromText("a\na"), "an empty line more");
  expectEnds(LineList::fromText(typicalText(2000)), list, "equal lists apart");
  for (int step = 0; step < 400; ++step) {
    const LineList before = list;
    const std::size_t kind = below(6);
    const std::size_t index = below(list.size());
    std::string line(list.at(index));
    if (kind == 0) {
      list.set(index, line.insert(below(line.size() + 1), "x"));
    } else if (kind == 1) {
      list.set(index, line.substr(0, below(line.size() + 1)));
    } else if (kind == 2) {
      list.insert(index, "  Text \"" + std::to_string(step) + "\"");
    } else if (kind == 3 && list.size() > 300) {
      list.erase(index, std::min<std::size_t>(list.size() - index, 1 + below(290)));
    } else if (kind == 4) {
      list.set(index, line);
    } else {
      list.insert(list.size(), "Row");
    }
    expectEnds(list, before, "step " + std::to_string(step));
  }
}

// Lines that read alike in a list and its copy after edits, from their shared chunks and the
// lines of the others: an edit inside the range or a line that came or went says no.
TEST(CodeEditorLineList, LinesAlikeSinceACopyAreThoseTheEditsLeftAsTheyWere) {
  const LineList before = LineList::fromText(typicalText(2000));
  struct Case {
    const char* what;
    std::function<void(LineList&)> edit;
    std::size_t first, end;
    bool alike;
  };
  const std::vector<Case> cases = {
      {"no edit", [](LineList&) {}, 0, 2000, true},
      {"a letter below the range, in its last chunk", [](LineList& l) { l.set(1000, std::string(l.at(1000)) + "x"); },
       0, 1000, true},
      {"a letter inside the range", [](LineList& l) { l.set(999, std::string(l.at(999)) + "x"); }, 0, 1000, false},
      {"a line set to what it was", [](LineList& l) { l.set(10, std::string(l.at(10))); }, 0, 1000, true},
      {"a line more below the range", [](LineList& l) { l.insert(1500, "Row"); }, 0, 1000, false},
      {"a range past the end", [](LineList&) {}, 0, 2001, false},
  };
  for (const Case& c : cases) {
    LineList after = before;
    c.edit(after);
    EXPECT_EQ(after.linesAlikeSince(before, c.first, c.end), c.alike) << c.what;
  }
}

}  // namespace code_editor_line_list_test
}  // namespace tovik::editor

/*
 * Checks JsRegex against JavaScript's behaviour: compile errors, flags, groups, replacement,
 * splitting and limits. Patterns and subjects are passed as UTF-8, but positions count UTF-16
 * units as JavaScript does, so an index is not a byte offset. A lone surrogate travels as its
 * three-byte WTF-8 form. Compile errors appear as JsRegexError, or as an empty result from
 * tryCompile, while a match that exceeds its limits throws JsRegexLimitError instead of answering
 * false.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/regex/js_regex.h"

namespace base {
namespace {

TEST(RegexCompile, ErrorsCarryJavaScriptStyleMessages) {
  try {
    (void)JsRegex::compile("(a", "g");
    ADD_FAILURE() << "compiled";
  } catch (const JsRegexError& error) {
    EXPECT_STREQ(error.what(), "Invalid regular expression: /(a/g: Unterminated group");
    EXPECT_EQ(error.reason(), "Unterminated group");
  }
  try {
    (void)JsRegex::compile("a", "gx");
    ADD_FAILURE() << "compiled";
  } catch (const JsRegexError& error) {
    EXPECT_STREQ(error.what(), "Invalid flags supplied to RegExp constructor 'gx'");
  }
  // A quantifier cannot follow another one, and tryCompile answers that with an empty result
  // instead of an exception.
  EXPECT_FALSE(JsRegex::tryCompile("a**").has_value());
  ASSERT_TRUE(JsRegex::tryCompile("a*").has_value());
}

TEST(RegexCompile, ReportsFlagsAndGroups) {
  const JsRegex regex = JsRegex::compile("(?<y>\\d{4})-(\\d\\d)", "yumgisd");
  // The flags come back in alphabetical order, whatever order they were given in.
  EXPECT_EQ(regex.flags(), "dgimsuy");
  EXPECT_EQ(regex.source(), "(?<y>\\d{4})-(\\d\\d)");
  EXPECT_TRUE(regex.global() && regex.ignoreCase() && regex.multiline() && regex.dotAll() &&
              regex.unicode() && regex.sticky());
  // Only the two groups count; the whole match is not one of them.
  EXPECT_EQ(regex.captureCount(), 2u);
  const JsRegex plain = JsRegex::compile("x");
  EXPECT_FALSE(plain.global() || plain.ignoreCase() || plain.multiline() || plain.dotAll() ||
               plain.unicode() || plain.sticky());
}

TEST(RegexCompile, LookbehindOfVaryingLengthIsAnErrorNotAWrongAnswer) {
  // Valid JavaScript, but beyond the engine underneath: refused with a reason.
  try {
    (void)JsRegex::compile("(?<=a+)b");
    ADD_FAILURE() << "compiled";
  } catch (const JsRegexError& error) {
    EXPECT_THAT(error.reason(), testing::HasSubstr("lookbehind"));
  }
  // Alternatives may differ in length as long as each has a fixed one: here "ab" stands before the
  // d.
  EXPECT_TRUE(JsRegex::compile("(?<=ab|c)d").test("abd"));
}

TEST(RegexMatch, GroupsByNumberAndName) {
  // Without the u flag \w covers ASCII only, so ß stops the key and just "e" is left. It is unit
  // 7, after x ; space g r ö ß, whereas its byte offset would be 9.
  const auto match = JsRegex::compile("(?<key>\\w+)=(?<value>\\d+)?").exec("x; größe=", 0);
  ASSERT_TRUE(match);
  EXPECT_EQ(match->text(), "e=");
  EXPECT_EQ(match->index(), 7u);
  EXPECT_EQ(match->end(), 9u);
  EXPECT_EQ(match->group("key"), "e");
  // An optional group that took no part gives nullopt, and so do an unknown name and a number past
  // the last group.
  EXPECT_EQ(match->group("value"), std::nullopt);
  EXPECT_EQ(match->group("missing"), std::nullopt);
  EXPECT_EQ(match->group(1), "e");
  EXPECT_EQ(match->group(3), std::nullopt);
  ASSERT_NE(match->namedCapture("key"), nullptr);
  EXPECT_EQ((*match->namedCapture("key"))->start, 7u);
}

TEST(RegexMatch, IndicesCountUtf16UnitsAndHalvesSurviveAsWtf8) {
  // The emoji takes two UTF-16 units, so starting at 1 lands between its halves, and without u the
  // dot matches the second half alone.
  const auto match = JsRegex::compile(".").exec("😀", 1);
  ASSERT_TRUE(match);
  EXPECT_EQ(match->index(), 1u);
  EXPECT_EQ(match->text(), "\xED\xB8\x80");  // the low surrogate alone
  EXPECT_EQ(JsRegex::compile("b").exec("😀b")->index(), 2u);
  // A start beyond the end of the subject gives no match and no error.
  EXPECT_FALSE(JsRegex::compile("b").exec("b", 2));
}

TEST(RegexReplace, CallbackSeesEachMatch) {
  const JsRegex regex = JsRegex::compile("(\\d+)(px)?", "g");
  std::vector<std::size_t> positions;
  const std::string result = regex.replace("w 10px h 5", [&](const JsMatch& match) {
    positions.push_back(match.index());
    // "10px" at 2 becomes "20px". At 9 the unit is absent, so value_or supplies an empty string
    // and "5" becomes "10".
    return std::to_string(std::stoi(*match.group(1)) * 2) + match.group(2).value_or("");
  });
  EXPECT_EQ(result, "w 20px h 10");
  EXPECT_EQ(positions, (std::vector<std::size_t>{2, 9}));
  // Without g only the first match is replaced.
  EXPECT_EQ(JsRegex::compile("o").replace("foo", [](const JsMatch&) { return std::string("0"); }), "f0o");
}

TEST(RegexLimits, HostilePatternStopsWithAClearError) {
  JsRegexLimits limits;
  limits.matchLimit = 10000;
  const JsRegex regex = JsRegex::compile("^(a+)+$", "", limits);
  // The run of a's can be divided among the nested repetitions in a number of ways that doubles
  // with each letter, and the final b makes all of them fail. The limit is reached long before
  // they are exhausted.
  const std::string subject = std::string(40, 'a') + "b";
  try {
    (void)regex.test(subject);
    ADD_FAILURE() << "finished";
  } catch (const JsRegexLimitError& error) {
    EXPECT_THAT(error.what(), testing::HasSubstr("/^(a+)+$/"));
    EXPECT_THAT(error.what(), testing::HasSubstr("limit"));
  }
  EXPECT_THROW((void)regex.replace(subject, "x"), JsRegexLimitError);
  // The same object still works after a limit error, as the limit applies to each match anew.
  EXPECT_TRUE(regex.test("aaaa"));
}

TEST(RegexReplace, ReplacementTextIsReadAsUtf16Units) {
  const JsRegex x = JsRegex::compile("x", "g");
  // Bytes that are not UTF-8 read as U+FFFD, whether the text is plain or not.
  EXPECT_EQ(x.replace("axb", "\xFF"), "a\xEF\xBF\xBD" "b");
  // The é makes the subject more than plain ASCII, and the callback's result is read by the same
  // rule as a replacement text.
  EXPECT_EQ(x.replace("\xC3\xA9x", [](const JsMatch&) { return std::string("\xFF"); }), "\xC3\xA9\xEF\xBF\xBD");
  // Halves of a pair that meet in the result make the pair, as JavaScript's strings do.
  EXPECT_EQ(x.replace("xx", "\xED\xB8\x80y\xED\xA0\xBD"), "\xED\xB8\x80y\xF0\x9F\x98\x80y\xED\xA0\xBD");
  // Nothing joins here: é follows the high half instead of a low one, so the half keeps its three
  // bytes.
  EXPECT_EQ(x.replace("x\xC3\xA9", "\xED\xA0\xBD"), "\xED\xA0\xBD\xC3\xA9");
}

TEST(RegexMatch, AnEmptyViewIsAnEmptySubject) {
  // A default string_view has a null data pointer, which must be treated like "".
  const std::string_view nothing;
  EXPECT_TRUE(JsRegex::compile("^$").test(nothing));
  EXPECT_EQ(JsRegex::compile("(?:)", "g").replace(nothing, "-"), "-");
  // Splitting an empty subject gives one piece, not none.
  EXPECT_EQ(JsRegex::compile(",").split(nothing).size(), 1u);
}

TEST(RegexLimits, BacktrackingMemoryIsBoundedByTheHeapLimit) {
  // Each repetition of the group keeps a way back, so the memory grows with the subject.
  const std::string subject = std::string(400'000, 'a') + "c";
  JsRegexLimits small;
  // 256 KiB is 262,144 bytes, less than one byte for each of the 400,000 repetitions, so the limit
  // has to be hit.
  small.heapLimitKiB = 256;
  const JsRegex bounded = JsRegex::compile("^(?:(a)|b)*$", "", small);
  EXPECT_THROW((void)bounded.test(subject), JsRegexLimitError);
  EXPECT_THROW((void)bounded.replace(subject, "x"), JsRegexLimitError);
  // Within the default limits the same work is more than a thread's stack holds, and finishes.
  const JsRegex roomy = JsRegex::compile("^(?:(a)|b)*c$");
  EXPECT_TRUE(roomy.test(subject));
  // The wrong last letter forces the match back through the repetitions, and it must end in a
  // plain false and not in a limit error.
  EXPECT_FALSE(roomy.test(std::string(400'000, 'a') + "d"));
  // A text that must be matched as UTF-16 (an unpaired surrogate) keeps the same bounds.
  EXPECT_THROW((void)bounded.test(subject + "\xED\xA0\x80"), JsRegexLimitError);
}

TEST(RegexEscape, EscapedTextMatchesItselfInBothModes) {
  const std::string text = "a.b*c+(d)[e]{f}|g^h$i\\j?k/l-m";
  const std::string escaped = escapeRegExp(text);
  // With u JavaScript rejects escapes of characters that need none, so the escaped text has to
  // satisfy the stricter mode as well.
  for (const char* flags : {"", "u"}) {
    const JsRegex regex = JsRegex::compile("^" + escaped + "$", flags);
    EXPECT_TRUE(regex.test(text)) << flags;
    // Differs only in the case of the last letter, which shows that the pattern is compared
    // literally to its end.
    EXPECT_FALSE(regex.test("a.b*c+(d)[e]{f}|g^h$i\\j?k/l-M")) << flags;
  }
}

}  // namespace
}  // namespace base

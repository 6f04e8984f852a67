/*
 * Pins down how JSON text is written and read, how typed members are fetched, and how JsonBox owns
 * its value. Many checks send a value through both parser and writer, so the two must agree on key
 * order, on real against integer numbers, and on unpaired surrogates. Bad text is reported with
 * its exact position, or as an empty result by tryParseJson. The getters do not throw on a missing
 * or mistyped member but return nothing.
 */
#include "base/json/json.h"
#include "base/json/json_box.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace base {
namespace {

TEST(JsonWriter, PrettyFormKeepsKeyOrderAndEndsWithOneLineFeed) {
  Json value = Json::object();
  value["name"] = "Demo";
  // A whole number held as a double keeps its ".0", so it is read back as a real and not as an
  // integer like count below.
  value["designWidth"] = 390.0;
  value["count"] = 3;
  value["tags"] = Json::array({"a", "b"});
  value["empty"] = Json::object();
  value["none"] = Json::array();
  // A list made only of pairs that begin with a string becomes an object. Its keys are
  // deliberately out of alphabetical order, so a writer that sorted them would fail here.
  value["nested"] = {{"z", true}, {"a", nullptr}};
  EXPECT_EQ(writePrettyJson(value),
            "{\n"
            "  \"name\": \"Demo\",\n"
            "  \"designWidth\": 390.0,\n"
            "  \"count\": 3,\n"
            "  \"tags\": [\n"
            "    \"a\",\n"
            "    \"b\"\n"
            "  ],\n"
            "  \"empty\": {},\n"
            "  \"none\": [],\n"
            "  \"nested\": {\n"
            "    \"z\": true,\n"
            "    \"a\": null\n"
            "  }\n"
            "}\n");
  EXPECT_EQ(writeCompactJson(value),
            R"({"name":"Demo","designWidth":390.0,"count":3,"tags":["a","b"],"empty":{},"none":[],)"
            R"("nested":{"z":true,"a":null}})");
}

// Each real is written with the fewest digits that read back to the same double, so 0.1 stays
// short while 0.1 + 0.2 needs seventeen. Plain digits are used up to 1e20 and down to 0.000001;
// 1e21 and 1e-7 switch to an exponent.
TEST(JsonWriter, RealsStayRealAndUseShortestForm) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {390.0, "390.0"},
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {1.5, "1.5"},
      {-2.25, "-2.25"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {-7.0, "-7.0"},
      {999999999999999.0, "999999999999999.0"},
      {1e15, "1000000000000000.0"},
      {1e20, "100000000000000000000.0"},
      {1e21, "1e+21"},
      {1.5e300, "1.5e+300"},
      {0.000001, "0.000001"},
      {1e-7, "1e-7"},
      {1.25e-10, "1.25e-10"},
      {123456.789, "123456.789"},
      {std::numeric_limits<double>::quiet_NaN(), "null"},
      {std::numeric_limits<double>::infinity(), "null"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(writeCompactJson(Json(c.value)), c.text) << c.text;
    // NaN and the infinities are written as null, which cannot be read back as a number, so they
    // skip the round trip. Negative zero compares equal to zero, so its sign is checked only by
    // the text above.
    if (std::isfinite(c.value)) {
      EXPECT_EQ(parseJson(c.text).get<double>(), c.value) << c.text;
    }
  }
  // A read real is written back as a real, an integer as an integer.
  EXPECT_EQ(writeCompactJson(parseJson(R"([390.0, 390, -7, 18446744073709551615])")),
            "[390.0,390,-7,18446744073709551615]");
}

TEST(JsonWriter, StringsAreUtf8UnlessEscapingIsAsked) {
  const Json value = "Grüße 😀 \"q\" \\ \n\t\x01/";
  EXPECT_EQ(writeCompactJson(value), "\"Grüße 😀 \\\"q\\\" \\\\ \\n\\t\\u0001/\"");
  // The emoji lies beyond U+FFFF and therefore needs two escapes, a surrogate pair. The control
  // character is escaped in both modes, the slash in neither.
  EXPECT_EQ(writeCompactJson(value, JsonNonAscii::escape),
            "\"Gr\\u00fc\\u00dfe \\ud83d\\ude00 \\\"q\\\" \\\\ \\n\\t\\u0001/\"");
  // An unpaired surrogate kept as WTF-8 is written as an escape; broken bytes become U+FFFD.
  EXPECT_EQ(writeCompactJson(Json(std::string("a\xED\xA0\x80"
                                              "b"))),
            "\"a\\ud800b\"");
  // The literal is split before the b because a hex escape in C++ takes every hex digit that
  // follows, and b is one.
  EXPECT_EQ(writeCompactJson(Json(std::string("a\xFF"
                                              "b"))),
            "\"a\xEF\xBF\xBD"
            "b\"");
  // Keys are escaped like values.
  EXPECT_EQ(writeCompactJson(Json{{"ключ\n", 1}}), "{\"ключ\\n\":1}");
}

TEST(JsonParse, RoundTripsThroughThePrettyWriter) {
  // The text is already in the writer's own form, so any change in order, spacing or number type
  // shows as a difference.
  const std::string text = "{\n  \"b\": [\n    1,\n    2.5,\n    \"é\"\n  ],\n  \"a\": {}\n}\n";
  EXPECT_EQ(writePrettyJson(parseJson(text)), text);
}

TEST(JsonParse, ReadsEscapesNumbersAndUnpairedSurrogates) {
  // The input starts with a UTF-8 byte order mark, which the parser must skip.
  const Json value = parseJson(
      "\xEF\xBB\xBF[\"\\u00e9\\ud83d\\ude00\\/\\b\\f\\n\\r\\t\\\"\\\\\", \"\\ud800x\\udc00\", -0, 1e400, "
      "-1e400, 1e-400,"
      " -9223372036854775808, 18446744073709551616, 2.50]");
  ASSERT_EQ(value.size(), 9u);
  EXPECT_EQ(value[0], "é😀/\b\f\n\r\t\"\\");
  // Unpaired surrogates come back as WTF-8 and are written out as they came in.
  EXPECT_EQ(value[1], std::string("\xED\xA0\x80x\xED\xB0\x80"));
  EXPECT_EQ(writeCompactJson(value[1]), "\"\\ud800x\\udc00\"");
  // Minus zero without a fraction is read as an integer, so its sign is not kept.
  EXPECT_TRUE(value[2].is_number_integer());
  // An exponent too large for a double gives infinity rather than an error, and one too small, as
  // in value[5], gives zero.
  EXPECT_EQ(value[3].get<double>(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(value[4].get<double>(), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(value[5].get<double>(), 0.0);
  EXPECT_EQ(value[6].get<std::int64_t>(), std::numeric_limits<std::int64_t>::min());
  // This number is 2^64, one more than the largest unsigned 64-bit integer, so it is kept as a
  // real instead of wrapping to 0.
  EXPECT_TRUE(value[7].is_number_float());
  EXPECT_EQ(writeCompactJson(value[8]), "2.5");
}

// Members move to larger storage as an object grows: nested values and the text around escapes
// and wide characters in a string come through whole.
TEST(JsonParse, NestedValuesAndLongStringsComeThroughWhole) {
  std::string text = "{";
  // Each member holds a nested list and an empty object, and its string mixes an escaped line feed
  // with é both escaped and raw.
  for (int i = 0; i < 20; ++i)
    text += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":{\"list\":[" + std::to_string(i) +
            ",\"plain text " + std::to_string(i) + " then \\n and \\u00e9 and é to the end\"],\"o\":{}}";
  text += "}";
  const Json read = parseJson(text);
  ASSERT_EQ(read.size(), 20u);
  int at = 0;
  // The members must come back in the order of the text, which the counter follows.
  for (const auto& [key, member] : read.items()) {
    EXPECT_EQ(key, "m" + std::to_string(at));
    EXPECT_EQ(member["list"][0], at);
    EXPECT_EQ(member["list"][1], "plain text " + std::to_string(at) + " then \n and é and é to the end");
    EXPECT_EQ(member["o"], Json::object());
    ++at;
  }
}

TEST(JsonParse, DuplicateKeysKeepFirstPlaceAndLastValue) {
  EXPECT_EQ(writeCompactJson(parseJson(R"({"a":1,"b":2,"a":3})")), R"({"a":3,"b":2})");
  // Past the keys an object scans for a repeat, the repeats are found all the same.
  std::string text = "{";
  std::string expected = "{";
  // Forty entries share thirty names. Entries 30 to 39 repeat k0 to k9, so k0 ends as 30 and k9 as
  // 39, both in their first places, while k10 keeps 10.
  for (int i = 0; i < 40; ++i) {
    text += (i ? ",\"k" : "\"k") + std::to_string(i % 30) + "\":" + std::to_string(i);
    if (i < 30)
      expected += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i < 10 ? i + 30 : i);
  }
  EXPECT_EQ(writeCompactJson(parseJson(text + "}")), expected + "}");
}

// A million keys: looking each key up among those before it took hours; reading is linear now.
TEST(JsonParse, AnObjectOfAMillionKeysIsReadWithItsRepeats) {
  constexpr int kKeys = 1'000'000;
  std::string text = "{";
  for (int i = 0; i < kKeys; ++i) text += "\"key" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  // The repeat comes last, so it has to be matched with a key near the very start: the size stays
  // a million, and key7 changes from a number to a string.
  text += "\"key7\":\"again\"}";
  const Json read = parseJson(text);
  ASSERT_EQ(read.size(), std::size_t(kKeys));
  EXPECT_EQ(read.begin().key(), "key0");
  EXPECT_EQ(read["key7"], "again");
  EXPECT_EQ(read["key999999"], 999999);
}

TEST(JsonParse, ErrorsCarryPosition) {
  struct Case {
    const char* text;
    std::size_t offset;
    std::size_t line;
    std::size_t column;
  };
  const Case cases[] = {
      {"{\"a\": }", 6, 1, 7},
      {"{\n  \"a\": 1,\n  \"b\" 2\n}", 18, 3, 7},
      {"[1, 2,]", 6, 1, 7},
      {"// comment\n{}", 0, 1, 1},
      {"", 0, 1, 1},
      {"[1] x", 4, 1, 5},
      {"\"a\x01\"", 2, 1, 3},
      {"\"\\x\"", 2, 1, 3},
      {"\"\\u12g4\"", 5, 1, 6},
      {"\"a\xFF\"", 2, 1, 3},
      {"01", 1, 1, 2},
      {"1.", 2, 1, 3},
      {"-", 1, 1, 2},
      {"nul", 0, 1, 1},
      {"{\"a\" 1}", 5, 1, 6},
      {"[1 2]", 3, 1, 4},
  };
  for (const auto& c : cases) {
    try {
      (void)parseJson(c.text);
      // Reached only when the bad text was accepted, since a parse error jumps to the handler.
      ADD_FAILURE() << "parsed: " << c.text;
    } catch (const JsonParseError& error) {
      EXPECT_EQ(error.offset(), c.offset) << c.text;
      EXPECT_EQ(error.line(), c.line) << c.text;
      EXPECT_EQ(error.column(), c.column) << c.text;
      // The message must be the parser's own wording, without the JSON library's exception prefix.
      EXPECT_EQ(std::string(error.what()).find("[json.exception"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(tryParseJson(c.text).has_value()) << c.text;
  }
  EXPECT_EQ(tryParseJson("[1]"), Json::array({1}));
  // Nesting beyond any real document is refused instead of exhausting the stack.
  EXPECT_THROW((void)parseJson(std::string(100000, '[')), JsonParseError);
  // Five hundred levels must still be accepted, so the depth limit lies somewhere between this and
  // the case above.
  EXPECT_NO_THROW((void)parseJson(std::string(500, '[') + std::string(500, ']')));
}

TEST(JsonGetters, ReturnNothingForMissingOrMistypedMembers) {
  const Json object = parseJson(
      R"({"s":"x","i":7,"u":18446744073709551615,"r":2.5,"w":3.0,"b":false,"o":{"k":1},"a":[1],"n":null})");
  EXPECT_EQ(getString(object, "s"), "x");
  EXPECT_EQ(getString(object, "i"), std::nullopt);
  EXPECT_EQ(getInt(object, "i"), 7);
  EXPECT_EQ(getInt(object, "r"), std::nullopt);
  // 3.0 is whole but stored as a real, and getInt does not convert it. The other way round is
  // allowed: getDouble gives 7.0 for the integer 7.
  EXPECT_EQ(getInt(object, "w"), std::nullopt);
  // 2^64 - 1 does not fit a signed 64-bit integer, so the result is nothing rather than a wrapped
  // -1.
  EXPECT_EQ(getInt(object, "u"), std::nullopt);
  EXPECT_EQ(getDouble(object, "r"), 2.5);
  EXPECT_EQ(getDouble(object, "i"), 7.0);
  EXPECT_EQ(getDouble(object, "s"), std::nullopt);
  EXPECT_EQ(getBool(object, "b"), false);
  EXPECT_EQ(getBool(object, "n"), std::nullopt);
  ASSERT_NE(getObject(object, "o"), nullptr);
  EXPECT_EQ(getInt(*getObject(object, "o"), "k"), 1);
  EXPECT_EQ(getObject(object, "a"), nullptr);
  ASSERT_NE(getArray(object, "a"), nullptr);
  EXPECT_EQ(getArray(object, "o"), nullptr);
  EXPECT_EQ(getString(object, "missing"), std::nullopt);
  // getMember tells a member that is null from one that is missing: it returns a pointer to the
  // null value, where the typed getters give nothing for both.
  ASSERT_NE(getMember(object, "n"), nullptr);
  EXPECT_TRUE(getMember(object, "n")->is_null());
  // Not an object at all.
  EXPECT_EQ(getString(Json::array({"s"}), "s"), std::nullopt);
  EXPECT_EQ(getObject(Json("s"), "s"), nullptr);
}

// A box copies and compares its value, and a box moved from holds null rather than nothing.
TEST(JsonBox, CopiesComparesAndMovesItsValue) {
  EXPECT_TRUE(JsonBox()->is_null());
  JsonBox box = Json{{"a", Json::array({1, 2.5})}};
  JsonBox copy = box;
  EXPECT_EQ(copy, box);
  // Changes only the copy; if the two boxes shared storage, the comparisons below would fail.
  copy.get()["a"].push_back("x");
  EXPECT_NE(copy, box) << "a copy is its own value";
  EXPECT_EQ(box, Json({{"a", Json::array({1, 2.5})}}));
  EXPECT_EQ(JsonBox(3), JsonBox(3.0)) << "numbers compare as JSON compares them";

  JsonBox moved = std::move(copy);
  // The list now has 1, 2.5 and the "x" added to the copy, so the move carried the changed value
  // along.
  EXPECT_EQ(moved->at("a").size(), 3u);
  EXPECT_TRUE(copy->is_null());  // NOLINT(bugprone-use-after-move): the moved-from state is the point
  // A moved-from box can be assigned to and used again.
  copy = box;
  EXPECT_EQ(copy, box);
  box = std::move(moved);
  EXPECT_EQ(box->at("a").back(), "x");
  EXPECT_TRUE(moved->is_null());  // NOLINT(bugprone-use-after-move)
}

}  // namespace
}  // namespace base

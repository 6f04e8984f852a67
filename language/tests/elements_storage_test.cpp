#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "language/elements/tovik_compact_optional.h"
#include "language/elements/tovik_compact_vector.h"
#include "language/elements/tovik_multi_child_element.h"
#include "language/elements/tovik_name_table.h"
#include "language/elements/tovik_param_key.h"
#include "language/elements/tovik_single_child_element.h"
#include "language/tests/parser_test_support.h"

namespace tovik::language {
namespace {

const TovikName& keyAt(const TovikElement& element, std::size_t at) {
  return element.params.entries()[at].first;
}

// Names and keys of one document are one copy per distinct text; an element held past its
// document still reads its name and source path.
TEST(ElementsStorage, NamesAndKeysAreSharedAndOutliveTheirDocument) {
  auto root = TovikElementParser::fromString(
      "Column\n"
      "  Text color: red size: 12\n"
      "  Text color: blue size: 14\n",
      nullptr, nullptr, "screens/home.tovik");
  ASSERT_EQ(root->children.size(), 1u);
  const auto& column = static_cast<const TovikMultiChildElement&>(*root->children[0]);
  ASSERT_EQ(column.children.size(), 2u);
  TovikElementPtr first = column.children[0];
  TovikElementPtr second = column.children[1];

  EXPECT_TRUE(first->name.name().sameEntry(second->name.name()));
  ASSERT_EQ(first->params.size(), 2u);
  for (std::size_t at = 0; at < 2; ++at) EXPECT_TRUE(keyAt(*first, at).sameEntry(keyAt(*second, at)));
  EXPECT_NE(first->params.find(std::string_view("size")), nullptr);
  EXPECT_TRUE(first->params.contains("color"));

  EXPECT_EQ(keyAt(*second, 0), "color");
  EXPECT_EQ(second->params.find("size")->asInt(), 14);

  // A dying document drops its elements' parameters; their names and paths stay.
  root.reset();
  EXPECT_EQ(first->name, "Text");
  EXPECT_EQ(second->file(), "screens/home.tovik");
}

// Text values of a document are shared like its names: quoted, word and escaped texts alike.
TEST(ElementsStorage, RepeatedTextValuesShareOneCopy) {
  auto root = TovikElementParser::fromString(
      "Column\n"
      "  Text \"Hello\" weight: bold tip: \"a \\\"b\\\"\"\n"
      "  Text \"Hello\" weight: bold tip: \"a \\\"b\\\"\"\n");
  const auto& column = static_cast<const TovikMultiChildElement&>(*root->children[0]);
  const TovikElement& first = *column.children[0];
  const TovikElement& second = *column.children[1];
  EXPECT_TRUE(first.positional[0].asTextName().sameEntry(second.positional[0].asTextName()));
  for (const char* key : {"weight", "tip"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(first.params.find(key)->asTextName().sameEntry(second.params.find(key)->asTextName()));
  }
  EXPECT_EQ(first.params.find("tip")->asText(), "a \"b\"");
  EXPECT_EQ(first.params.find("weight")->asText(), "bold");

  // A value keeps its text after the document is gone, and the empty text holds no block.
  TovikValue kept = *first.params.find("weight");
  root.reset();
  EXPECT_EQ(kept.asText(), "bold");
  EXPECT_FALSE(TovikValue(std::string()).asTextName().holdsText());
  EXPECT_EQ(TovikValue(std::string()), TovikValue(""));
}

// The table gives one name per distinct text however many it holds, for texts of every length
// its hashing reads differently (and texts that differ only in their middle byte).
TEST(ElementsStorage, TheNameTableKeepsOneNamePerText) {
  TovikNameTable table;
  std::vector<std::string> texts = {"", "a", "ab", "abc", "abcd", "abcdefg", "abcdefgh", "abcdefghi",
                                    "abcdefghijklmnop", "abcdefghijklmnopq", "aXc", "abXdefgh"};
  for (int i = 0; i < 5000; ++i) texts.push_back("Screen" + std::to_string(i));
  std::vector<TovikName> first;
  for (const std::string& text : texts) first.push_back(table.intern(text));
  ASSERT_EQ(table.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(texts[i]);
    const TovikName& again = table.intern(std::string(texts[i]));
    EXPECT_TRUE(again.sameEntry(first[i]));
    EXPECT_EQ(again, texts[i]);
  }
  EXPECT_EQ(table.size(), texts.size());
}

// The table counts its holds in batches: names it handed out, far more than a batch per text,
// outlive it. A release batch takes holds from many names and gives each name's back at once;
// the holders it did not take keep their text.
TEST(ElementsStorage, HandedOutNamesOutliveTheTableAndBatchedReleases) {
  const std::string longText = "a text longer than sixteen bytes";
  std::vector<TovikName> kept;
  {
    TovikNameTable table;
    for (int i = 0; i < 1000; ++i) kept.push_back(table.intern(i % 2 ? std::string("weight") : longText));
  }
  {
    TovikNameReleaseBatch batch;
    for (std::size_t i = 0; i + 2 < kept.size(); ++i) batch.take(kept[i]);
    EXPECT_TRUE(kept.front().empty());
    EXPECT_FALSE(kept.front().holdsText());
  }
  EXPECT_EQ(kept[998], longText);
  EXPECT_EQ(kept[999], "weight");
  TovikValue value(kept[999]);
  kept.clear();
  EXPECT_EQ(value.asText(), "weight");
}

// A name that is absent differs from the empty name; keys of both forms compare by content.
TEST(ElementsStorage, OptionalNamesAndParamKeysKeepTheirForms) {
  TovikOptionalName absent;
  TovikOptionalName empty(std::string(""));
  EXPECT_FALSE(absent.has_value());
  EXPECT_TRUE(empty.has_value());
  EXPECT_FALSE(absent == empty);
  EXPECT_EQ(absent.value_or("null"), "null");
  EXPECT_EQ(std::optional<std::string>(empty), std::optional<std::string>(""));
  EXPECT_THROW(absent.value(), std::bad_optional_access);

  EXPECT_TRUE(TovikParamKey().isText());
  EXPECT_EQ(TovikParamKey(TovikName("@on")), TovikParamKey("@on"));
  EXPECT_FALSE(TovikParamKey(0) == TovikParamKey("0"));
  EXPECT_EQ(TovikParamKey(std::size_t{3}).index(), 3);
  EXPECT_THROW(TovikParamKey(1).text(), std::bad_variant_access);
}

// Offsets that do not fit half a word read as unknown rather than as another offset.
TEST(ElementsStorage, HalfWordOffsetsKeepEveryOffsetThatFits) {
  struct Case {
    std::int64_t offset;
    bool kept;
  };
  for (const Case& c : {Case{0, true}, Case{-3, true}, Case{2147483647, true}, Case{2147483648LL, false},
                        Case{-2147483648LL, false}}) {
    TovikOptionalOffset32 stored(c.offset);
    EXPECT_EQ(stored.has_value(), c.kept) << c.offset;
    if (c.kept) {
      EXPECT_EQ(*stored, c.offset);
    }
  }
  EXPECT_EQ(std::optional<std::int64_t>(TovikOptionalOffset32()), std::nullopt);
}

// Items taken from the list itself survive its growth and reassignment.
TEST(ElementsStorage, CompactListsEditLikeStandardOnes) {
  TovikCompactVector<std::string> list;
  EXPECT_TRUE(list.empty());
  list.push_back("a");
  for (int i = 0; i < 8; ++i) list.push_back(list[0] + std::to_string(i));
  EXPECT_EQ(list.size(), 9u);
  EXPECT_EQ(list.back(), "a7");
  list.insert(list.begin() + 1, list.back());
  list.erase(list.begin() + 2, list.begin() + 5);
  std::vector<std::string> expected{"a", "a7", "a3", "a4", "a5", "a6", "a7"};
  EXPECT_EQ(list, expected);
  list.assign(list.begin() + 5, list.end());
  EXPECT_EQ(list.toVector(), (std::vector<std::string>{"a6", "a7"}));
  list = {list[1]};
  EXPECT_EQ(list.toVector(), std::vector<std::string>{"a7"});
  list.erase(list.begin());
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.begin(), list.end());
}

// A value copied, assigned or moved counts as one holder of its list, map or object, as the
// teardown's "only the walk holds it" check needs; texts and plain kinds copy as they are.
TEST(ElementsStorage, ValuesCountTheHoldersOfWhatTheyPointTo) {
  auto list = std::make_shared<TovikList>(std::vector<TovikValue>{1, "a"});
  auto map = std::make_shared<TovikMap>();
  auto root = TovikElementParser::fromString("Text\n");
  TovikElementPtr element = root->childElements().front();
  const long elementHolders = element.use_count();
  {
    TovikValue a(list), b(map), c(element);
    std::vector<TovikValue> copies{a, b, c, a};
    EXPECT_EQ(list.use_count(), 4);
    EXPECT_EQ(map.use_count(), 3);
    EXPECT_EQ(element.use_count(), elementHolders + 2);
    copies[0] = copies[1];
    copies[1] = copies[1];
    EXPECT_EQ(list.use_count(), 3);
    EXPECT_EQ(map.use_count(), 4);
    TovikValue moved(std::move(copies[3]));
    EXPECT_EQ(list.use_count(), 3);
    EXPECT_EQ(moved.asList(), list);
    copies[2] = TovikValue("text");
    EXPECT_EQ(element.use_count(), elementHolders + 1);
    EXPECT_EQ(copies[2].asText(), "text");
    EXPECT_EQ(copies[0].asMap(), map);
    EXPECT_EQ(c.objectPtr<TovikElement>(), element.get());
  }
  EXPECT_EQ(list.use_count(), 1);
  EXPECT_EQ(map.use_count(), 1);
  EXPECT_EQ(element.use_count(), elementHolders);

  const std::vector<TovikValue> plain{TovikValue(), true, 7, 2.5, "t", TovikDuration{300}};
  for (const TovikValue& value : plain) {
    TovikValue copy = value;
    TovikValue moved = std::move(copy);
    EXPECT_TRUE(moved.identical(value)) << tovikTextForm(value);
  }
  EXPECT_THROW(TovikValue(7).asText(), std::bad_variant_access);
  EXPECT_THROW(TovikValue("7").asInt(), std::bad_variant_access);
  EXPECT_THROW(TovikValue().asList(), std::bad_variant_access);
}

}  // namespace
}  // namespace tovik::language

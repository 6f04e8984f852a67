// Shapes of JSON data files and the bracket reads that expressions make of them.

#include <gtest/gtest.h>

#include "analysis/parser/analyzing_parser.h"
#include "analysis/shape/access_chain.h"
#include "analysis/shape/data_shape_validator.h"
#include "analysis/shape/json_shape.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"

namespace tovik::analysis {
namespace {

namespace shape_test {

const std::string kFolder = std::string(TOVIK_TEST_DATA_DIR) + "/shapes";

// Serves the fixture folder; counts what it was asked for.
struct FixtureLoader {
  // Shared, so that the returned loader and the fixture write to the same list even after the
  // function object is copied, and although loader() is const.
  std::shared_ptr<std::vector<std::string>> asked = std::make_shared<std::vector<std::string>>();

  language::TovikImportLoader loader() const {
    return [asked = asked](const std::string& path) {
      asked->push_back(path);
      // Keeps just the part after the last slash, so `data/people.json` is served from
      // `people.json` in the fixture folder. A path without a slash is used whole, as npos plus
      // one wraps to 0.
      const std::string file = base::joinPath(kFolder, path.substr(path.rfind('/') + 1));
      // A missing file is answered with an empty optional in a ready future, not with an error.
      if (!base::pathExists(file)) return base::makeReadyFuture(std::optional<std::string>());
      return base::makeReadyFuture(std::optional<std::string>(base::readTextFile(file)));
    };
  }
};

// Parses the text, then waits for the validator on a loop of its own. Pass a fixture to look at
// the requested paths afterwards; the default one is discarded.
std::vector<Diagnostic> run(const std::string& text, const FixtureLoader& fixture = {}) {
  const AnalysisResult result = AnalyzingParser::parse(text);
  base::EventLoop loop;
  // The last argument names the elements whose data bindings are followed.
  return base::waitFor(DataShapeValidator().validate(*result.tree(), std::make_shared<const std::string>(text),
                                                     result.sourceMap(), fixture.loader(), {"JsonData", "HttpData"}));
}

}  // namespace shape_test

// Fields are collected from all records in order of first appearance, so `a` stays ahead of `b`
// although the second record lists them the other way round. Elements of different kinds, an empty
// list and null all give an unknown shape.
TEST(JsonShape, RecordsMergeIntoTheUnionOfFields) {
  const auto shape = inferJsonShape(base::parseJson(R"([{"a": 1}, {"b": "x", "a": 2}, {"c": [true]}])"));
  ASSERT_EQ(shape->kind, JsonShape::Kind::list);
  EXPECT_EQ(shape->element->fieldNames(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(inferJsonShape(base::parseJson("[1, \"a\"]"))->element->kind, JsonShape::Kind::unknown);
  EXPECT_EQ(inferJsonShape(base::parseJson("[]"))->element->kind, JsonShape::Kind::unknown);
  EXPECT_EQ(inferJsonShape(base::parseJson("null"))->kind, JsonShape::Kind::unknown);
}

TEST(JsonShape, AccessChainsAndSegments) {
  const auto chains =
      extractAccessChains(R"(people[0]["name"] + x.people[i][ 'a\'b' ] + people2[0] + people)", {"people"});
  // The longer name `people2` is not taken for `people`, while `x.people` is counted. The bare
  // `people` at the end is a chain without segments.
  ASSERT_EQ(chains.size(), 3u);
  EXPECT_EQ(chains[0].offset, 0u);
  EXPECT_EQ(chains[0].segments, (std::vector<AccessSegment>{IndexSegment{"0"}, std::string("name")}));
  // A name used as an index is dynamic, as its value is unknown here. The escaped quote stays in
  // the field name with its backslash.
  EXPECT_EQ(chains[1].segments, (std::vector<AccessSegment>{DynamicSegment{}, std::string("a\\'b")}));
  EXPECT_TRUE(chains[2].segments.empty());
  // Hexadecimal indexes are turned into decimal text: 1 times 16 plus 15 gives 31.
  EXPECT_EQ(parseAccessSegment("0x1F"), AccessSegment(IndexSegment{"31"}));
  EXPECT_EQ(parseAccessSegment("-2"), AccessSegment(IndexSegment{"-2"}));
  // A stray quote inside the quotes means this is no plain string literal, so the segment falls
  // back to dynamic.
  EXPECT_EQ(parseAccessSegment("\"a\"b\""), AccessSegment(DynamicSegment{}));
}

TEST(DataShapeValidator, ReadsAgainstTheFileShape) {
  struct Case {
    std::string read;
    std::string code;
    std::string message;
  };
  // An empty code means that no diagnostic is expected. `nick` is accepted on record 0 because the
  // fields of all records are united. Reading stops being checked once the shape is no longer
  // known, as after `[k]` on an object or within `mixed`, and a dot read such as `.email` is not
  // checked.
  const std::vector<Case> cases = {
      {"{people[0][\"nick\"]}", "", ""},
      {"{people[0][\"email\"]}", "unknown_field",
       "Data 'people': unknown field 'email' — available: name, tags, address, age, nick"},
      {"{people[\"name\"]}", "invalid_data_access",
       "Data 'people': cannot index a list with 'name' — use a numeric index"},
      {"{people[0][\"name\"][0]}", "invalid_data_access",
       "Data 'people': cannot index a string value with [0]"},
      {"{people[0][\"name\"][i]}", "invalid_data_access",
       "Data 'people': cannot index a string value with […]"},
      {"{people[i][\"name\"]}", "", ""},
      {"{people[0][1]}", "invalid_data_access",
       "Data 'people': cannot index an object with a number — use a field name"},
      {"{people[0][k][\"zzz\"]}", "", ""},
      {"{people[0].email}", "", ""},
      {"{mixed[0][\"a\"]}", "", ""},
  };
  for (const Case& c : cases) {
    const std::string text =
        "Column\n"
        "  JsonData src:\"data/people.json\" data:@people\n"
        "  JsonData src:\"data/mixed.json\" data:@mixed\n"
        "  Text " +
        c.read + "\n";
    const auto list = shape_test::run(text);
    if (c.code.empty()) {
      EXPECT_TRUE(list.empty()) << c.read;
      continue;
    }
    ASSERT_EQ(list.size(), 1u) << c.read;
    EXPECT_EQ(list[0].code, c.code);
    EXPECT_EQ(list[0].message, c.message);
    // The `Text` line is the fourth, so its index is 3. The brace is at column 7 and the range
    // starts at 8, on the name itself.
    EXPECT_EQ(list[0].range.start.line, 3);
    EXPECT_EQ(list[0].range.start.column, 8);
  }
  // Here the reading element is nested under the `JsonData` that binds the name, instead of
  // following it as a sibling.
  const auto list =
      shape_test::run("JsonData src:\"data/people.json\" data:@people\n  Text {people[0][\"email\"]}\n");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].messageRu, "Данные “people”: нет поля “email” — есть: name, tags, address, age, nick");
}

// Two bindings to one file are each checked, which gives two diagnostics, but the file is
// requested once. One binding uses `src` and the other `file`, so both spellings are covered.
TEST(DataShapeValidator, BindingsAndLoading) {
  shape_test::FixtureLoader fixture;
  const std::string twice =
      "Column\n"
      "  JsonData src:\"data/shop.json\" data:@a\n"
      "  JsonData file:\"data/shop.json\" data:@b\n"
      "  Text {a[\"nope\"]} {b[\"nope\"]}\n";
  EXPECT_EQ(shape_test::run(twice, fixture).size(), 2u);
  EXPECT_EQ(*fixture.asked, std::vector<std::string>{"data/shop.json"});
  // Each binding leaves nothing to check against: no name after `@`, a path known just at run
  // time, a missing file, or a file that does not parse. None of them may lead to a diagnostic.
  for (const std::string binding :
       {"src:\"data/shop.json\" data:@", "src:\"$path\" data:@a", "src:\"data/missing.json\" data:@a",
        "src:\"data/broken.json\" data:@a"}) {
    EXPECT_TRUE(shape_test::run("JsonData " + binding + "\n  Text {a[\"nope\"]}\n").empty()) << binding;
  }
  // Only project files are handed to the loader.
  shape_test::FixtureLoader outside;
  for (const std::string path :
       {"../shop.json", "/etc/shop.json", "data\\\\shop.json", "https://x.y/shop.json", "C:/shop.json"}) {
    EXPECT_TRUE(
        shape_test::run("JsonData src:\"" + path + "\" data:@a\n  Text {a[\"nope\"]}\n", outside).empty());
  }
  // The empty list shows that the loader was not called at all. For `../shop.json` the fixture
  // would have found `shop.json` by its last part.
  EXPECT_TRUE(outside.asked->empty());
}

}  // namespace
}  // namespace tovik::analysis

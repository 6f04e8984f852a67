/*
 * Checks what a schema text parses into and what applying it to records gives. Expectations on
 * records often compare pointers: a record that needs no change comes back as the same map, a
 * changed one as another map. The coercion test sets the local time zone and clears it again at
 * its end.
 */
#include <gtest/gtest.h>

#include "language/functions/tovik_local_time.h"
#include "language/records/tovik_record_schema.h"

namespace tovik::language {
namespace {

TovikMapPtr record(std::initializer_list<std::pair<const char*, TovikValue>> entries) {
  auto map = std::make_shared<TovikMap>();
  for (const auto& [key, value] : entries) map->set(TovikValue(key), value);
  return map;
}

TEST(RecordsSchema, Versions) {
  struct Case {
    const char* text;
    std::int64_t version;
  };
  // The version may be quoted or a number; 2.9 is cut to 2, and x or no version gives 1. A
  // Collection below another element is found too.
  for (const Case& c : std::vector<Case>{{"Collection notes version: \"3\"", 3},
                                         {"Collection notes version: 2.9", 2},
                                         {"Collection notes version: x", 1},
                                         {"Collection notes", 1},
                                         {"Wrapper\n  Collection notes version: 4", 4}}) {
    auto schema = TovikRecordSchema::parse(c.text);
    ASSERT_NE(schema["notes"], nullptr) << c.text;
    EXPECT_EQ(schema["notes"]->version, c.version) << c.text;
  }
  // Of two collections with one name the later wins.
  auto twice = TovikRecordSchema::parse("Collection notes version: 1\nCollection notes version: 5");
  EXPECT_EQ(twice.collections.size(), 1u);
  EXPECT_EQ(twice["notes"]->version, 5);
  // A Collection without a name is skipped. In the line after, the parser rejects 1.5s as a
  // number, and parse gives an empty schema instead of throwing.
  EXPECT_TRUE(TovikRecordSchema::parse("Collection\n  Field x").isEmpty());
  EXPECT_TRUE(TovikRecordSchema::parse("Collection notes\n  Field d default: 1.5s").isEmpty());
}

TEST(RecordsSchema, FieldsDefaultsAndFormerNames) {
  auto schema = TovikRecordSchema::parse(
      "Collection notes\n"
      "  Field title default: \"Untitled\"\n"
      "  Group\n"
      "    Field body from: text default: \"\"\n"
      "  Field count type: number\n"
      "  Field\n");
  const TovikCollectionSchema* notes = schema["notes"];
  ASSERT_NE(notes, nullptr);
  // Title, body and count: a Field inside Group is found too, and the nameless one adds nothing.
  ASSERT_EQ(notes->fields.size(), 3u);
  EXPECT_EQ(notes->fields[1].from, "text");

  auto missingTitle = record({{"id", 1}});
  auto filled = schema.apply("notes", missingTitle);
  EXPECT_TRUE(filled->get("title") == TovikValue("Untitled"));
  EXPECT_TRUE(missingTitle->find(TovikValue("title")) == nullptr);

  // A title that is present but null keeps its null, since defaults fill absent keys; nothing
  // changes, so the same map comes back.
  auto noneTitle = record({{"title", nullptr}, {"body", "b"}});
  EXPECT_EQ(schema.apply("notes", noneTitle), noneTitle);

  auto moved = schema.apply("notes", record({{"text", "hello"}, {"title", "t"}}));
  EXPECT_TRUE(moved->get("body") == TovikValue("hello"));
  EXPECT_FALSE(moved->contains(TovikValue("text")));
  // A null under the former name is not carried over; body gets its default.
  auto emptyFormer = schema.apply("notes", record({{"text", nullptr}, {"title", "t"}}));
  EXPECT_TRUE(emptyFormer->get("body") == TovikValue(""));

  auto unknown = record({{"x", 1}});
  EXPECT_EQ(schema.apply("other", unknown), unknown);
}

TEST(RecordsSchema, Coercion) {
  // Dates without an offset depend on the local zone, so it is fixed for the expected milliseconds
  // to hold.
  setTovikLocalTimeZone(makeTovikTimeZone("UTC"));
  struct Case {
    const char* type;
    TovikValue in;
    TovikValue out;
  };
  // A null result means the value could not be coerced. 03:04:05+01:00 is 02:04:05 UTC, 7445
  // seconds past midnight, hence 1704161045000. A date of "1700" is a plain number, not a year.
  const std::vector<Case> cases = {
      {"number", "42", 42},
      {"number", "abc", nullptr},
      {"number", true, 1},
      {"string", 5, "5"},
      {"markdown", "# a", "# a"},
      {"bool", "true", true},
      {"date", "2024-01-02", 1704153600000},
      {"date", " 2024-01-02T03:04:05.678Z ", 1704164645678},
      {"date", "2024-01-02T03:04:05+01:00", 1704161045000},
      {"date", "1700", 1700},
      {"date", 12.5, 12.5},
      {"date", "2024-02-30", nullptr},
      {"date", "soon", nullptr},
      {"date", true, nullptr},
      {"colour", "red", "red"},
  };
  for (const auto& c : cases) {
    TovikFieldSchema field{"f", std::string(c.type), {}, std::nullopt};
    TovikValue result = field.coerce(c.in);
    EXPECT_TRUE(result == c.out && (result.kind() == c.out.kind() || (result.isNumber() && c.out.isNumber())))
        << c.type << " " << tovikTextForm(c.in) << " gave " << tovikTextForm(result);
  }
  setTovikLocalTimeZone(nullptr);

  auto schema = TovikRecordSchema::parse("Collection n\n  Field count type: number\n");
  // A value that cannot be coerced stays in the record: abc is not overwritten with null.
  auto kept = record({{"count", "abc"}});
  EXPECT_EQ(schema.apply("n", kept), kept);
  EXPECT_TRUE(schema.apply("n", record({{"count", "42"}}))->get("count") == TovikValue(42));
  auto same = record({{"count", 42}});
  EXPECT_EQ(schema.apply("n", same), same);
}

TEST(RecordsSchema, Migrations) {
  auto schema = TovikRecordSchema::parse(
      "Collection notes version: 3\n"
      "  Migration to: 3\n"
      "    Each (r){ [title: \"v3\"] }\n"
      "  Migration to: 2\n"
      "    Step\n"
      "      Each (r){ null }\n"
      "  Migration\n"
      "  Migration to: 4\n");
  const TovikCollectionSchema* notes = schema["notes"];
  ASSERT_NE(notes, nullptr);
  // Migrations are ordered by their target, not by their place in the text. Of the two without an
  // Each, one is kept, last and with no callback.
  ASSERT_EQ(notes->migrations.size(), 3u);
  EXPECT_EQ(notes->migrations[0].to, 2);
  EXPECT_EQ(notes->migrations[1].to, 3);
  EXPECT_EQ(notes->migrations[2].callback, nullptr);

  auto stored = record({{"title", "old"}});
  std::vector<std::string> errors;
  auto onError = [&](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      errors.push_back(e.what());
    }
  };
  // The callback returns null, so the error is reported and the stored record is kept.
  EXPECT_EQ(notes->migrations[0].apply(stored, onError), stored);
  EXPECT_EQ(errors, std::vector<std::string>{"Migration to:2 returned Null, not a record"});
  auto migrated = notes->migrations[1].apply(stored, onError);
  ASSERT_NE(migrated, stored);
  EXPECT_TRUE(migrated->get("title") == TovikValue("v3"));
  // Without a callback the record passes through and no error is added.
  EXPECT_EQ(notes->migrations[2].apply(stored, onError), stored);
  EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace tovik::language

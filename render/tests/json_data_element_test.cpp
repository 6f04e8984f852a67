#include <gtest/gtest.h>

#include "quillon/views/text_views.h"
#include "render/builders/widgets/data/tovik_json_data_builder.h"
#include "render/tests/headless_document_fixture.h"
#include "render/tests/scoped_builders.h"
#include "render/tests/theme_test_support.h"

namespace tovik::render {
namespace json_data_element_test {

using language::TovikValue;

class JsonDataElementTest : public testing::HeadlessDocumentTest {
  // First, so that it puts the names back after everything the builders hold is gone.
  testing::ScopedBuilders scopedBuilders_;
 protected:
  void SetUp() override {
    HeadlessDocumentTest::SetUp();
    TovikJsonDataBuilder::clearMemo();
    scopedBuilders_.add({std::make_shared<TovikJsonDataBuilder>(loader)});
  }
  void TearDown() override {
    host.reset();
    loop.runUntilIdle();
    TovikJsonDataBuilder::clearMemo();
    HeadlessDocumentTest::TearDown();
  }
  std::vector<std::string> texts() {
    std::vector<std::string> shown;
    for (const quillon::Text* text : views<quillon::Text>()) shown.push_back(text->data);
    return shown;
  }
  void showFile(const std::string& path) {
    show("Column @d: null @n: -1 @ok: null @err: null\n  JsonData src: \"" + path +
             "\" data: $d count: $n loaded: $ok error: $err\n    Text \"wait\" id: loading\n    Text \"bad\" id: error\n"
             "    Text \"done\" id: ready\n",
         {200, 100});
    loop.runUntilIdle();
    host->pump();
  }

  std::shared_ptr<testing::FakeDataLoader> loader = std::make_shared<testing::FakeDataLoader>();
};

TEST_F(JsonDataElementTest, PublishesTheDecodedFileAndItsSize) {
  struct Case {
    std::string text;
    std::int64_t count;
  };
  for (const Case& c : std::vector<Case>{{R"([{"a":1},{"a":2},{"a":3}])", 3}, {R"({"x":1,"y":2})", 2}, {"42", 0}}) {
    TovikJsonDataBuilder::clearMemo();
    loader->files["data/items.json"] = c.text;
    showFile("data/items.json");
    EXPECT_EQ(texts(), std::vector<std::string>{"done"}) << c.text;
    EXPECT_EQ(valueOf("n"), TovikValue(c.count)) << c.text;
    EXPECT_EQ(valueOf("ok"), TovikValue(true));
    EXPECT_TRUE(valueOf("err").isNone());
  }
  EXPECT_EQ(valueOf("d"), TovikValue(42));
}

TEST_F(JsonDataElementTest, FailuresShowTheErrorSlotAndAreNotRemembered) {
  showFile("data/missing.json");
  EXPECT_EQ(texts(), std::vector<std::string>{"bad"});
  EXPECT_EQ(valueOf("err"), TovikValue("JsonData: failed to load \"data/missing.json\""));
  EXPECT_EQ(valueOf("ok"), TovikValue(true));
  loader->files["data/missing.json"] = "[1]";
  showFile("data/missing.json");
  EXPECT_EQ(texts(), std::vector<std::string>{"done"}) << "a later element reads the file again";

  loader->files["data/broken.json"] = "{oops";
  showFile("data/broken.json");
  EXPECT_EQ(valueOf("err"), TovikValue("JsonData: \"data/broken.json\" is not valid JSON"));
}

TEST_F(JsonDataElementTest, ElementsShareOneReadUntilTheMemoIsCleared) {
  loader->files["data/a.json"] = "[1]";
  show("Column @x: null @y: null\n  JsonData src: \"data/a.json\" data: $x\n    Text \"1\"\n"
       "  JsonData file: \"data/a.json\" data: $y\n    Text \"2\"\n",
       {200, 100});
  loop.runUntilIdle();
  EXPECT_EQ(loader->requests.size(), 1u);
  loader->files["data/a.json"] = "[1,2]";
  showFile("data/a.json");
  EXPECT_EQ(valueOf("n"), TovikValue(1)) << "the old value until the memo is cleared";
  TovikJsonDataBuilder::clearMemo();
  showFile("data/a.json");
  EXPECT_EQ(valueOf("n"), TovikValue(2));
}

}  // namespace json_data_element_test
}  // namespace tovik::render

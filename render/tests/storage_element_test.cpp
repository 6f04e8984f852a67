#include <gtest/gtest.h>

#include "language/expression/tovik_async_value.h"
#include "language/functions/builtin_functions.h"
#include "render/builders/widgets/data/tovik_storage_builder.h"
#include "render/components/storage/tovik_session_storage.h"
#include "render/components/storage/tovik_storage_bindings.h"
#include "render/components/storage/tovik_storage_controller.h"
#include "render/tests/headless_document_fixture.h"
#include "render/tests/scoped_builders.h"
#include "render/tests/theme_test_support.h"

namespace tovik::render {
namespace storage_element_test {

using language::TovikValue;

class StorageElementTest : public testing::HeadlessDocumentTest {
  // First, so that it puts the names back after everything the builders hold is gone.
  testing::ScopedBuilders scopedBuilders_;
 protected:
  void SetUp() override {
    HeadlessDocumentTest::SetUp();
    language::registerBuiltinExpressionFunctions();
    newRun();
  }
  void TearDown() override {
    host.reset();
    loop.runUntilIdle();
    controller->dispose();
    HeadlessDocumentTest::TearDown();
  }
  // What a restart forgets: the shared tables and the controller.
  void newRun() {
    if (controller) controller->dispose();
    TovikStorageBindings::instance() = TovikStorageBindings();
    controller = TovikStorageController::create(storage);
    scopedBuilders_.add({std::make_shared<TovikStorageBuilder>(storage, controller)});
  }
  language::TovikSubscribeVariable& variable(const std::string& name) {
    return *root->children.at(0)->params.find(name)->objectPtr<language::TovikSubscribeVariable>();
  }
  void settle() {
    loop.runUntilIdle();
    host->pump();
  }

  std::shared_ptr<testing::FakeStorage> storage = std::make_shared<testing::FakeStorage>();
  std::shared_ptr<TovikStorageController> controller;
};

TEST_F(StorageElementTest, ACounterIsDeclaredWrittenAndReadOnTheNextRun) {
  const char* document = "Column @counter: 0\n  Storage counter: $counter\n    Text \"x\"\n";
  show(document, {100, 50});
  settle();
  EXPECT_EQ(valueOf("counter"), TovikValue(0));
  EXPECT_EQ(storage->values["#tovik/storageKeys"], TovikValue("[\"counter\"]"));
  EXPECT_FALSE(storage->values.count("counter"));
  variable("counter").setValue(TovikValue(3));
  settle();
  EXPECT_EQ(storage->values["counter"], TovikValue(3));

  newRun();
  show(document, {100, 50});
  settle();
  EXPECT_EQ(valueOf("counter"), TovikValue(3));
}

TEST_F(StorageElementTest, StoredJsonIsDecodedOnlyForListOrMapVariables) {
  storage->values["items"] = TovikValue("[1,2]");
  storage->values["label"] = TovikValue("[1,2]");
  show("Column @items: [] @label: \"\"\n  Storage items: $items label: $label\n    Text \"x\"\n", {100, 50});
  settle();
  ASSERT_TRUE(valueOf("items").isList());
  EXPECT_EQ(valueOf("items").asList()->items.size(), 2u);
  EXPECT_EQ(valueOf("label"), TovikValue("[1,2]"));
}

TEST_F(StorageElementTest, TwoElementsOnOneKeyFollowEachOther) {
  show("Column @a: 1 @b: 1\n  Storage n: $a\n    Text \"x\"\n  Storage n: $b\n    Text \"y\"\n", {100, 50});
  settle();
  const int writes = storage->writes;
  variable("a").setValue(TovikValue(9));
  settle();
  EXPECT_EQ(valueOf("b"), TovikValue(9));
  EXPECT_EQ(storage->values["n"], TovikValue(9));
  EXPECT_EQ(storage->writes, writes + 1) << "one change is written once";
}

TEST_F(StorageElementTest, ResetAndClearGoBackToTheDeclaredDefaults) {
  storage->values["#tovik/storageKeys"] = TovikValue("[\"gone\"]");
  storage->values["gone"] = TovikValue("old");
  show("Column @tab: 0\n  Storage tab: $tab\n    Text \"x\"\n", {100, 50});
  settle();
  variable("tab").setValue(TovikValue(2));
  settle();
  TovikValue reset = testing::evaluateInDocument("storage.reset()");
  settle();
  auto* pending = reset.objectPtr<language::TovikAsyncValue>();
  ASSERT_NE(pending, nullptr);
  EXPECT_EQ(pending->future().get(), TovikValue(2)) << "the number of registered keys";
  EXPECT_EQ(valueOf("tab"), TovikValue(0));
  EXPECT_TRUE(storage->values["tab"].isNone());
  EXPECT_TRUE(storage->values["gone"].isNone()) << "a key no element declared is removed";

  testing::DegradeRecorder reports;
  testing::evaluateInDocument("storage.clear(\"\")");
  ASSERT_EQ(reports.messages.size(), 1u);
  EXPECT_EQ(reports.messages[0],
            "storage.clear: the key must be a non-empty name, got an empty string \u2014 nothing was reset");
}

TEST_F(StorageElementTest, SessionScopeKeepsValuesInTheProcessOnly) {
  show("Column @s: 0\n  Storage scope: \"session\" s: $s\n    Text \"x\"\n", {100, 50});
  settle();
  variable("s").setValue(TovikValue(4));
  settle();
  EXPECT_FALSE(storage->values.count("s"));
  EXPECT_EQ(base::waitFor(TovikSessionStorage::instance()->getValue("s")), TovikValue(4));
}

}  // namespace storage_element_test
}  // namespace tovik::render

/*
 * Walks the default register and checks that its built-in elements have real builders instead of
 * placeholders. The fixed table supplies the names to look up, and two sets here say which names
 * may still wait and which must be finished. The first walk allows only the waiting names, while
 * the last one reports the placeholders it finds and then looks up the landed controls on their
 * own.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <string>

#include "render/pipeline/params/tovik_param_table.h"
#include "render/register/tovik_builtin_elements.h"
#include "render/register/tovik_placeholder_builder.h"
#include "render/register/tovik_register.h"

namespace tovik::render {
namespace {

// The controls whose builders have landed: none of them may still show the placeholder.
const std::set<std::string>& landedControls() {
  // Built on the first call and kept until the program ends, so callers can hold on to the
  // reference.
  static const std::set<std::string> names{
      "Chip",
      "ActionChip",
      "InputChip",
      "FilterChip",
      "ChoiceChip",
      "ListTile",
      "SwitchListTile",
      "CheckboxListTile",
      "RadioListTile",
      "ExpansionTile",
      "CupertinoListTile",
      "CupertinoListSection",
      "DataTable",
      "Stepper",
      "CupertinoTextField",
      "SearchBar",
      "CupertinoPicker",
      "CupertinoDatePicker",
      "CupertinoTimerPicker",
      "CupertinoActivityIndicator",
  };
  return names;
}

// Every built-in name has its builder now; a name that shows the placeholder again fails.
const std::set<std::string>& stillWaiting() {
  // While this is empty, any placeholder fails the first walk, since count gives 0. A name added
  // here is excused there only: the last test still fails it if landedControls has it too.
  static const std::set<std::string> names{};
  return names;
}

TEST(RegisterPlaceholderWalk, OnlyTheWaitingNamesAreStillOnThePlaceholder) {
  std::unique_ptr<TovikRegister> reg = TovikRegister::registerDefault();
  for (const TovikBuiltinElement& entry : tovikFixedElements()) {
    const std::string name(entry.name);
    if (!isTovikPlaceholderBuilder(reg->builderFor(name).get())) continue;
    EXPECT_GT(stillWaiting().count(name), 0u) << name << " is still on the placeholder";
  }
}

TEST(RegisterPlaceholderWalk, ElementsEveryHostGetsHaveTheirBuilders) {
  std::unique_ptr<TovikRegister> reg = TovikRegister::registerDefault();
  // These two are registered after the fixed table, so the walks over tovikFixedElements do not
  // reach them.
  for (const char* name : {"Actions", "AppUpdate"}) {
    const TovikElementBuilder* builder = reg->builderFor(name).get();
    ASSERT_NE(builder, nullptr) << name;
    EXPECT_FALSE(isTovikPlaceholderBuilder(builder)) << name;
  }
}

TEST(RegisterPlaceholderWalk, ListsTheNamesStillOnThePlaceholderAndNoneOfTheLandedControls) {
  std::unique_ptr<TovikRegister> reg = TovikRegister::registerDefault();
  std::string waiting;
  for (const TovikBuiltinElement& entry : tovikFixedElements()) {
    const std::string name(entry.name);
    const TovikElementBuilder* builder = reg->builderFor(name).get();
    // Stops here on a missing builder, before the null pointer is passed on.
    ASSERT_NE(builder, nullptr) << name;
    if (!isTovikPlaceholderBuilder(builder)) continue;
    // The separator is added only once the text has a name in it, so Chip and Stepper give "Chip,
    // Stepper".
    waiting += (waiting.empty() ? "" : ", ") + name;
    EXPECT_EQ(landedControls().count(name), 0u) << name << " is still on the placeholder";
  }
  std::cout << "Still on the placeholder: " << (waiting.empty() ? "none" : waiting) << "\n";
  ::testing::Test::RecordProperty("placeholders", waiting);
  // Starts from the set instead of the table, so a landed control that has dropped out of the
  // register is caught as a null builder.
  for (const std::string& name : landedControls()) {
    const TovikElementBuilder* builder = reg->builderFor(name).get();
    ASSERT_NE(builder, nullptr) << name;
    EXPECT_FALSE(isTovikPlaceholderBuilder(builder)) << name;
    EXPECT_NE(builder->paramTable(), nullptr) << name << " documents its parameters";
  }
}

}  // namespace
}  // namespace tovik::render

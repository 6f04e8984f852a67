/*
 * Drives the inspector's text commands from action string to edited source. An action goes through
 * the handler to the edit session, which checks the value and passes an edit command to the
 * controller; the controller changes the document kept by a fake panel. Tests then read the
 * document, the session's error and the undo history. The last test calls the metadata and
 * value-check functions directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/metadata/builder_registry.h"
#include "base/loop/event_loop.h"
#include "editor/core/edit/edit_controller.h"
#include "editor/core/edit/edit_selection_controller.h"
#include "editor/core/edit/edit_session_controller.h"
#include "editor/properties/property_actions.h"
#include "editor/properties/property_value_check.h"
#include "editor/tests/edit_fake_preview_panel.h"

namespace tovik::editor {
namespace inspect_actions_test {

// Small vocabulary shaped for the cases below: `text` is also the bare first argument, `align`
// allows ten values so that its error message gets cut, `style` is a nested block, and `fill` and
// `mixed` differ in how many variants they have.
const char* const kInspectVocabulary =
    "Builder Text\n"
    "  Param text orvoType: \"String\" alias: 0\n"
    "  Param size orvoType: \"double?\"\n"
    "  Param label orvoType: \"String\"\n"
    "  Param align orvoType: \"String\"\n"
    "    #allowedValues \"a\" \"b\" \"c\" \"d\" \"e\" \"f\" \"g\" \"h\" \"i\" \"j\"\n"
    "  Param visible orvoType: \"bool\"\n"
    "  Param style\n"
    "    Param color orvoType: \"Color\" access: \"getColor\"\n"
    "  Param fill orvoType: \"Fill\"\n"
    "    Variant \"solid\"\n"
    "      Param color orvoType: \"Color\" access: \"getColor\"\n"
    "  Param mixed orvoType: \"Mixed\"\n"
    "    Variant \"one\"\n"
    "      Param color orvoType: \"Color\" access: \"getColor\"\n"
    "    Variant \"two\"\n"
    "      Param width orvoType: \"double\"\n";

class InspectorActionsTest : public ::testing::Test {
 protected:
  InspectorActionsTest() : controller(panel) {
    // The document must exist before a node that points into it is selected. Its position lies on
    // the second line of kDoc, where Text follows two spaces.
    panel.write("home.tovik", kDoc);
    session.attach([this](std::shared_ptr<const EditCommand> command,
                          bool commit) { return controller.run(std::move(command), commit); },
                   [this](const std::string& file) { return panel.baseContent(file); });
    InspectorTreeNode node;
    node.id = "n1";
    node.name = "Text";
    node.source = InspectorNodeSource{"home.tovik", 2, 2, std::nullopt, std::nullopt};
    selection.publish(std::string(), {node}, std::string("n1"));
  }

  // Returns whether the string was recognised as an inspector action, not whether the edit
  // succeeded; failures show up in session.error(). The loop is drained so that the edit has
  // landed before the test reads the document.
  bool act(const std::string& action) {
    bool handled = handleInspectorAction(
        action, [this](const std::string& key) { session.toggleGroup(key); }, [this] { return &registry; },
        selection, session);
    loop.runUntilIdle();
    return handled;
  }

  static constexpr const char* kDoc = "Column\n  Text hello size:14\n";
  // The loop and the panel come before the controller and the session, which are built on or
  // attached to them.
  base::EventLoop loop;
  analysis::BuilderRegistry registry = analysis::BuilderRegistry::fromTovik(kInspectVocabulary);
  edit_fake_panel::FakePreviewPanel panel;
  EditController controller;
  EditSelectionController selection;
  EditSessionController session;
};

TEST_F(InspectorActionsTest, AColourInABlockIsWrittenRecordedUndoneAndRedone) {
  // The path is "#style color" and the value follows the next colon. As the block is not in the
  // document yet, it is added on its own line below Text, two spaces deeper.
  EXPECT_TRUE(act("inspector:set:#style color:#112233"));
  const std::string written = "Column\n  Text hello size:14\n    #style color:\"#112233\"\n";
  EXPECT_EQ(panel.read("home.tovik"), written);
  EXPECT_EQ(session.error(), "");
  ASSERT_EQ(controller.history().undoRecords().size(), 1u);
  auto undone = controller.undo();
  loop.runUntilIdle();
  EXPECT_EQ(panel.read("home.tovik"), kDoc);
  auto redone = controller.redo();
  loop.runUntilIdle();
  EXPECT_EQ(panel.read("home.tovik"), written);

  // The document is changed behind the history's back, size 14 becoming 15, so it no longer
  // matches what the record left. Undo must then leave the text alone rather than overwrite the
  // outside change.
  panel.write("home.tovik", "Column\n  Text hello size:15\n    #style color:\"#112233\"\n");
  auto refused = controller.undo();
  loop.runUntilIdle();
  EXPECT_EQ(panel.read("home.tovik"), "Column\n  Text hello size:15\n    #style color:\"#112233\"\n");
}

TEST_F(InspectorActionsTest, ValuesAreCheckedByFieldType) {
  // A 0x colour is written bare, while the # form in the test above is written in quotes.
  act("inspector:set:#style color:0xFF112233");
  EXPECT_EQ(panel.read("home.tovik"), "Column\n  Text hello size:14\n    #style color:0xFF112233\n");
  act("inspector:set:size:big");
  EXPECT_EQ(session.error(), "Ожидается число, например 16");
  // An expression in braces passes the number check unparsed, and a successful edit clears the
  // earlier error.
  act("inspector:set:size:{width / 2}");
  EXPECT_EQ(session.error(), "");
  // Text with a space is quoted in the source, and the quotes inside it are escaped.
  act("inspector:set:label:say \"hi\"");
  EXPECT_EQ(panel.read("home.tovik"),
            "Column\n  Text hello size:{width / 2} label:\"say \\\"hi\\\"\"\n    #style color:0xFF112233\n");
  act("inspector:set:align:z");
  // The message lists the first eight of the ten allowed values and ends with an ellipsis.
  EXPECT_EQ(session.error(), "Ожидается одно из: a, b, c, d, e, f, g, h…");
  // Here the variable's name comes first and the parameter second, the reverse of `set`. The
  // result is written as $count, replacing the quoted text.
  act("inspector:insert:count:label");
  EXPECT_EQ(panel.read("home.tovik"), "Column\n  Text hello size:{width / 2} label:$count\n    #style color:0xFF112233\n");
  // The positional alias replaces the bare argument in place, keeping it bare.
  act("inspector:set:text:world");
  EXPECT_EQ(panel.read("home.tovik"), "Column\n  Text world size:{width / 2} label:$count\n    #style color:0xFF112233\n");
}

TEST_F(InspectorActionsTest, PreviewUnsetGrammarAndNoSelection) {
  // A preview reaches the panel as a transient text and leaves the stored document untouched, so
  // the unset below still starts from size:14.
  act("inspector:preview:size:16");
  EXPECT_EQ(panel.read("home.tovik"), kDoc);
  EXPECT_EQ(panel.transients.back().text, "Column\n  Text hello size:16\n");
  act("inspector:unset:size");
  EXPECT_EQ(panel.read("home.tovik"), "Column\n  Text hello\n");
  // An action without a value still counts as handled; an unknown verb or a prefix other than
  // "inspector" does not.
  EXPECT_TRUE(act("inspector:set:size"));
  EXPECT_FALSE(act("inspector:explode:x"));
  EXPECT_FALSE(act("chat:set:x:y"));
  act("inspector:toggle:#style");
  EXPECT_EQ(session.openGroups().count("#style"), 1u);
  // Without a selection a set reports an error instead of editing, and clearing that error works
  // without one too.
  selection.reset();
  act("inspector:set:size:3");
  EXPECT_EQ(session.error(), "Элемент не выделен");
  act("inspector:clear-error");
  EXPECT_EQ(session.error(), "");
}

TEST_F(InspectorActionsTest, FieldTypesFromMetadata) {
  // Dereferences the descriptor unchecked, so use it only with paths that exist in the vocabulary;
  // the unknown block is tested separately below.
  auto typeOf = [&](std::vector<std::string> path) {
    return fieldTypeFor(&registry, *paramDescriptorFor(&registry, "Text", path));
  };
  EXPECT_EQ(typeOf({"size"}), InspectorFieldType::number);
  EXPECT_EQ(typeOf({"visible"}), InspectorFieldType::boolean);
  EXPECT_EQ(typeOf({"align"}), InspectorFieldType::enumeration);
  EXPECT_EQ(typeOf({"#style", "color"}), InspectorFieldType::colour);
  // `fill` has a single variant holding one colour and is edited as a colour. `mixed` has a colour
  // in one variant and a double in the other, and falls back to text.
  EXPECT_EQ(typeOf({"fill"}), InspectorFieldType::colour);
  EXPECT_EQ(typeOf({"mixed"}), InspectorFieldType::text);
  EXPECT_EQ(paramDescriptorFor(&registry, "Text", {"#nope", "color"}), nullptr);
  // Fatal on null because the next line dereferences the result.
  ASSERT_NE(paramFieldsFor(&registry, "Text", {"#style"}), nullptr);
  EXPECT_EQ(paramFieldsFor(&registry, "Text", {"#style"})->size(), 1u);
  EXPECT_EQ(displayParamValue("\"hi\"", InspectorFieldType::text), "hi");
  EXPECT_EQ(displayParamValue("{a}", InspectorFieldType::text), "{a}");
  // The quote gains a backslash and the real line break becomes \n, while the \n and \q already
  // spelled out stay as they are. The lone backslash at the end is doubled, since it would
  // otherwise escape the closing quote.
  EXPECT_EQ(escapeForSource("a\"b\nc\\nd\\q\\"), "a\\\"b\\nc\\nd\\q\\\\");
  std::vector<std::string> eight{"a", "b", "c", "d", "e", "f", "g", "h"};
  // Exactly eight values fit in full, so there is no ellipsis, unlike the ten of `align`.
  EXPECT_EQ(checkParamValue("z", eight, InspectorFieldType::enumeration).error, "Ожидается одно из: a, b, c, d, e, f, g, h");
  // Quotes around the input are removed before it is compared with the allowed values.
  EXPECT_EQ(checkParamValue("\"b\"", eight, InspectorFieldType::enumeration).value, "b");
  // Input made of spaces alone counts as empty.
  EXPECT_EQ(checkParamValue("  ", {}, InspectorFieldType::text).error, "Пустое значение");
  EXPECT_EQ(checkParamValue("maybe", {}, InspectorFieldType::boolean).error, "Ожидается true или false");
  // Five hex digits fit neither the six-digit nor the eight-digit form.
  EXPECT_EQ(checkParamValue("#12345", {}, InspectorFieldType::colour).error,
            "Ожидается цвет: #RRGGBB, #AARRGGBB или 0xAARRGGBB");
}

}  // namespace inspect_actions_test
}  // namespace tovik::editor

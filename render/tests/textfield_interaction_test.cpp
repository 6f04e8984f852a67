#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "language/parser/tovik_element_parser.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/editing/editable_text.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/material/text_field.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "render/builders/widgets/text_input/tovik_bound_text_field.h"
#include "render/components/navigator/tovik_input_controller.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/register/tovik_register.h"
#include "render/tests/headless_document_fixture.h"
#include "render/runtime/repeat/tovik_repeat.h"
#include "render/runtime/wrappers/tovik_builder.h"
#include "render/tests/scoped_builders.h"

namespace tovik::render {
namespace {

using language::TovikSubscribeVariable;
using language::TovikValue;
using quillon::testing::elementsOf;
using quillon::testing::globalRect;
namespace keys = quillon::keys;

// Children stacked top-left at a fixed width.
class FieldColumnBuilder : public TovikMultiWidgetBuilder {
 public:
  FieldColumnBuilder() : TovikMultiWidgetBuilder("FieldColumn") {}
  quillon::ViewRef build(const TovikParamsPtr&, const std::vector<language::TovikElementPtr>& children) const override {
    quillon::FlexConfig config;
    config.mainAxisSize = quillon::MainAxisSize::min;
    config.crossAxisAlignment = quillon::CrossAxisAlignment::start;
    quillon::ViewList sized;
    for (quillon::ViewRef& view : tovikBuildChildren(children))
      sized.push_back(quillon::makeView<quillon::SizedBox>(240.0, std::nullopt, view));
    config.direction = quillon::Axis::vertical;
    return quillon::makeView<quillon::Flex>(config, std::move(sized));
  }
};

class TextFieldElementTest : public testing::HeadlessDocumentTest {
  // First, so that it puts the names back after everything the builders hold is gone.
  testing::ScopedBuilders scopedBuilders_;
 protected:
  void SetUp() override {
    HeadlessDocumentTest::SetUp();
    scopedBuilders_.add({std::make_shared<FieldColumnBuilder>()});
  }
  void show(const std::string& text) {
    HeadlessDocumentTest::show(text, {400, 400});
    host->pump();
  }
  const quillon::EditableText& editable(std::size_t i = 0) { return *views<quillon::EditableText>().at(i); }
  std::string textOf(std::size_t i = 0) { return editable(i).controller->text(); }
  void focusField(std::size_t i = 0) {
    host->tap(globalRect(*elementsOf<quillon::EditableText>(rootElement()).at(i)).center());
    host->pump();
  }
  bool hasFocus(std::size_t i = 0) { return editable(i).focusNode->hasFocus(); }
  TovikSubscribeVariable& variable(const std::string& name) {
    return *root->children.at(0)->params.find(name)->objectPtr<TovikSubscribeVariable>();
  }
  void withKeyHeld(const quillon::LogicalKeyboardKey& modifier, const quillon::LogicalKeyboardKey& key) {
    host->sendKey(quillon::KeyEventKind::down, modifier);
    host->pressKey(key);
    host->sendKey(quillon::KeyEventKind::up, modifier);
    host->pump();
  }
};

TEST_F(TextFieldElementTest, TheShapeFollowsWhatTheFieldNeeds) {
  show(
      "FieldColumn @v: \"bound\"\n"
      "  TextField key: \"#plain\"\n"
      "  TextField value: \"typed\" initialValue: \"ignored\"\n"
      "  TextField initialValue: \"start\"\n"
      "  TextField key: \"#b\" value: $v initialValue: \"ignored\"\n"
      "  TextField id: \"named\"\n");
  const auto fields = views<quillon::TextField>();
  ASSERT_EQ(fields.size(), 5u);
  EXPECT_FALSE(fields[0]->decoration) << "no decoration: no border, label or hint";
  EXPECT_FALSE(fields[0]->controller) << "the plain field keeps its own text";
  ASSERT_TRUE(fields[0]->key());
  EXPECT_EQ(fields[0]->key()->toString(), "[GlobalValueKey plain]");
  EXPECT_EQ(textOf(1), "typed");
  EXPECT_EQ(textOf(2), "start");
  EXPECT_EQ(textOf(3), "bound") << "bound: initialValue is ignored";
  const auto bound = views<TovikBoundTextField>();
  ASSERT_EQ(bound.size(), 1u);
  ASSERT_TRUE(bound[0]->key());
  EXPECT_EQ(bound[0]->key()->toString(), "[GlobalValueKey b]") << "the key goes on the outermost view";
  EXPECT_FALSE(fields[3]->key());
  EXPECT_TRUE(fields[4]->controller) << "an id needs a controller of its own";
  EXPECT_TRUE(fields[4]->focusNode);
  EXPECT_FALSE(fields[2]->focusNode) << "not controlled: the toolkit's own focus";
}

TEST_F(TextFieldElementTest, ABoundFieldWritesEachEditAndFollowsTheVariable) {
  show(
      "FieldColumn @v: \"ab\" @got: \"\"\n"
      "  TextField value: $v onChanged: (value){ got = value }\n"
      "  TextField value: {v}\n");
  focusField();
  host->typeText("c");
  host->pump();
  EXPECT_TRUE(valueOf("v") == TovikValue("abc"));
  EXPECT_TRUE(valueOf("got") == TovikValue("abc")) << "onChanged after the write-back";
  EXPECT_EQ(editable().controller->selection().baseOffset, 3) << "the caret stays after the typed text";

  variable("v").setValue(TovikValue("xyz"));
  host->pump();
  EXPECT_EQ(textOf(), "xyz");
  host->typeText("!");
  host->pump();
  EXPECT_TRUE(valueOf("v") == TovikValue("xyz!")) << "typing after a replaced text appends";

  editable().controller->setSelection(quillon::TextSelection::collapsed(1));
  variable("v").setValue(TovikValue("xyz!"));
  host->pump();
  EXPECT_EQ(editable().controller->selection().baseOffset, 1) << "the same text changes nothing";

  EXPECT_EQ(textOf(1), "xyz!") << "an expression is followed";
  focusField(1);
  host->typeText("?");
  host->pump();
  EXPECT_EQ(textOf(1), "xyz!?");
  EXPECT_TRUE(valueOf("v") == TovikValue("xyz!")) << "edits of an expression stay in its own follower";
}

TEST_F(TextFieldElementTest, SubmitOnEnterTakesEnterButNotShiftEnter) {
  show(
      "FieldColumn @got: \"none\"\n"
      "  TextField submitOnEnter: true onSubmitted: (value){ got = value }\n"
      "  TextField submitOnEnter: true maxLines: 3\n");
  focusField(0);
  host->typeText("hi");
  host->pressKey(keys::enter);
  host->pump();
  EXPECT_TRUE(valueOf("got") == TovikValue("hi"));
  EXPECT_TRUE(hasFocus(0)) << "the toolkit's own submit did not also run";

  focusField(1);
  host->typeText("a");
  host->pressKey(keys::enter);
  host->pump();
  EXPECT_EQ(textOf(1), "a") << "Enter is swallowed";
  withKeyHeld(keys::shiftLeft, keys::enter);
  EXPECT_EQ(textOf(1), "a\n") << "Shift+Enter reaches the field";
}

TEST_F(TextFieldElementTest, KeyBindingsRunTheFirstMatchOnlyAndCanBeSwitchedOff) {
  show(
      "FieldColumn @a: 0 @b: 0 @c: 0\n"
      "  TextField maxLines: 3\n"
      "    #keys \"ctrl+s\": (){ a = a + 1 } 'ctrl+s': (){ b = b + 1 } \"ctrl+enter\": (){ c = c + 1 }\n"
      "  TextField\n"
      "    #keys \"ctrl+s\": (){ c = c + 10 } enabled: false\n"
      "  TextField\n"
      "    #keys nonsense: (){ c = c + 100 } \"ctrl+x\": 5\n");
  focusField(0);
  withKeyHeld(keys::controlLeft, keys::letter('s'));
  EXPECT_TRUE(valueOf("a") == TovikValue(1));
  EXPECT_TRUE(valueOf("b") == TovikValue(0)) << "only the first binding of a key runs";
  withKeyHeld(keys::controlLeft, keys::enter);
  EXPECT_TRUE(valueOf("c") == TovikValue(1));
  EXPECT_EQ(textOf(0), "") << "a bound Enter inserts no new line";

  host->sendKey(quillon::KeyEventKind::down, keys::controlLeft);
  host->sendKey(quillon::KeyEventKind::down, keys::shiftLeft);
  host->pressKey(keys::letter('s'));
  host->sendKey(quillon::KeyEventKind::up, keys::shiftLeft);
  host->sendKey(quillon::KeyEventKind::up, keys::controlLeft);
  EXPECT_TRUE(valueOf("a") == TovikValue(1)) << "Ctrl+Shift+S is another shortcut";

  const auto fields = views<quillon::TextField>();
  EXPECT_TRUE(fields[1]->focusNode) << "switched-off bindings still make the field controlled";
  focusField(1);
  withKeyHeld(keys::controlLeft, keys::letter('s'));
  EXPECT_TRUE(valueOf("c") == TovikValue(1));
  EXPECT_FALSE(fields[2]->focusNode) << "no usable binding: no bindings at all";
}

TEST_F(TextFieldElementTest, FocusAndTokenArePublishedAndTabMovesOn) {
  show(
      "FieldColumn @f: \"unset\" @t: \"unset\" @s: -1\n"
      "  TextField value: \"one two three\" token: $t tokenStart: $s focused: $f\n"
      "  TextField\n");
  EXPECT_TRUE(valueOf("f") == TovikValue(false)) << "published after the first frame";
  EXPECT_TRUE(valueOf("t") == TovikValue("three"));
  EXPECT_TRUE(valueOf("s") == TovikValue(8));

  focusField(0);
  EXPECT_TRUE(valueOf("f") == TovikValue(true));
  editable(0).controller->setSelection(quillon::TextSelection::collapsed(13));
  host->typeText(" ");
  host->pump();
  EXPECT_TRUE(valueOf("t") == TovikValue(""));
  EXPECT_TRUE(valueOf("s") == TovikValue(14));

  host->pressKey(keys::tab);
  host->pump();
  EXPECT_TRUE(hasFocus(1));
  EXPECT_TRUE(valueOf("f") == TovikValue(false));
}

TEST_F(TextFieldElementTest, ChangingTheIdMovesTheRegistration) {
  show(
      "FieldColumn @name: \"first\" @v: \"\"\n"
      "  TextField id: $name value: $v\n");
  TovikInputController::insert("first", "a");
  host->pump();
  EXPECT_EQ(textOf(), "a");
  EXPECT_TRUE(valueOf("v") == TovikValue("a")) << "programmatic input goes through the write-back";

  variable("name").setValue(TovikValue("second"));
  host->pump();
  TovikInputController::insert("first", "b");
  TovikInputController::insert("second", "c");
  host->pump();
  EXPECT_EQ(textOf(), "ac");
}

TEST_F(TextFieldElementTest, AttributesReachTheToolkitFieldAndBadValuesFallBack) {
  show(
      "FieldColumn\n"
      "  TextField readOnly: true obscureText: true textAlign: \"sideways\" maxLines: \"many\" cursorWidth: 3\n"
      "    #decoration labelText: \"Name\" hintText: \"Who\"\n"
      "  TextField readOnly: true obscureText: true enableInteractiveSelection: true maxLength: 4 "
      "textInputAction: \"next\" textCapitalization: \"words\" keys: 5\n"
      "    #keyboardType emailAddress\n"
      "    Text \"count\" id: \"buildCounter\"\n");
  const auto fields = views<quillon::TextField>();
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_TRUE(fields[0]->decoration);
  EXPECT_EQ(fields[0]->decoration->labelText, std::optional<std::string>("Name"));
  EXPECT_EQ(fields[0]->textAlign, quillon::TextAlign::start) << "an unknown word gives start";
  EXPECT_EQ(fields[0]->maxLines, std::optional<int>(1));
  EXPECT_TRUE(reported("maxLines"));
  EXPECT_DOUBLE_EQ(fields[0]->cursorWidth, 3);
  EXPECT_FALSE(editable(0).enableInteractiveSelection) << "read-only obscured text";
  EXPECT_EQ(fields[0]->inputSettings.smartDashesType, quillon::SmartDashesType::disabled);

  EXPECT_TRUE(editable(1).enableInteractiveSelection);
  EXPECT_EQ(fields[1]->maxLength, std::optional<int>(4));
  EXPECT_EQ(fields[1]->inputSettings.textInputAction, std::optional(quillon::TextInputAction::next));
  EXPECT_EQ(fields[1]->inputSettings.textCapitalization, quillon::TextCapitalization::words);
  ASSERT_TRUE(fields[1]->inputSettings.keyboardType);
  EXPECT_EQ(fields[1]->inputSettings.keyboardType->kind, quillon::TextInputKind::emailAddress);
  EXPECT_EQ(fields[1]->inputSettings.smartDashesType, quillon::SmartDashesType::disabled);
  EXPECT_TRUE(fields[1]->buildCounter) << "the buildCounter slot";
  EXPECT_TRUE(reported("keys"));
}

}  // namespace
}  // namespace tovik::render

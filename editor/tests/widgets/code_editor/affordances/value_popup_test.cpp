/*
 * Drives the value popups from the literal in the text to the edited document. A literal found by
 * the analysis is opened in CodeEditorWidgetState, AffordanceEditors builds the popup for its
 * kind, and taps or hovers in a headless window come back as preview, apply or dismiss calls.
 * Previews arrive in the changed list through onChanged, while the document's own text tells
 * whether anything was really edited. The window does not follow the editor by itself, so the
 * fixture rebuilds the root view from the open affordance after each tap.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/metadata/builder_registry.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/widgets/code_editor/affordances/affordance_editor_layer.h"
#include "editor/widgets/code_editor/affordances/affordance_editors.h"
#include "editor/widgets/code_editor/affordances/number_slider_popup.h"
#include "editor/widgets/code_editor/code_editor_widget_state.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/tabs/editor_tabs_controller.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/rendering/render_box.h"
#include "quillon/rendering/render_paragraph.h"
#include "quillon/theme/theme.h"
#include "quillon/views/element.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stack_views.h"

namespace tovik::editor {
namespace value_popup_test {

TEST(NumberSliderPopup, StartsSnappedWithBoundsFromTheLiteral) {
  struct Case {
    const char* literal;
    bool integer;
    double value, min, max;
  };
  const double step = 0.05;
  // The integer 12 gets 0 to 24, twice its value, while 3 gets 0 to 10 because the range is not
  // made smaller than that. Negative values mirror this: -4 gives -8 to 0. Spaces around the
  // literal are ignored, and "abc" starts at 0.
  const std::vector<Case> cases{
      {"12", true, 12, 0, 24},   {"3", true, 3, 0, 10},     {"-4", true, -4, -8, 0},  {" 2.5 ", true, 3, 0, 10},
      {"-2.5", true, -3, -6, 0}, {"0.3", false, 0.3, 0, 1}, {"abc", true, 0, 0, 10},  {"0.125", false, 0.15, 0, 1},
  };
  for (const Case& c : cases) {
    // Integers snap to whole steps, so " 2.5 " becomes 3. With the step of 0.05, "0.125" is 2.5
    // steps, which rounds to 3 steps or 0.15.
    const double value = NumberSliderPopup::startValue(c.literal, c.integer ? 1.0 : step);
    EXPECT_NEAR(value, c.value, 1e-9) << c.literal;
    // The bounds are taken from the snapped value, not from the literal: "-2.5" snaps to -3 and so
    // gets -6 to 0.
    const auto [min, max] = NumberSliderPopup::boundsFor(value, c.integer);
    EXPECT_NEAR(min, c.min, 1e-9) << c.literal;
    EXPECT_NEAR(max, c.max, 1e-9) << c.literal;
  }
}

// Supplies one parameter for each kind of literal the tests open. The align parameter is a String,
// but its allowed values turn its literal into an "enum" with options.
constexpr const char* kValuePopupVocabulary =
    "Builder Text\n"
    "  Argument orvoType: \"String\"\n"
    "  Param color orvoType: \"Color\"\n"
    "  Param maxLines orvoType: \"int\"\n"
    "  Param duration orvoType: \"Duration\"\n"
    "  Param align orvoType: \"String\"\n"
    "    #allowedValues \"start\" \"center\" \"end\"\n";

void collectPopupTexts(quillon::RenderObject& node, std::vector<std::string>& into) {
  if (auto* paragraph = dynamic_cast<quillon::RenderParagraph*>(&node)) into.push_back(paragraph->text().toPlainText());
  node.visitChildren([&](quillon::RenderObject& child) { collectPopupTexts(child, into); });
}

// The code editor's popup wiring over a real document, shown in a headless window.
struct ValuePopupFixture : ::testing::Test {
  // The loop keeps running on this clock, so the clock has to be declared, and thus constructed,
  // first.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  std::shared_ptr<const analysis::BuilderRegistry> registry =
      std::make_shared<const analysis::BuilderRegistry>(analysis::BuilderRegistry::fromTovik(kValuePopupVocabulary));
  std::shared_ptr<EditorDocument> doc =
      EditorDocument::create({nullptr, AnalysisProviders{[this] { return registry; }, nullptr, nullptr, nullptr}, {}});
  EditorTabsController tabs;
  // Collects the texts handed to onChanged in order; back() is what the preview was given last.
  std::vector<std::string> changed;
  // Declared before the host and the popup builders, so it is destroyed after them. Their
  // callbacks call into this object.
  std::unique_ptr<CodeEditorWidgetState> editor;
  quillon::HeadlessHost host{{500, 400}};
  AffordanceEditors editors;

  void SetUp() override {
    tabs.openFile("/p/main.tovik");
    CodeEditorWidgetContext context;
    context.activeDocument = [this] { return doc; };
    context.tabs = &tabs;
    context.registry = [this] { return registry; };
    context.onChanged = [this](const std::shared_ptr<const std::string>& text, const TextChange&) { changed.push_back(*text); };
    editor = std::make_unique<CodeEditorWidgetState>(std::move(context));
  }

  // Affordances are read from the last analysis result, so the analysis has to run before the
  // lookup. Text that is already in the document is not set again, which lets a test reopen a
  // popup without touching the undo history.
  analysis::ValueAffordance literalOfKind(const std::string& text, const std::string& kind) {
    if (doc->text() != text) doc->setText(text);
    (void)doc->analyzeNow();
    for (const analysis::ValueAffordance& found : editor->affordancesForLine(0)) {
      if (found.kind == kind) return found;
    }
    // ADD_FAILURE records the problem but does not stop the test, so an empty affordance is
    // returned for the caller to go on with.
    ADD_FAILURE() << "no " << kind << " literal in " << text;
    return {};
  }

  // Opens the literal's popup as the code editor does and shows it at the window's top left.
  void open(const analysis::ValueAffordance& literal) {
    editor->openAffordanceEditor(literal);
    showOpenPopup();
  }

  // Builds the whole root view anew from the editor's state. With no open affordance only the
  // empty background remains, which is how a closed popup leaves the window.
  void showOpenPopup() {
    quillon::ViewList layers{quillon::makeView<quillon::SizedBox>(500.0, 400.0)};
    if (const auto& open = editor->openAffordance()) {
      // The callbacks need their own copy, because applying or dismissing clears the editor's open
      // affordance while they may still be running.
      const analysis::ValueAffordance literal = *open;
      // The callbacks are passed in the order apply, dismiss, preview, followed by the options and
      // the current value. A literal without options passes an empty list.
      auto popup = editors.buildEditor(
          literal.kind, [this, literal](const std::string& text) { editor->applyAffordance(literal, text); },
          [this] { editor->dismissAffordanceEditor(); },
          [this, literal](const std::string& text) { editor->previewAffordance(literal, text); },
          literal.options.value_or(std::vector<std::string>{}), literal.value);
      layers.push_back(quillon::makeView<AffordanceEditorLayer>(popup, -20, 0, [this] {
        editor->dismissAffordanceEditor();
      }));
    }
    host.setRootView(quillon::makeView<quillon::Theme>(
        quillon::ThemeData::dark(),
        quillon::makeView<editor_ui::EditorLocalizationsScope>(editor_ui::lookupEditorLocalizationsByName("en"),
                                                               quillon::makeView<quillon::Stack>(layers))));
    host.pump();
  }

  // The first pump lets the tap take effect; the popup is then rebuilt from whatever the editor
  // has open afterwards.
  void tapAndRefresh(quillon::Offset at) {
    host.tap(at);
    host.pump();
    showOpenPopup();
  }

  // The centre of the first view of that type, in the window.
  quillon::Offset centreOf(const std::string& typeName) {
    std::optional<quillon::Offset> found;
    std::function<void(quillon::Element&)> walk = [&](quillon::Element& element) {
      // Ends the walk in the remaining siblings once a match is known, since visitChildren itself
      // does not stop.
      if (found) return;
      if (element.view().typeName() == typeName) {
        // A matching view whose render object is not a box, or is absent, does not end the search;
        // the walk goes on into its children.
        if (auto* box = dynamic_cast<quillon::RenderBox*>(element.renderObject())) {
          // Taps are sent in window coordinates, so the centre is converted from the box's own
          // coordinates.
          found = box->localToGlobal({box->size().width / 2, box->size().height / 2});
          return;
        }
      }
      element.visitChildren(walk);
    };
    walk(*host.binding().rootElement(host.viewId()));
    if (!found) ADD_FAILURE() << "no " << typeName << " on screen";
    return found.value_or(quillon::Offset{});
  }

  quillon::Offset centreOfText(const std::string& text) {
    std::optional<quillon::Offset> found;
    std::function<void(quillon::RenderObject&)> walk = [&](quillon::RenderObject& node) {
      auto* paragraph = dynamic_cast<quillon::RenderParagraph*>(&node);
      // The whole paragraph has to equal the text, so "s" does not match "ms". The first match in
      // tree order wins.
      if (!found && paragraph && paragraph->text().toPlainText() == text) {
        found = paragraph->localToGlobal({paragraph->size().width / 2, paragraph->size().height / 2});
      }
      node.visitChildren(walk);
    };
    walk(*host.binding().renderView(host.viewId()));
    if (!found) ADD_FAILURE() << "no text " << text << " on screen";
    return found.value_or(quillon::Offset{});
  }

  std::vector<std::string> texts() {
    std::vector<std::string> out;
    collectPopupTexts(*host.binding().renderView(host.viewId()), out);
    return out;
  }
};

TEST_F(ValuePopupFixture, TheSliderPreviewsWithoutEditingAndOkIsOneUndoStep) {
  const std::string original = "Text \"a\" maxLines: 12";
  open(literalOfKind(original, "int"));
  const std::vector<std::string> shown = texts();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "12"), shown.end());
  const quillon::Offset slider = centreOf("Slider");
  // A tap to the right of the centre raises the value. The exact number depends on the slider's
  // width, so the checks below compare only the unchanged beginning and the fact that the text
  // differs.
  tapAndRefresh({slider.dx + 60, slider.dy});
  ASSERT_FALSE(changed.empty());
  const std::string previewed = changed.back();
  EXPECT_NE(previewed, original);
  EXPECT_EQ(previewed.rfind("Text \"a\" maxLines: ", 0), 0u);
  EXPECT_EQ(doc->text(), original);

  // OK has to write the value previewed last, although the popup was rebuilt in between from the
  // original literal.
  tapAndRefresh(centreOfText("OK"));
  EXPECT_EQ(doc->text(), previewed);
  EXPECT_FALSE(editor->openAffordance());
  // A single undo must bring back the original, so the preview may not have left a step of its
  // own.
  doc->undo();
  EXPECT_EQ(doc->text(), original);
}

TEST_F(ValuePopupFixture, TheRangeIsFixedWhenThePopupOpens) {
  open(literalOfKind("Text \"a\" maxLines: 12", "int"));
  // Measured once and used for both taps, since the popup is shown at the same place each time.
  const quillon::Offset slider = centreOf("Slider");
  // The far right end is the maximum, 24; a range that followed the value would reach 48.
  for (int i = 0; i < 2; ++i) tapAndRefresh({slider.dx + 99, slider.dy});
  EXPECT_EQ(changed.back(), "Text \"a\" maxLines: 24");
}

TEST_F(ValuePopupFixture, CancelAndATapOutsideGiveThePreviewTheRealTextBack) {
  const std::string original = "Text \"a\" maxLines: 12";
  for (const bool outside : {false, true}) {
    open(literalOfKind(original, "int"));
    const quillon::Offset slider = centreOf("Slider");
    tapAndRefresh({slider.dx - 60, slider.dy});
    // Makes sure the preview really moved away from the original; otherwise the check after
    // closing would hold without any text being given back.
    ASSERT_NE(changed.back(), original);
    // The point (450, 350) is inside the 500 by 400 window but away from the popup at its top
    // left.
    tapAndRefresh(outside ? quillon::Offset{450, 350} : centreOfText("Cancel"));
    EXPECT_EQ(changed.back(), original) << outside;
    EXPECT_EQ(doc->text(), original);
    EXPECT_FALSE(editor->openAffordance());
  }
}

TEST_F(ValuePopupFixture, ADurationOfOneAndAHalfSecondsOpensAtZeroSeconds) {
  // The analysis offers only whole amounts; an odd literal can still reach the popup through a
  // hand-made range, and must open at 0 "s".
  const std::string original = "Text \"a\" duration: 300ms";
  analysis::ValueAffordance literal = literalOfKind(original, "duration");
  // Only the value is replaced. The range still covers "300ms" in the document, so OK writes "0s"
  // over that whole literal.
  literal.value = "1.5s";
  open(literal);
  tapAndRefresh(centreOfText("OK"));
  EXPECT_EQ(doc->text(), "Text \"a\" duration: 0s");

  open(literalOfKind(doc->text(), "duration"));
  // Picking another unit is a preview: the amount stays 0 and the document keeps "0s".
  tapAndRefresh(centreOfText("ms"));
  EXPECT_EQ(changed.back(), "Text \"a\" duration: 0ms");
  EXPECT_EQ(doc->text(), "Text \"a\" duration: 0s");
  // One undo is enough to return to "300ms", because the OK above was the only edit applied.
  doc->undo();
  EXPECT_EQ(doc->text(), original);
}

TEST_F(ValuePopupFixture, EnumRowsPreviewOnHoverAndATapApplies) {
  const std::string original = "Text \"a\" align: center";
  const analysis::ValueAffordance literal = literalOfKind(original, "enum");
  ASSERT_TRUE(literal.options);
  open(literal);
  // Hovering sends no press, so the row is previewed but not chosen; the pump lets the event take
  // effect.
  host.sendPointer(quillon::PointerChange::hover, centreOfText("start"), 0);
  host.pump();
  EXPECT_EQ(changed.back(), "Text \"a\" align: start");
  host.sendPointer(quillon::PointerChange::hover, centreOfText("end"), 0);
  host.pump();
  EXPECT_EQ(changed.back(), "Text \"a\" align: end");
  EXPECT_EQ(doc->text(), original);
  std::vector<std::string> shown = texts();
  // The tick marks the current value alone. The row under the pointer must not get a second one.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "\u2713"), 1);
  tapAndRefresh({450, 350});
  EXPECT_EQ(changed.back(), original);
  EXPECT_FALSE(editor->openAffordance());

  analysis::ValueAffordance unlisted = literal;
  // A value outside the options leaves every row without a tick, yet the rows can still be chosen
  // and replace the literal in its old range.
  unlisted.value = "middle";
  open(unlisted);
  shown = texts();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "\u2713"), 0);
  tapAndRefresh(centreOfText("end"));
  EXPECT_EQ(doc->text(), "Text \"a\" align: end");
}

TEST_F(ValuePopupFixture, AColourThatDoesNotParseShowsTheBrokenMarkAndOpensTheHookAtBlack) {
  // Not every kind has an indicator: for "int" the result is null.
  EXPECT_EQ(editors.buildIndicator("int", "3", 11), nullptr);
  // Until the colorPicker hook is set, a colour has no editor either.
  EXPECT_EQ(editors.buildEditor("color", {}, {}, {}, {}, "#FF0000"), nullptr);
  host.setRootView(quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(),
                                                     editors.buildIndicator("color", "#GG0000", 11)));
  host.pump();
  const std::vector<std::string> marks = texts();
  EXPECT_EQ(marks, std::vector<std::string>{"\u00D7"});
  host.setRootView(quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(),
                                                     editors.buildIndicator("color", "#80FF0000", 11)));
  host.pump();
  // A colour that parses is drawn without any text, so an empty list tells it apart from the
  // broken mark.
  EXPECT_TRUE(texts().empty());

  std::vector<std::uint32_t> starts;
  AffordanceEditors::ColorCallback changedColour;
  editors.colorPicker = [&](std::uint32_t start, AffordanceEditors::ColorCallback onChanged,
                            AffordanceEditors::ColorCallback, std::function<void()>) {
    starts.push_back(start);
    // Kept beyond the call so that the test can report colours later, as a picker would while it
    // is open.
    changedColour = std::move(onChanged);
    return quillon::SizedBox::shrink();
  };
  std::vector<std::string> previews;
  const auto remember = [&](const std::string& text) { previews.push_back(text); };
  EXPECT_NE(editors.buildEditor("color", {}, {}, remember, {}, "not a colour"), nullptr);
  EXPECT_NE(editors.buildEditor("color", {}, {}, remember, {}, "0x112233"), nullptr);
  // The unreadable text starts at opaque black. "0x112233" names no alpha, so full alpha is put in
  // front: 0xFF112233.
  EXPECT_EQ(starts, (std::vector<std::uint32_t>{0xFF000000, 0xFF112233}));
  changedColour(0x80FF0000);
  changedColour(0xFF00FF00);
  // Alpha is written only when it is not full: 0x80FF0000 gives eight digits, while 0xFF00FF00
  // loses its FF and becomes "#00FF00".
  EXPECT_EQ(previews, (std::vector<std::string>{"#80FF0000", "#00FF00"}));
}

}  // namespace value_popup_test
}  // namespace tovik::editor

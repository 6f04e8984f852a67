/*
 * Checks how the rows of the property inspector are built from a piece of markup, and how they
 * reach the variables of a view. The first fixture calls inspectorSheetRows directly and compares
 * row paths and fields. The second mounts a small element tree in a headless host, inside a
 * selection scope and a session scope, and reads the variables that InspectorDataBuilder fills.
 * Both use the same vocabulary, document and theme, so the counts 10, 5 and 12 of the second match
 * the lists spelled out in the first. There, a change needs settle() before its result is read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/metadata/builder_registry.h"
#include "base/loop/event_loop.h"
#include "editor/core/edit/edit_selection_controller.h"
#include "editor/core/edit/edit_selection_scope.h"
#include "editor/core/edit/edit_session_controller.h"
#include "editor/core/edit/edit_session_scope.h"
#include "editor/core/preview/guest_variable_row.h"
#include "editor/properties/properties_data_builder.h"
#include "editor/properties/property_sheet.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "language/parser/tovik_element_parser.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/locale.h"
#include "quillon/views/layout_views.h"
#include "render/register/tovik_register.h"
#include "render/runtime/wrappers/tovik_builder.h"
#include "render/tests/scoped_builders.h"

namespace tovik::editor {
namespace inspector_data_test {

using language::TovikSubscribeVariable;
using language::TovikValue;

// The params with others nested under them (style, inner, deeper) are groups, the rest are fields.
// The document below also writes extra, z and #custom, which are missing here, and leaves out
// visible and unwritten, so the tests can tell described rows from written ones.
const char* const kVocabulary =
    "Builder Box\n"
    "  Param label orvoType: \"String\" alias: 0\n"
    "    Doc text: \"What it says.\"\n"
    "  Param size orvoType: \"double?\"\n"
    "  Param visible orvoType: \"bool\" default: \"true\"\n"
    "  Param tint orvoType: \"Color\" access: \"getColor\"\n"
    "  Param style\n"
    "    Doc text: \"How it looks.\"\n"
    "    Param color orvoType: \"Color\" access: \"getColor\"\n"
    "    Param inner\n"
    "      Param deep orvoType: \"String\"\n"
    "      Param deeper\n"
    "        Param unwritten orvoType: \"String\"\n";

// The element begins on line 2 at column 2.
const char* const kDocument =
    "Column\n"
    "  Box \"hello\" size:1.50 tint:$theme.colors.primary extra:\"x\"\n"
    "    #style color:\"#112233\"\n"
    "      #inner deep:\"d\"\n"
    "        #deeper z:1\n"
    "    #custom a:1\n";

const InspectorThemeColors kTheme{{"background", "#000000"}, {"primary", "#3366FF"}};

std::vector<std::string> pathsOf(const std::vector<language::TovikMapPtr>& rows) {
  std::vector<std::string> paths;
  for (const auto& row : rows) paths.push_back(row->get("path").asText());
  return paths;
}

// Returns a reference into rows, so the list must outlive the result; the tests keep it in a
// local. The static empty pointer gives the reference something to refer to when no path matches.
const language::TovikMapPtr& rowAt(const std::vector<language::TovikMapPtr>& rows, const std::string& path) {
  for (const auto& row : rows)
    if (row->get("path").asText() == path) return row;
  static const language::TovikMapPtr none;
  ADD_FAILURE() << "no row " << path;
  return none;
}

class InspectorSheetTest : public ::testing::Test {
 protected:
  // Offset 9 is the B of Box: "Column" and its line break take 0 to 6, and the two spaces of
  // indent take 7 and 8.
  std::vector<language::TovikMapPtr> sheet(const std::string& query = "", const std::string& element = "Box",
                                           std::int64_t offset = 9) {
    return inspectorSheetRows(InspectorSheetInput{.source = kDocument,
                                                  .sourceOffset = offset,
                                                  .elementName = element,
                                                  .registry = &registry,
                                                  .query = query,
                                                  .toggled = &toggled,
                                                  .themeColors = &kTheme});
  }
  analysis::BuilderRegistry registry = analysis::BuilderRegistry::fromTovik(kVocabulary);
  // Holds groups flipped from their initial state, not groups that are open. Top-level groups
  // start open and nested ones closed, so an entry folds #style but opens #style #inner.
  std::set<std::string> toggled;
};

// Described fields come first in vocabulary order, whether set or not, then written fields it
// lacks, then the groups. A closed group keeps its own row, so #style #inner is listed without its
// fields until toggled.
TEST_F(InspectorSheetTest, DescribedThenWrittenThenGroupsWithNestedGroupsClosedUntilToggled) {
  EXPECT_EQ(pathsOf(sheet()),
            (std::vector<std::string>{"label", "size", "visible", "tint", "extra", "#style", "#style color",
                                      "#style #inner", "#custom", "#custom a"}));
  toggled = {"#style #inner"};
  EXPECT_EQ(pathsOf(sheet()), (std::vector<std::string>{"label", "size", "visible", "tint", "extra", "#style",
                                                        "#style color", "#style #inner", "#style #inner deep",
                                                        "#style #inner #deeper", "#custom", "#custom a"}));
  toggled = {"#style #inner", "#style #inner #deeper"};
  const auto rows = sheet();
  // The 12 rows of the step before plus z make 13. z follows #deeper, which is at index 9, and the
  // group's described but unwritten field gets no row.
  EXPECT_EQ(pathsOf(rows).at(10), "#style #inner #deeper z") << "from depth 3 only what the source writes";
  EXPECT_EQ(rows.size(), 13u);
  toggled = {"#style"};
  EXPECT_EQ(pathsOf(sheet()), (std::vector<std::string>{"label", "size", "visible", "tint", "extra", "#style",
                                                        "#custom", "#custom a"}))
      << "a toggled top-level group folds";
}

TEST_F(InspectorSheetTest, RowsCarryTheirValuesKindsSwatchesAndActions) {
  const auto rows = sheet();
  const auto& label = rowAt(rows, "label");
  EXPECT_EQ(label->get("value"), TovikValue("\"hello\"")) << "given positionally";
  EXPECT_EQ(label->get("display"), TovikValue("hello"));
  EXPECT_EQ(label->get("isSet"), TovikValue(true));
  EXPECT_EQ(label->get("doc"), TovikValue("What it says."));
  EXPECT_EQ(label->get("setAction"), TovikValue("inspector:set:label:"));
  EXPECT_EQ(label->get("unsetAction"), TovikValue("inspector:unset:label"));
  const auto& size = rowAt(rows, "size");
  EXPECT_EQ(size->get("type"), TovikValue("number"));
  // A double cannot hold the trailing zero of 1.50, so the number of decimals comes from the
  // written text.
  EXPECT_EQ(size->get("number"), TovikValue(1.5));
  EXPECT_EQ(size->get("decimals"), TovikValue(std::int64_t(2)));
  const auto& visible = rowAt(rows, "visible");
  EXPECT_EQ(visible->get("boolean"), TovikValue(true)) << "unset, from its default";
  EXPECT_EQ(visible->get("isSet"), TovikValue(false));
  EXPECT_EQ(visible->get("unsetAction"), TovikValue(""));
  EXPECT_EQ(rowAt(rows, "tint")->get("swatch"), TovikValue("#3366FF"));
  EXPECT_EQ(rowAt(rows, "tint")->get("isExpression"), TovikValue(true));
  EXPECT_EQ(rowAt(rows, "#style color")->get("swatch"), TovikValue("#112233"));
  EXPECT_EQ(rowAt(rows, "#style color")->get("depth"), TovikValue(std::int64_t(1)));
  EXPECT_EQ(rowAt(rows, "extra")->get("type"), TovikValue("text")) << "written but not described";
  const auto& style = rowAt(rows, "#style");
  EXPECT_EQ(style->get("isGroup"), TovikValue(true));
  EXPECT_EQ(style->get("doc"), TovikValue("How it looks."));
  EXPECT_EQ(style->get("toggleAction"), TovikValue("inspector:toggle:#style"));
  EXPECT_EQ(style->get("unsetAction"), TovikValue("inspector:unset:#style"));
  EXPECT_EQ(rowAt(rows, "#style #inner")->get("collapsed"), TovikValue(true));
  EXPECT_EQ(rowAt(rows, "#custom")->get("doc"), TovikValue("")) << "a block the metadata does not describe";
}

TEST_F(InspectorSheetTest, SwatchesOfReferencesAndLiterals) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"$theme.colors.primary", "#3366FF"},
      {"$theme.primary", "#3366FF"},
      {"{theme.colors.primary}", "#3366FF"},
      {"${theme.colors.primary}", ""},
      {"$theme.colors.missing", ""},
      {"\"#ABCDEF\"", "#ABCDEF"},
      {"$other", ""},
  };
  // An empty result means no swatch. A theme reference resolves with or without the colors
  // segment, and in plain braces, but not with a dollar sign before the braces or with a name the
  // theme lacks. A quoted literal loses its quotes.
  for (const auto& [value, swatch] : cases) EXPECT_EQ(inspectorSwatch(value, &kTheme), swatch) << value;
}

TEST_F(InspectorSheetTest, AQueryOpensEveryGroupAndBringsEnclosingGroupsOrAGroupsFields) {
  // The query is trimmed and matched without regard to case. deep and #deeper match, #style and
  // #inner come along as their parents, and z is shown under #deeper, while color drops out. No
  // group was toggled for this.
  EXPECT_EQ(pathsOf(sheet("  DEEP ")),
            (std::vector<std::string>{"#style", "#style #inner", "#style #inner deep",
                                      "#style #inner #deeper", "#style #inner #deeper z"}));
  EXPECT_EQ(
      pathsOf(sheet("#")),
      (std::vector<std::string>{"#style", "#style color", "#style #inner", "#style #inner deep",
                                "#style #inner #deeper", "#style #inner #deeper z", "#custom", "#custom a"}));
  // tint has the swatch #3366FF, but its source says $theme.colors.primary, so the resolved colour
  // finds nothing and the word primary finds the row.
  EXPECT_EQ(pathsOf(sheet("3366")), std::vector<std::string>{}) << "values are matched as written";
  EXPECT_EQ(pathsOf(sheet("primary")), std::vector<std::string>{"tint"});
}

TEST_F(InspectorSheetTest, AnUnknownKindShowsWhatIsWrittenAndNoElementAtTheOffsetThrows) {
  // Without a description the written fields come sorted by name, though the source has size,
  // tint, extra; the groups keep source order. The positional "hello" has no name and gets no row.
  // The given name need not match the Box found at the offset, but an offset inside Column, where
  // no element begins, throws.
  EXPECT_EQ(pathsOf(sheet("", "Unlisted")),
            (std::vector<std::string>{"extra", "size", "tint", "#style", "#style color", "#style #inner",
                                      "#custom", "#custom a"}));
  EXPECT_ANY_THROW(sheet("", "Box", 3));
}

// The element inside the canvas's scopes, over a session that reads the document above.
class InspectorDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    providers.registry = [this] { return registryPtr; };
    providers.themeColors = [] { return kTheme; };
    providers.variables = [] {
      return std::vector<InspectorVarRow>{{"v1", "count", std::string("int"), base::Json(3)},
                                          {"v2", "title", std::nullopt, base::Json()}};
    };
    builders.add(
        {std::make_shared<InspectorDataBuilder>(providers)});
    // The first callback answers an edit with an empty optional and applies nothing. The second
    // plays the disk: home.tovik gives the document, any other name an empty optional.
    session->attach([](std::shared_ptr<const EditCommand>,
                       bool) { return base::makeReadyFuture(std::optional<std::string>()); },
                    [this](const std::string& file) {
                      ++reads;
                      return base::makeReadyFuture(file == "home.tovik"
                                                       ? std::optional<std::string>(kDocument)
                                                       : std::optional<std::string>());
                    });
    // Starting values differ from the expected results where they can: count is -1, element and
    // file are "x", canEdit is false. An expected 0, "" or true then shows that the builder really
    // wrote it.
    root = language::TovikElementParser::fromString(
        "Column @filter: \"\" @element: \"x\" @properties: 0 @count: -1 @file: \"x\" @line: 0 @canEdit: "
        "false "
        "@error: \"\" @themeColors: 0 @variables: 0 @variableCount: 0\n"
        "  InspectorData filter: $filter element: $element properties: $properties count: $count file: $file "
        "line: $line canEdit: $canEdit error: $error themeColors: $themeColors variables: $variables "
        "variableCount: $variableCount\n");
    // The builder gets just the providers when it is made; the selection and the session reach it
    // through these enclosing scopes.
    host.setRootView(quillon::makeView<editor_ui::EditorLocalizationsScope>(
        editor_ui::lookupEditorLocalizations(quillon::Locale("en")),
        quillon::makeView<EditSelectionScope>(
            selection,
            quillon::makeView<EditSessionScope>(session, quillon::makeView<render::TovikBuilder>(root)))));
    settle();
  }
  // Unmounts the views while the loop, the host and both controllers still exist, and settles so
  // that the cleanup runs before the members are destroyed.
  void TearDown() override {
    host.setRootView(quillon::SizedBox::shrink());
    settle();
  }
  // Work in the loop can call for a new frame, and a frame can post more work, so the two
  // alternate for a fixed three rounds.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      loop.runUntilIdle();
      host.pump();
    }
  }
  // The Column's one child is InspectorData, and its params refer to the Column's variables. Going
  // through the param lets a test read results and also write filter.
  TovikSubscribeVariable& variable(const std::string& name) {
    return *root->children.at(0)->params.find(name)->objectPtr<TovikSubscribeVariable>();
  }
  TovikValue valueOf(const std::string& name) { return variable(name).value(); }
  // Publishes a tree of one node and selects it. The id stays n1 on each call, so a second call
  // differs just in name or source, and that alone must refresh the sheet.
  void select(const std::string& name, std::optional<InspectorNodeSource> source) {
    InspectorTreeNode node{.id = "n1", .name = name, .depth = 0};
    node.source = std::move(source);
    selection->publish(std::string(), {node}, std::string("n1"));
    settle();
  }

  // Declared first and so destroyed last, after the host, the controllers and their callbacks.
  base::EventLoop loop;
  quillon::HeadlessHost host{{400, 400}};
  std::shared_ptr<const analysis::BuilderRegistry> registryPtr =
      std::make_shared<analysis::BuilderRegistry>(analysis::BuilderRegistry::fromTovik(kVocabulary));
  InspectorDataProviders providers;
  std::shared_ptr<EditSelectionController> selection = std::make_shared<EditSelectionController>();
  std::shared_ptr<EditSessionController> session = std::make_shared<EditSessionController>();
  language::TovikRootElementPtr root;
  int reads = 0;
  // What it adds to the default register goes when it ends.
  render::testing::ScopedBuilders builders;
};

TEST_F(InspectorDataTest, NothingSelectedStillPublishesTheThemeAndTheVariables) {
  EXPECT_EQ(valueOf("element"), TovikValue(""));
  EXPECT_EQ(valueOf("count"), TovikValue(std::int64_t(0)));
  EXPECT_EQ(valueOf("file"), TovikValue(""));
  EXPECT_TRUE(valueOf("line").isNone());
  EXPECT_EQ(valueOf("canEdit"), TovikValue(true));
  const auto colours = valueOf("themeColors").asList();
  ASSERT_EQ(colours->items.size(), 2u);
  EXPECT_EQ(colours->items[1].asMap()->get("expression"), TovikValue("$theme.colors.primary"));
  EXPECT_EQ(valueOf("variableCount"), TovikValue(std::int64_t(2)));
  const auto variables = valueOf("variables").asList();
  // Values are published as text: the number 3 becomes "3", and a null value or a missing type
  // becomes an empty string.
  EXPECT_EQ(variables->items[0].asMap()->get("value"), TovikValue("3"));
  EXPECT_EQ(variables->items[0].asMap()->get("insertAction"), TovikValue("inspector:insert:count:"));
  EXPECT_EQ(variables->items[1].asMap()->get("value"), TovikValue(""));
  EXPECT_EQ(variables->items[1].asMap()->get("type"), TovikValue(""));
}

TEST_F(InspectorDataTest, TheSelectedElementsSheetFollowsTheFilterAndTheToggles) {
  // The line counts from one and the column from zero, which leads to offset 9, where Box begins.
  select("Box", InspectorNodeSource{"home.tovik", 2, 2, std::nullopt, std::nullopt});
  EXPECT_EQ(valueOf("element"), TovikValue("Box"));
  EXPECT_EQ(valueOf("count"), TovikValue(std::int64_t(10)));
  EXPECT_EQ(valueOf("file"), TovikValue("home.tovik"));
  EXPECT_EQ(valueOf("line"), TovikValue(std::int64_t(2)));

  variable("filter").setValue(TovikValue("deep"));
  settle();
  EXPECT_EQ(valueOf("count"), TovikValue(std::int64_t(5))) << "the filter variable is followed";

  variable("filter").setValue(TovikValue(""));
  // One settle() covers both changes: clearing the filter brings back 10 rows, and opening the
  // group adds deep and #deeper.
  session->toggleGroup("#style #inner");
  settle();
  EXPECT_EQ(valueOf("count"), TovikValue(std::int64_t(12))) << "a toggle of the session recomputes";
}

TEST_F(InspectorDataTest, NoSourceAnUnreadableFileAndAnElementNotFoundEachEmptyTheSheet) {
  select("Box", std::nullopt);
  EXPECT_EQ(valueOf("element"), TovikValue("Box"));
  EXPECT_EQ(valueOf("count"), TovikValue(std::int64_t(0)));
  EXPECT_EQ(reads, 0);

  select("Box", InspectorNodeSource{"gone.tovik", 4, 0, std::nullopt, std::nullopt});
  EXPECT_EQ(valueOf("count"), TovikValue(std::int64_t(0)));
  EXPECT_EQ(valueOf("file"), TovikValue("gone.tovik"));
  EXPECT_EQ(valueOf("line"), TovikValue(std::int64_t(4)));
  // An unreadable file empties the sheet without a message, unlike an element missing from a file
  // that was read.
  EXPECT_EQ(valueOf("error"), TovikValue(""));

  select("Box", InspectorNodeSource{"home.tovik", 1, 3, std::nullopt, std::nullopt});
  EXPECT_EQ(valueOf("count"), TovikValue(std::int64_t(0)));
  EXPECT_EQ(valueOf("error"), TovikValue("Не удалось найти элемент в файле home.tovik:1"));
  session->reportError("bad value");
  settle();
  EXPECT_EQ(valueOf("error"), TovikValue("bad value")) << "the session's own error comes first";
  // Cleared before the next selection, since the session's error would otherwise hide the
  // builder's own.
  session->clearError();
  select("Box", InspectorNodeSource{"home.tovik", 2, 2, std::nullopt, std::nullopt});
  EXPECT_EQ(valueOf("error"), TovikValue("")) << "cleared once rows are built";
  EXPECT_EQ(valueOf("count"), TovikValue(std::int64_t(10)));
}

}  // namespace inspector_data_test
}  // namespace tovik::editor

/*
 * Tests the data the editor hands to interface documents and the actions that come back from them.
 * Data elements publish through output parameters bound to variables, so the first tests fix what
 * may be bound, what is written and when listeners hear of it, and check that the parameter
 * tables, the builds and the editor's analysis agree. Others cover the action strings, the rows of
 * the canvas tree and the register of editor elements. The last part loads the studio's own
 * documents into a chrome surface in a headless window, taps their texts, and looks at the
 * actions, files and calls that follow.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/diagnostics/diagnostic.h"
#include "analysis/metadata/builder_registry.h"
#include "analysis/metadata/declared_vocabulary.h"
#include "analysis/metadata/vocabulary_generator.h"
#include "analysis/parser/analysis_result.h"
#include "analysis/validators/output_binding_check.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "editor/builders/editor_output_write.h"
#include "editor/core/chrome/chrome_surface.h"
#include "editor/core/chrome/host_slot.h"
#include "editor/core/edit/edit_selection_controller.h"
#include "editor/core/edit/edit_selection_scope.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/host/tovik_editor_plugin.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_history.h"
#include "editor/core/project/project_service.h"
#include "editor/services/app_update/app_update_service.h"
#include "editor/services/app_update/app_update_wiring.h"
#include "editor/services/app_update/editor_update_data_builders.h"
#include "editor/services/app_update/studio_app_updates.h"
#include "editor/shell/editor_shell/editor_element_builders.h"
#include "editor/shell/editor_shell/editor_header_action.h"
#include "editor/shell/editor_shell/editor_header_data_builder.h"
#include "editor/shell/editor_shell/studio_scope.h"
#include "editor/tests/guest_panels_fixture.h"
#include "editor/widgets/code_editor/analysis_scheduler.h"
#include "editor/widgets/layers/layers_action.h"
#include "editor/widgets/layers/layers_data_builder.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "language/parser/tovik_element_parser.h"
#include "language/variables/tovik_member_subscribe_variable.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/locale.h"
#include "quillon/material/text_button.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"
#include "render/register/tovik_placeholder_builder.h"
#include "render/register/tovik_register.h"
#include "render/runtime/wrappers/tovik_builder.h"
#include "render/tests/document_ambient.h"
#include "render/tests/scoped_builders.h"

namespace tovik::editor {
namespace editor_chrome_data_test {

using language::TovikSubscribeVariable;
using language::TovikValue;

// The cases run in order on one shared variable: each starts from the value the one before it
// left, and `toldAfter` is a running total. A case that is added or moved therefore changes what
// the later ones have to expect.
TEST(EditorOutputWriteTest, OnlyPlainVariablesAreWrittenAndEqualValuesNotifyNobody) {
  auto plain = std::make_shared<TovikSubscribeVariable>(TovikValue("a"));
  auto member =
      std::make_shared<language::TovikMemberSubscribeVariable>(plain, std::vector<std::string>{"x"});
  int told = 0;
  auto listener = language::makeTovikListener([&] { ++told; });
  plain->addListener(listener);
  auto rows = std::make_shared<language::TovikList>();

  struct Case {
    const char* name;
    TovikValue variable;
    TovikValue value;
    // A quiet write stores the value without telling listeners: "c" is stored and the call returns
    // true, while the count stays at 1.
    bool quiet;
    // The return value expected of writeEditorOutput: true when the variable took a new value,
    // false when it already held an equal one or there was no plain variable to write to.
    bool stored;
    int toldAfter;
  };
  // Lists count as equal by identity, not by content. Writing `rows` again changes nothing, but a
  // new list is a change although both are empty, which takes the count from 2 to 3.
  const std::vector<Case> cases = {
      {"absent", TovikValue(), TovikValue("b"), false, false, 0},
      {"member path", TovikValue(member), TovikValue("b"), false, false, 0},
      {"a plain value is no variable", TovikValue("text"), TovikValue("b"), false, false, 0},
      {"new text", TovikValue(plain), TovikValue("b"), false, true, 1},
      {"same text", TovikValue(plain), TovikValue("b"), false, false, 1},
      {"quiet", TovikValue(plain), TovikValue("c"), true, true, 1},
      {"a list", TovikValue(plain), TovikValue(rows), false, true, 2},
      {"the same list", TovikValue(plain), TovikValue(rows), false, false, 2},
      {"an equal-looking new list", TovikValue(plain), TovikValue(std::make_shared<language::TovikList>()),
       false, true, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(writeEditorOutput(c.variable, c.value, c.quiet), c.stored) << c.name;
    EXPECT_EQ(told, c.toldAfter) << c.name;
  }
  // The value left at the end is the list of the last case, which has no items.
  EXPECT_EQ(plain->value().asList()->items.size(), 0u);
}

// The builder reads each output as bound: a variable (a member path too) or nothing builds; any
// other value fails the build with a type error naming the element and the output.
TEST(EditorOutputWriteTest, AnOutputBoundToAnythingButAVariableFailsTheBuildNamingIt) {
  auto plain = std::make_shared<TovikSubscribeVariable>(TovikValue(std::int64_t{0}));
  auto member = std::make_shared<language::TovikMemberSubscribeVariable>(plain, std::vector<std::string>{"x"});
  struct Case {
    const char* what;
    // Unset means that the parameter is not put on the element at all, which is a case of its own
    // beside the bound values.
    std::optional<TovikValue> bound;
    bool builds;
  };
  const std::vector<Case> cases = {
      {"left out", std::nullopt, true},
      {"a variable", TovikValue(plain), true},
      {"a member path", TovikValue(member), true},
      {"a text", TovikValue("text"), false},
      {"a number", TovikValue(std::int64_t{3}), false},
      {"a list", TovikValue(std::make_shared<language::TovikList>()), false},
  };
  LayersDataBuilder builder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Parsed anew for each case, because the parameter is set on the element itself and would
    // otherwise carry over to the next case. The root's first child is the Column, whose first
    // child element is the LayersData.
    auto root = language::TovikElementParser::fromString("Column\n  LayersData\n");
    const language::TovikElementPtr element = root->children.at(0)->childElements().at(0);
    // Set after parsing, as the cases hold ready-made variable objects, which cannot be spelled
    // out in the document's text.
    if (c.bound) element->params.set(std::string("nodes"), *c.bound);
    render::TovikParamsPtr params = render::TovikParams::fromElement(*element);
    if (c.builds) {
      EXPECT_NO_THROW(builder.build(params, {}));
      continue;
    }
    try {
      builder.build(params, {});
      ADD_FAILURE() << "built";
    } catch (const std::invalid_argument& error) {
      // rfind from position 0 can match only at the start, so the message has to begin with these
      // words and may go on after them. An exception of another type is not caught here and fails
      // the test.
      EXPECT_EQ(std::string(error.what()).rfind("LayersData: the output \"nodes\" must be bound to a variable", 0), 0u)
          << error.what();
    }
  }
}

// Each output row of a data element's table is one its build refuses a literal for, and no other.
TEST(EditorOutputWriteTest, TheTablesMarkExactlyTheOutputsTheBuildsRefuseALiteralFor) {
  base::TempDir home{"output-tables-home"};
  ProjectHistory history{home.file(".tovik/projects.json")};
  EditorProjectState state{history, std::make_shared<LocalEditorFileSystem>()};
  EditorElementServices services;
  services.fileSystem = std::make_shared<LocalEditorFileSystem>();
  // A plain pointer, so `state` has to live as long as the builders made from these services.
  services.projectState = &state;
  services.lastAnalysis = std::make_shared<AnalysisNotifier>(nullptr);
  int outputs = 0;
  for (const render::TovikElementBuilderPtr& builder : editorElementBuilders(services)) {
    const auto* data = dynamic_cast<const render::TovikMultiWidgetBuilder*>(builder.get());
    const render::TovikParamTable* table = builder->paramTable();
    // Only multi-widget builders that have a parameter table are tried; the others have no rows to
    // compare in this test.
    if (!data || !table) continue;
    const std::string name = builder->elementName();
    for (const render::TovikParamSpec& spec : table->params) {
      if (spec.name.empty() || spec.name == "key") continue;
      SCOPED_TRACE(name + "." + spec.name);
      auto root = language::TovikElementParser::fromString("Column\n  " + name + "\n");
      const language::TovikElementPtr element = root->children.at(0)->childElements().at(0);
      // Binds a text to one parameter at a time, on an element parsed for that parameter alone, so
      // a refusal can be put down to this row.
      element->params.set(spec.name, TovikValue("x"));
      std::string refusal;
      try {
        (void)data->build(render::TovikParams::fromElement(*element), {});
      } catch (const std::invalid_argument& error) {
        refusal = error.what();
      }
      // Compares two yes-or-no answers: did the build refuse with exactly the shared message, and
      // does the table mark the row as an output. It fails for a marked row that accepts a literal
      // and for an unmarked one that refuses it. An input that fails with some other message
      // counts as not refused.
      EXPECT_EQ(refusal == analysis::outputBindingMessage(name, spec.name, TovikValue("x")), spec.output) << refusal;
      outputs += spec.output ? 1 : 0;
    }
  }
  // Keeps the loops from passing with nothing checked: if the casts or the tables stopped
  // matching, no comparison would run and `outputs` would stay at 0.
  EXPECT_GT(outputs, 13) << "every data element has outputs";
}

// The code editor's analysis of a document names a literal output as the build would.
TEST(EditorOutputWriteTest, TheEditorsAnalysisReportsALiteralOutputWithTheBuildsMessage) {
  const render::TovikParamTable& table = *LayersDataBuilder().paramTable();
  // The vocabulary is copied from the builder's own table, so the analysis judges the document by
  // the same rows as the build.
  analysis::DeclaredBuilder layers;
  layers.name = "LayersData";
  layers.type = analysis::BuilderType::multiWidget;
  for (const render::TovikParamSpec& spec : table.params) {
    analysis::DeclaredParam param;
    param.name = spec.name;
    param.type = spec.type;
    param.output = spec.output;
    layers.params.push_back(param);
  }
  const analysis::GeneratedVocabulary generated =
      analysis::generateVocabulary(analysis::DeclaredVocabulary{{layers}, {{"dynamic", "", {}, {}}}}, {"LayersData"});
  // The registry is read back from the generated text, so the output mark has to survive both the
  // writing and the reading of that text to reach the analysis.
  std::string builders;
  for (const analysis::GeneratedDocument& document : generated.documents)
    if (document.name == "builders") builders = document.text;
  auto registry = std::make_shared<const analysis::BuilderRegistry>(analysis::BuilderRegistry::fromTovik(builders));

  std::string text;
  // The scheduler gets the document through a lambda that holds `text` by reference, so assigning
  // to `text` is enough to give the next analyzeNow() another document.
  auto scheduler = std::make_shared<AnalysisScheduler>(
      AnalysisProviders{[registry] { return registry; }, nullptr, nullptr, nullptr},
      [&text] { return std::make_shared<const std::string>(text); },
      [] { return std::optional<std::string>(); }, nullptr, [] {});
  for (const char* bound : {"\"x\"", "3"}) {
    SCOPED_TRACE(bound);
    text = std::string("LayersData nodes: ") + bound + "\n";
    // The build's message is caught first and then looked for word for word among the findings, so
    // a change of wording on one side alone fails the test.
    std::string refusal;
    try {
      auto root = language::TovikElementParser::fromString(text);
      (void)LayersDataBuilder().build(render::TovikParams::fromElement(*root->children.at(0)), {});
    } catch (const std::invalid_argument& error) {
      refusal = error.what();
    }
    // Without a refusal there would be no message to look for, and the search below would prove
    // nothing.
    ASSERT_FALSE(refusal.empty());
    const auto result = scheduler->analyzeNow();
    ASSERT_TRUE(result);
    const auto found = std::find_if(result->diagnostics.begin(), result->diagnostics.end(),
                                    [&](const analysis::Diagnostic& d) { return d.message == refusal; });
    EXPECT_NE(found, result->diagnostics.end()) << refusal;
  }
  // The opposite case: an output bound to a variable the document declares must not be reported as
  // a type mismatch.
  text = "State @nodes: 0\n  LayersData nodes: $nodes\n";
  for (const analysis::Diagnostic& finding : scheduler->analyzeNow()->diagnostics)
    EXPECT_NE(finding.code, "type_mismatch") << finding.message;
}

// The whole string has to match: an extra part, a missing part or a capital letter is refused. The
// return value says whether the action was taken, and a refused one must not reach the callback.
TEST(EditorHeaderActionTest, AcceptsExactlyTheHeaderVerbs) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"mode:designer", true},   {"mode:developer", true},
      {"studio:skills", true},   {"studio:history", true},
      {"studio:export", true},   {"studio:tour", true},
      {"mode:design", false},    {"mode:designer:x", false},
      {"studio:History", false}, {"studio:history:1", false},
      {"studio:", false},        {"layers:select:e1", false},
      {"navigate:/home", false}, {"", false},
  };
  for (const auto& [action, accepted] : cases) {
    std::vector<std::string> passed;
    EXPECT_EQ(handleEditorHeaderAction(action, [&](const std::string& a) { passed.push_back(a); }), accepted)
        << action;
    // An accepted action is passed on once and unchanged.
    EXPECT_EQ(passed, accepted ? std::vector<std::string>{action} : std::vector<std::string>{}) << action;
  }
}

// Here the verb is fixed and the rest is its argument, which may contain colons or be empty:
// `layers:open:a:b` and `layers:select:` are accepted, while `layers:select` lacks the second
// colon and is refused.
TEST(LayersActionTest, AcceptsSelectAndOpenWithTheirWholeArgument) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"layers:select:e1", true}, {"layers:open:a:b", true},
      {"layers:select:", true},   {"layers:select", false},
      {"layers::e1", false},      {"layers:remove:e1", false},
      {"layer:select:e1", false}, {"", false},
  };
  for (const auto& [action, accepted] : cases) {
    std::vector<std::string> passed;
    EXPECT_EQ(handleLayersAction(action, [&](const std::string& a) { passed.push_back(a); }), accepted)
        << action;
    // Checks how often the callback was called, not what it was given.
    EXPECT_EQ(passed.size(), accepted ? 1u : 0u) << action;
  }
}

TEST(LayersDataTest, PublishesTheCanvasTreeAsRows) {
  base::EventLoop loop;
  quillon::HeadlessHost host{{200, 200}};
  render::testing::ScopedBuilders builders({std::make_shared<LayersDataBuilder>()});
  // The variables are declared on the Column and bound to the outputs of its child.
  // `selectedIndex` starts at 0 but is expected to be -1 after the first pump, which shows that
  // the builder wrote it.
  auto root = language::TovikElementParser::fromString(
      "Column @nodes: 0 @count: 0 @selectedId: \"\" @selectedIndex: 0\n"
      "  LayersData nodes: $nodes count: $count selectedId: $selectedId selectedIndex: $selectedIndex\n");
  auto selection = std::make_shared<EditSelectionController>();
  host.setRootView(
      quillon::makeView<EditSelectionScope>(selection, quillon::makeView<render::TovikBuilder>(root)));
  host.pump();
  // Reads the variable object that the Column's parameter holds, the one the child's output is
  // bound to, so each call sees the latest value. Only names declared on the Column may be asked
  // for.
  auto valueOf = [&](const std::string& name) {
    return root->children.at(0)->params.find(name)->objectPtr<TovikSubscribeVariable>()->value();
  };
  EXPECT_EQ(valueOf("count"), TovikValue(std::int64_t(0)));
  EXPECT_EQ(valueOf("selectedIndex"), TovikValue(std::int64_t(-1)));

  // The tree is published as a flat list in which depth gives the nesting. A row has children when
  // the next one is deeper: the Column at 0 before a Text at 1 has, the first Text before its twin
  // at 1 has not.
  InspectorTreeNode column{.id = "c", .name = "Column", .depth = 0};
  InspectorTreeNode text{.id = "t", .name = "Text", .depth = 1};
  text.source = InspectorNodeSource{.file = "tovik/main.tovik", .line = 4};
  // Repeats the id `t`, so that the selection below matches two rows.
  InspectorTreeNode twin{.id = "t", .name = "Text", .depth = 1};
  selection->publish(std::nullopt, {column, text, twin}, std::string("t"));
  host.pump();
  EXPECT_EQ(valueOf("count"), TovikValue(std::int64_t(3)));
  EXPECT_EQ(valueOf("selectedId"), TovikValue("t"));
  EXPECT_EQ(valueOf("selectedIndex"), TovikValue(std::int64_t(1))) << "the first of two equal ids";
  const auto rows = valueOf("nodes").asList();
  // The Column has no source, so its `openAction` is empty and its `line` is none. The first Text
  // has one and gets both, as well as the file.
  const auto first = rows->items[0].asMap();
  EXPECT_EQ(first->get("hasChildren"), TovikValue(true));
  EXPECT_EQ(first->get("selected"), TovikValue(false));
  EXPECT_EQ(first->get("action"), TovikValue("layers:select:c"));
  EXPECT_EQ(first->get("openAction"), TovikValue(""));
  EXPECT_TRUE(first->get("line").isNone());
  const auto second = rows->items[1].asMap();
  EXPECT_EQ(second->get("hasChildren"), TovikValue(false)) << "a sibling follows";
  EXPECT_EQ(second->get("file"), TovikValue("tovik/main.tovik"));
  EXPECT_EQ(second->get("line"), TovikValue(std::int64_t(4)));
  EXPECT_EQ(second->get("openAction"), TovikValue("layers:open:t"));
  // The mark goes by id, so the second row with the id `t` is selected too, although
  // `selectedIndex` names the first.
  EXPECT_EQ(rows->items[2].asMap()->get("selected"), TovikValue(true));
  EXPECT_EQ(rows->items[2].asMap()->get("hasChildren"), TovikValue(false)) << "the last row";

  // An id that is not in the tree is still published as the selected one, but with the index -1,
  // so a document must not use the index without checking it.
  selection->publish(std::nullopt, {column}, std::string("gone"));
  host.pump();
  EXPECT_EQ(valueOf("selectedId"), TovikValue("gone"));
  EXPECT_EQ(valueOf("selectedIndex"), TovikValue(std::int64_t(-1)));
  // Locals are destroyed in reverse order, so without this the tree would still be in the host
  // when `selection` and `builders` end.
  host.setRootView(quillon::SizedBox::shrink());
  host.pump();
}

// The builders and the names come from two functions and are matched by position, so an element
// has to be added to both at the same place, and the number here raised with it.
TEST(EditorElementRegisterTest, TheTwentyThreeNamesInTableOrder) {
  base::TempDir home{"element-register-home"};
  ProjectHistory history{home.file(".tovik/projects.json")};
  EditorProjectState state{history, std::make_shared<LocalEditorFileSystem>()};
  EditorElementServices services;
  services.fileSystem = std::make_shared<LocalEditorFileSystem>();
  services.projectState = &state;
  services.lastAnalysis = std::make_shared<AnalysisNotifier>(nullptr);
  services.studioShell = TovikEditorPlugin::instance().studioShellServices();
  const auto builders = editorElementBuilders(services);
  const auto names = editorElementNames();
  ASSERT_EQ(builders.size(), 23u);
  for (std::size_t i = 0; i < builders.size(); ++i) EXPECT_EQ(builders[i]->elementName(), names[i].name);
  // Lists 22 of the 23 names, those that must have a builder of their own with these services. The
  // one left out is checked for its name and place only.
  for (const char* built : {"EditorState",       "CodeEditor",
                            "FileTree",          "PreviewPanel",
                            "SearchResults",     "FileOutline",
                            "EditorBuild",       "EditorUpdates",
                            "ChatComposerData",  "SearchPanelData",
                            "LayersData",        "DesignSystemData",
                            "SavedData",         "ChatStatusData",
                            "EditorHeaderData",  "PreviewToolbarData",
                            "ProjectBuildsData", "VersionHistoryData",
                            "GitData",           "GitLanes",
                            "StatusBar",         "AiStudio"}) {
    auto found = std::find_if(builders.begin(), builders.end(),
                              [&](const auto& b) { return b->elementName() == built; });
    ASSERT_NE(found, builders.end());
    EXPECT_FALSE(render::isTovikPlaceholderBuilder(found->get())) << built;
  }
}

// The name is a path below the documents' folder without its ending, such as
// `chrome/studio_header`. A file that cannot be opened gives an empty text and no error, so a
// wrong name shows up only in what the surface then displays.
std::string readInterfaceDocument(const std::string& name) {
  std::ifstream in(std::string(TOVIK_SOURCE_DIR) + "/assets/sealed/editor_ui/tovik/" + name + ".tovik");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The studio's own documents shown as the shell shows them: inside the studio's mode scope and
// texts, with the header data element registered.
class StudioDocumentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The two update builders ask for `updates` through a lambda when they need it, so a test can
    // still create it after SetUp, as long as it does so before show(). Until then they get null.
    builders.add(
        {std::make_shared<EditorHeaderDataBuilder>(
             &service, EditorHeaderSources{[] { return std::string("saved"); }, nullptr, {}}),
         std::make_shared<EditorBuildDataBuilder>([this] { return updates.get(); }),
         std::make_shared<EditorUpdatesDataBuilder>([this] { return updates.get(); }),
         std::make_shared<HostSlotBuilder>()});
  }
  void TearDown() override {
    // Members are destroyed in reverse order, so `builders`, `slots` and `updates` end before
    // `host`. Emptying the window first keeps a shown tree from outliving what it was built from.
    host.setRootView(quillon::SizedBox::shrink());
    host.pump();
  }

  void show(const std::string& name, const std::string& mode) {
    // Both loaders answer with futures that are already fulfilled, so the document and its imports
    // are there within the few rounds of settle().
    auto surface = std::make_shared<ChromeSurface>(
        [name] { return base::makeReadyFuture(std::optional<std::string>(readInterfaceDocument(name))); },
        [](quillon::BuildContext&) { return quillon::makeView<quillon::Text>("native"); }, name + ".tovik");
    surface->importLoader = [](const std::string& path) {
      return base::makeReadyFuture(std::optional<std::string>(readInterfaceDocument(path)));
    };
    surface->onAction = [this](const std::string& action) -> std::optional<bool> {
      // Recorded in the order they arrive, so the tests can compare the whole sequence and would
      // notice an action too many.
      actions.push_back(action);
      return true;
    };
    host.setRootView(quillon::makeView<quillon::Theme>(
        quillon::ThemeData::dark(),
        quillon::makeView<editor_ui::EditorLocalizationsScope>(
            editor_ui::lookupEditorLocalizations(quillon::Locale("en")),
            quillon::makeView<StudioScope>(mode, quillon::makeView<HostSlotScope>(slots, surface)))));
    settle();
  }

  void settle() {
    // A pump may build views that start new work, which the next round's drain finishes and the
    // pump after it shows.
    for (int i = 0; i < 3; ++i) {
      loop.runUntilIdle();
      host.pump();
    }
  }

  std::string shownKind() {
    // Asks the first surface in the tree. `at` throws if there is none, so show() has to come
    // first.
    return chromeSurfacesUnder(*host.binding().rootElement(host.viewId())).at(0)->shownKind();
  }

  void tapText(const std::string& text) {
    // Taps the middle of the text itself, so a control is reached through its label as the
    // document shows it. A label that is not found leaves this method only, and the test goes on
    // without the tap.
    auto shown = guest_panels_fixture::shownText(host, text);
    ASSERT_TRUE(shown) << text;
    host.tap(shown->rect.center());
    settle();
  }

  // Declared first and so destroyed last, after the members that may still have work on it.
  base::EventLoop loop;
  // The interface project's texts, which the studio's documents show; made after the loop.
  render::testing::DocumentAmbient ambient;
  quillon::HeadlessHost host{{1200, 120}};
  // From here to `service` each member is made from the one before it: the folder, the history
  // file in it, the state and the service. The order has to stay.
  base::TempDir home{"studio-documents-home"};
  ProjectHistory history{home.file(".tovik/projects.json")};
  EditorProjectState state{history, std::make_shared<LocalEditorFileSystem>()};
  ProjectService service{state};
  std::vector<std::string> actions;
  std::unique_ptr<StudioAppUpdates> updates;
  // Views by slot name, handed to the document by show(). A test fills them before that call and
  // calls show() again after changing them.
  HostSlotViews slots;
  // What it adds to the default register goes when it ends.
  render::testing::ScopedBuilders builders;
};

TEST_F(StudioDocumentsTest, TheHeaderShowsTheRevisionOfTheLastSyncWhenItChanges) {
  quillon::ValueNotifier<std::string> synced{""};
  quillon::Listenable* cloud = nullptr;
  EditorHeaderSources sources{[] { return std::string("saved"); }, [&synced] { return synced.value(); }, {}};
  // The cloud comes after the builder was made, before the header is shown.
  sources.revisionChanges = [&cloud] { return cloud; };
  // Registers the header's data element once more, with sources that have a revision, in place of
  // the one from SetUp.
  builders.add(
      {std::make_shared<EditorHeaderDataBuilder>(&service, std::move(sources))});
  cloud = &synced;
  show("chrome/studio_header", "designer");
  EXPECT_FALSE(guest_panels_fixture::shownText(host, "r3"));
  // The document is not shown again after this, so the new revision can appear only if the header
  // listens to `cloud`.
  synced.setValue("r3");
  settle();
  EXPECT_TRUE(guest_panels_fixture::shownText(host, "r3"));
}

TEST_F(StudioDocumentsTest, TheHeaderShowsTheProjectAndSendsItsVerbs) {
  show("chrome/studio_header", "designer");
  // Stops unless the surface reports that it shows the markup, since the texts checked below are
  // those of the document.
  ASSERT_EQ(shownKind(), "markup");
  const auto texts = guest_panels_fixture::shownStrings(host);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "saved"), texts.end()) << "the save state is published";
  tapText("History");
  tapText("Skills");
  tapText("Export");
  // The order of the verbs follows the order of the taps, so this also checks which label sends
  // which verb.
  EXPECT_EQ(actions, (std::vector<std::string>{"studio:history", "studio:skills", "studio:export"}));
}

TEST_F(StudioDocumentsTest, TheHeaderPlacesTheShellsLogoAndCloudCornerInTheirSlots) {
  slots["editor-builds"] = [](quillon::BuildContext&) {
    return quillon::makeView<quillon::Text>("cloud corner");
  };
  slots["editor-logo"] = [](quillon::BuildContext&) { return quillon::makeView<quillon::Text>("the logo"); };
  show("chrome/studio_header", "designer");
  ASSERT_EQ(shownKind(), "markup");
  const auto texts = guest_panels_fixture::shownStrings(host);
  for (const char* island : {"cloud corner", "the logo"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), island), texts.end()) << island;
  // The same document without any slot views: neither text may be left over from the first
  // showing.
  slots.clear();
  show("chrome/studio_header", "designer");
  const auto without = guest_panels_fixture::shownStrings(host);
  for (const char* island : {"cloud corner", "the logo"})
    EXPECT_EQ(std::find(without.begin(), without.end(), island), without.end())
        << "no slot, no room: " << island;
}

TEST_F(StudioDocumentsTest, TheHeaderSwitchesTheUpdateChannelAndAppliesAPreparedBuild) {
  // The channel is looked for in a file under HOME, so HOME points to the temporary folder while
  // the test runs, and the channel's environment variable is removed so that the machine's own
  // setting has no say.
  const char* previous = std::getenv("HOME");
  const std::string previousHome = previous ? previous : "";
  ::setenv("HOME", home.path().c_str(), 1);
  ::unsetenv(AppUpdateWiring::kChannelVariable);
  std::vector<std::string> calls;
  std::shared_ptr<base::Promise<std::optional<app::update::AvailableUpdate>>> checked;
  AppUpdateService::Operations operations;
  // Each check puts a new promise in `checked`, so the test holds the one of the latest check and
  // decides when it is answered.
  operations.check = [&checked] {
    checked = std::make_shared<base::Promise<std::optional<app::update::AvailableUpdate>>>();
    return checked->future();
  };
  // Preparing succeeds at once and carries the build number over, so an offer of build 2 ends up
  // as "install 2" in `calls`.
  operations.prepare = [](app::update::AvailableUpdate offer) {
    return base::makeReadyFuture(app::update::PreparedUpdate{.updateBuild = offer.build});
  };
  operations.applyAndRelaunch = [&calls](app::update::PreparedUpdate update) {
    calls.push_back("install " + std::to_string(update.updateBuild));
    return base::makeReadyFuture();
  };
  operations.rebuildUpdater = [] {};
  auto made = std::make_unique<AppUpdateService>(std::move(operations));
  // The `create` hook moves `made` out, so it can hand the service over only once. `updates` has
  // to be set before show(), when the builders ask for it.
  updates = std::make_unique<StudioAppUpdates>(StudioAppUpdates::Hooks{
      .disposeGit = [] { return base::makeReadyFuture(); },
      .requiredExit = [&calls] { calls.push_back("exit"); },
      .create = [&made](std::string) { return base::makeReadyFuture(std::move(made)); }});
  (void)updates->init("http://127.0.0.1:1/manifests");
  show("chrome/studio_header", "designer");
  ASSERT_EQ(shownKind(), "markup");

  // The channel asks before it switches; "Keep" leaves it as it is.
  tapText("Channel: stable");
  EXPECT_FALSE(base::pathExists(home.path() + "/.tovik/update-channel"));
  tapText("Keep");
  tapText("Channel: stable");
  tapText("Switch");
  // The nightly channel is kept as a file with its name and a line end, the stable one as the
  // absence of that file, so switching back deletes it.
  EXPECT_EQ(base::readFile(home.path() + "/.tovik/update-channel"), "nightly\n");
  tapText("Channel: nightly");
  // The question alone changes nothing: the file stays until "Switch" is tapped.
  EXPECT_TRUE(base::pathExists(home.path() + "/.tovik/update-channel"));
  tapText("Switch");
  EXPECT_FALSE(base::pathExists(home.path() + "/.tovik/update-channel"));
  // The promise of the latest check is still open here, so there is no offer that could have been
  // prepared.
  auto shown = guest_panels_fixture::shownStrings(host);
  EXPECT_EQ(std::find(shown.begin(), shown.end(), "Update to build 2"), shown.end())
      << "nothing is prepared yet";

  // The channel change checks the stable channel again, which offers build 2.
  ASSERT_TRUE(checked);
  // Answering the check sets the rest going: the offer is prepared at once, and after settle() the
  // header shows the label for build 2.
  checked->setValue(app::update::AvailableUpdate{.build = 2});
  settle();
  tapText("Update to build 2");
  // The order counts: the install has to be called before the exit is asked for.
  EXPECT_EQ(calls, (std::vector<std::string>{"install 2", "exit"}));
  ::setenv("HOME", previousHome.c_str(), 1);
}

// The bar is shown in developer mode and stays in it, as the recorder only notes the actions. The
// tap on "Code" therefore shows that the mode already in use is sent as well.
TEST_F(StudioDocumentsTest, TheModeBarSendsTheModes) {
  show("chrome/studio_mode", "developer");
  ASSERT_EQ(shownKind(), "markup");
  tapText("Design");
  tapText("Code");
  EXPECT_EQ(actions, (std::vector<std::string>{"mode:designer", "mode:developer"}));
}

}  // namespace editor_chrome_data_test
}  // namespace tovik::editor

#pragma once

// Compiles one parsed page into a render plan: markup, style sheet, warnings and page data.
// A compiler is kept per locale and reused; every compile starts from a fresh compile state and
// runs the page steps of web/compile/passes/ over it in order. The element compile methods that
// the steps and the web builders share stay members (web_compiler_*.cpp).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/async/future.h"
#include "language/elements/tovik_root_element.h"
#include "language/values/tovik_value.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/ambient.h"
#include "web/client/client_script_input.h"
#include "web/compile/client_records.h"
#include "web/compile/render_plan.h"
#include "web/compile/script_fragments.h"
#include "web/compile/size_seeds.h"
#include "web/compile/switcher_record.h"
#include "web/compile/web_compile_state.h"
#include "web/compile_warning.h"
#include "web/reactive/style_hoister.h"
#include "web/web_node.h"
#include "web/web_register.h"

namespace tovik::language {
class TovikElement;
class TovikRecordSchema;
class TovikRootElement;
}  // namespace tovik::language

namespace tovik::web {

class OriginModel;
struct LifecycleSlots;
class PaintCompiler;
struct ReactiveSlot;
struct MovedStyle;

// A size class's width band as a media query.
struct MediaBand {
  std::string cls;
  std::string query;
  bool operator==(const MediaBand&) const = default;
};

using AssetReader = std::function<std::optional<std::string>(const std::string& path)>;

enum class SourceStamps { off, on };

struct WebCompilerSettings {
  TovikWebAmbient ambient;
  AssetReader assetHead;
  AssetReader assetText;
  SourceStamps stampSources = SourceStamps::off;
  // Reads a project data file by project-relative path, for data generators and the record schema.
  AssetReader loadData = nullptr;
};

class WebCompiler {
 public:
  explicit WebCompiler(WebCompilerSettings settings);
  ~WebCompiler();
  WebCompiler(WebCompiler&&) noexcept;

  // The site layer's entry: a freshly parsed page whose imports are loaded, mounted and compiled
  // with the data its generators publish. A pass or builder that throws fails the future.
  base::Future<RenderPlan> compilePlanRootAsync(language::TovikRootElementPtr root);
  // Mounts the tree and compiles it with the page data the generators published.
  RenderPlan compileToPlan(language::TovikRootElement& root, PageData data = {});
  // The same, with the browser-side filters the data generators left for the page.
  RenderPlan compileToPlan(language::TovikRootElement& root, std::vector<ClientFilter> filters,
                           PageData data);

  // The builder register; compiles look builders up here.
  WebRegister& webRegister() { return register_; }
  const TovikWebAmbient& ambient() const { return ambient_; }

  // Records a warning unless an equal one is already recorded.
  void warn(const std::string& code, const std::string& message);
  const std::vector<CompileWarning>& warnings() const { return state_.warnings; }

  // Element compilation, shared by every compile method.
  WebNodePtr compileElement(language::TovikElement& element);
  WebNodePtr dispatch(language::TovikElement& element);
  std::vector<std::shared_ptr<language::TovikElement>> children(const language::TovikElement& element) const;
  std::vector<WebNodePtr> compileChildren(language::TovikElement& element);
  WebNodePtr passthroughChild(language::TovikElement& element);
  std::shared_ptr<language::TovikElement> childById(const language::TovikElement& element,
                                                    const std::string& id) const;
  WebNodePtr compileSlot(language::TovikElement& element, const std::string& id);

  bool droppedByCondition(const language::TovikElement& element) const;
  static bool truthy(const language::TovikValue& value);
  // The page variables a raw `if` value reads.
  static VariableSet conditionVars(const language::TovikValue& raw);
  bool hasVisibleContent(const WebNode& node);

  // A style map as one declaration list sorted by property name.
  static std::string canonStyle(const StyleMap& styles);

  // The address a site link takes: page alias of its first segment, then the locale prefix.
  std::string localised(const std::string& href) const;

  // Size classes and their media bands, narrow to wide; the widest class has no band.
  std::vector<std::string> sizeClassesNarrowToWide() const;
  std::vector<MediaBand> mediaBands() const;
  double widestBand() const;
  // The computation's result with the size class variable set to each class in turn.
  template <class F>
  auto perSizeClass(F computation) -> std::vector<std::pair<std::string, decltype(computation())>>;

  // Solid borders become outlines drawn inside the box, bindings included.
  static void normalizeBorders(WebNode& node);
  static std::optional<std::string> asCssLength(const language::TovikValue& value);
  static void markVarConsumer(WebNode& node, const std::string& name);

  // The page's origin model while a compile runs, else null.
  const OriginModel* origins() const { return state_.origins.get(); }

  // Switchers the browser drives; after settling only those remain.
  const std::vector<SwitcherRecord>& switchers() const { return state_.switchers; }
  const std::vector<MediaSwitcher>& mediaSwitchers() const { return state_.mediaSwitchers; }
  // The records compile methods append for the build-time resolvers.
  ClientRecords& clientRecords() { return state_.clientRecords; }
  const ClientValueExprs& clientValueExprs() const { return state_.clientValueExprs; }
  // The index variable of the list row being compiled, or null.
  const VariablePtr& currentIndex() const { return state_.currentIndex; }
  // Layout builders record a variable here before seeding it with a build-time value.
  SizeSeeds& sizeSeeds() { return state_.sizeSeeds; }
  // Compiles a list's item template once, with a symbolic row index; null when it yields nothing.
  WebNodePtr compileSymbolicItem(language::TovikElement& itemTemplate, const VariablePtr& index);
  // The element a macro definition builds for one empty usage under a new, mounted root (kept
  // alive by the compiler), with `index` set when given; null for any other element.
  std::shared_ptr<language::TovikElement> instantiateMacro(language::TovikElement& definition,
                                                           const VariablePtr& index = nullptr);

  // Readers the structure compile methods share.
  std::vector<std::shared_ptr<language::TovikElement>> childrenById(const language::TovikElement& element,
                                                                    const std::string& id) const;
  // Child elements without object parameter elements; macro definitions stay in.
  static std::vector<std::shared_ptr<language::TovikElement>> rawChildren(
      const language::TovikElement& element);
  // A parameter as an integer: numbers cut, texts parsed (decimal or 0x hex); none otherwise.
  static std::optional<std::int64_t> readInt(const language::TovikElement& element, const std::string& name);
  // One build-time item of a template, its node marked with `data-tovik-item`.
  WebNodePtr compileTemplateItem(language::TovikElement& itemTemplate, std::int64_t index,
                                 bool focused = false);
  // A slot child compiled with a type-scale style, a font size and a colour where it sets none.
  WebNodePtr listTileSlot(language::TovikElement& element, const std::string& id,
                          const std::optional<std::string>& textStyle,
                          const std::optional<std::string>& fontSize,
                          const std::optional<std::string>& colour);

 private:
  // The page steps, in order.
  RenderPlan compileInner(language::TovikRootElement& root, PageData data);
  void mountTree(language::TovikElement& element);
  // Data elements, lifecycle elements and observers (web_compiler_data.cpp); none when the
  // element is none of them.
  std::optional<WebNodePtr> compileDataElement(language::TovikElement& element);
  WebNodePtr compileHttpData(language::TovikElement& element);
  WebNodePtr compileJsonData(language::TovikElement& element);
  WebNodePtr compileHttpHeaders(language::TovikElement& element);
  WebNodePtr compileSession(language::TovikElement& element);
  WebNodePtr compileRecords(language::TovikElement& element);
  WebNodePtr compileRouteData(language::TovikElement& element);
  WebNodePtr compileClipboard(language::TovikElement& element);
  WebNodePtr compileAnimatedNumber(language::TovikElement& element);
  WebNodePtr compileTicker(language::TovikElement& element);
  // Build-time `Repeat` (web_compiler_repeat.cpp).
  std::vector<WebNodePtr> expandRepeat(language::TovikElement& element);
  // How many items the repeats being expanded around the current element make together.
  std::int64_t repeatItemsAround_ = 1;
  WebNodePtr compileLifecycleWrapper(language::TovikElement& element, bool once);
  WebNodePtr compileActions(language::TovikElement& element);
  std::optional<LifecycleSlots> lifecycleSlots(const language::TovikElement& element) const;
  WebNodePtr clientLifecycleSlots(const LifecycleSlots& slots, const VariablePtr& loaded,
                                  const VariablePtr& error);
  // Observers (web_compiler_observers.cpp).
  WebNodePtr compilePointerData(language::TovikElement& element);
  WebNodePtr compileScrollData(language::TovikElement& element);
  WebNodePtr compileHovered(language::TovikElement& element);
  WebNodePtr compileInView(language::TovikElement& element);
  WebNodePtr compileMapValue(language::TovikElement& element);
  WebNodePtr compileSwitcher(language::TovikElement& element);
  WebNodePtr compileIndexedStack(language::TovikElement& element);
  void bindCondition(const language::TovikElement& element, WebNode& node);
  void bindIgnoring(const language::TovikElement& element, WebNode& node);
  void useBareIconName(const language::TovikElement& element, WebNode& node);
  void applyAnchor(const language::TovikElement& element, WebNode& node);
  void applyNavigationLink(const language::TovikElement& element, WebNode& node);
  void applyWebHint(const language::TovikElement& element, WebNode& node);
  void stampSource(const language::TovikElement& element, WebNode& node);
  void recordUnderLoop(const language::TovikElement& element, const WebNode* node);
  void bindReactiveStyles(language::TovikElement& element, WebNode* node,
                          const std::function<WebNodePtr()>& rebuild);
  std::vector<std::pair<std::string, MovedStyle>> stylesMovedBySlot(
      const ReactiveSlot& slot, const StyleMap& base, const std::function<WebNodePtr()>& rebuild,
      const std::string& baseTag, StyleMap& extra);
  void bindSizeClassStyles(WebNode& node, const std::function<WebNodePtr()>& rebuild);

  // Structure compile methods: scroll views and slivers, list builders, scaffolds and bars,
  // dialogs and messages, selection controls, tables and pickers, canvas paint trees.
  friend class PaintCompiler;
  using StructureMethod = WebNodePtr (WebCompiler::*)(language::TovikElement&);
  static StructureMethod structureMethodFor(const language::TovikElement& element);
  // Animated loops become CSS keyframes sampled at eleven points of the cycle.
  WebNodePtr compileAnimatedLoop(language::TovikElement& element);
  using LoopFrames = std::vector<std::pair<std::string, std::string>>;
  std::optional<LoopFrames> loopFrames(language::TovikElement& element, const VariablePtr& variable,
                                       const std::optional<std::string>& curve);
  std::optional<StyleMap> probeStyles(language::TovikElement& element) const;
  void attachLoop(const language::TovikElement& animated, WebNode& node, const LoopFrames& frames);
  static void bindPaused(const language::TovikElement& animated, WebNode& node);
  void animateLoopReads(language::TovikElement& animated, const VariablePtr& variable,
                        const std::unordered_map<const language::TovikElement*, const WebNode*>& recorder,
                        const std::optional<std::string>& curve, const language::TovikElement* probed);
  static bool boolParam(const language::TovikElement& element, const std::string& name, bool fallback);
  WebNodePtr compileScrollView(language::TovikElement& element);
  WebNodePtr compileSliverList(language::TovikElement& element);
  WebNodePtr compileSliverGrid(language::TovikElement& element);
  WebNodePtr compileSliverCrossAxisGroup(language::TovikElement& element);
  WebNodePtr compilePinnedHeader(language::TovikElement& element);
  WebNodePtr compileSliverAppBar(language::TovikElement& element);
  WebNodePtr compileFlexibleSpaceBar(language::TovikElement& element);
  WebNodePtr compileTovikScroll(language::TovikElement& element);
  WebNodePtr compileListBuilder(language::TovikElement& element);
  WebNodePtr compileGridBuilder(language::TovikElement& element);
  WebNodePtr compileBuilderList(language::TovikElement& element, bool grid);
  std::string stickyEdge() const;
  std::vector<WebNodePtr> scrollItems(language::TovikElement& element);
  void registerSliverClientList(language::TovikElement& element, WebNode& container);
  void registerClientList(const std::shared_ptr<language::TovikElement>& itemBuilder,
                          const language::TovikElement& element, WebNode& container);
  WebNodePtr compileScaffold(language::TovikElement& element);
  WebNodePtr compileCupertinoPageScaffold(language::TovikElement& element);
  WebNodePtr compileAppBar(language::TovikElement& element);
  WebNodePtr compileBottomNav(language::TovikElement& element);
  WebNodePtr compileCupertinoNavBar(language::TovikElement& element);
  WebNodePtr compileDialog(language::TovikElement& element);
  WebNodePtr compileCupertinoAlertDialog(language::TovikElement& element);
  WebNodePtr compileCupertinoActionSheet(language::TovikElement& element);
  WebNodePtr compileCupertinoDialog(language::TovikElement& element, bool sheet);
  WebNodePtr compileMaterialBanner(language::TovikElement& element);
  WebNodePtr compileSnackBar(language::TovikElement& element);
  WebNodePtr compileSegmented(language::TovikElement& element);
  WebNodePtr compileStepper(language::TovikElement& element);
  WebNodePtr compileExpansionTile(language::TovikElement& element);
  WebNodePtr compileDropdown(language::TovikElement& element);
  WebNodePtr compileTabBar(language::TovikElement& element);
  WebNodePtr compileTabBarView(language::TovikElement& element);
  WebNodePtr compilePageView(language::TovikElement& element);
  WebNodePtr compileDataTable(language::TovikElement& element);
  WebNodePtr compileCupertinoPicker(language::TovikElement& element);
  WebNodePtr compileDateWheel(language::TovikElement& element, double extent);
  WebNodePtr compileCupertinoTile(language::TovikElement& element);
  WebNodePtr compileCupertinoSection(language::TovikElement& element);
  WebNodePtr compilePaintRoot(language::TovikElement& element);
  // Measured and animated boxes (web_compiler_responsive.cpp).
  WebNodePtr compileLayoutBuilder(language::TovikElement& element);
  WebNodePtr compileAnimatedSize(language::TovikElement& element);
  WebNodePtr compileAnimatedCrossFade(language::TovikElement& element);
  // Tiles, chips, popovers and dismissibles (web_compiler_tiles.cpp).
  WebNodePtr compileChip(language::TovikElement& element);
  WebNodePtr compileListTile(language::TovikElement& element);
  WebNodePtr compileListTileControl(language::TovikElement& element);
  struct TileParts {
    WebNodePtr leading;
    WebNodePtr title;
    WebNodePtr subtitle;
    WebNodePtr trailing;
    std::optional<std::string> tileColour;
    bool dense = false;
    bool enabled = true;
  };
  WebNodePtr listTileRow(language::TovikElement& element, TileParts parts);
  static void applyTileTap(const language::TovikElement& element, WebNode& node);
  static double visualDensityVertical(const language::TovikElement* density);
  WebNodePtr compileDismissible(language::TovikElement& element);
  WebNodePtr compilePopover(language::TovikElement& element);
  static bool popoverStartsOpen(const language::TovikElement& element, const VariablePtr& open);
  static std::string popoverEdge(double offset);

  WebRegister register_;
  TovikWebAmbient ambient_;
  AssetReader assetHead_;
  AssetReader assetText_;
  SourceStamps stampSources_;
  AssetReader loadData_;
  // Empty until a compile reads one through `loadData_`, then kept.
  std::shared_ptr<const language::TovikRecordSchema> recordSchema_;

  // Per-page state, fresh at the start of every compile.
  WebCompileState state_;
  // Set for the length of one compile by compileToPlan.
  std::vector<ClientFilter> clientFilters_;
  // Whether this compile runs the page's data generators itself (its caller gave no filters).
  bool runGenerators_ = false;
};

}  // namespace tovik::web

namespace tovik::web {

template <class F>
auto WebCompiler::perSizeClass(F computation)
    -> std::vector<std::pair<std::string, decltype(computation())>> {
  std::vector<std::pair<std::string, decltype(computation())>> out;
  auto& variable = ambient_.sizeClass;
  if (!variable) return out;
  language::TovikValue remembered = variable->value();
  struct PutBack {
    std::shared_ptr<language::TovikSubscribeVariable>& variable;
    language::TovikValue value;
    ~PutBack() { variable->setValueWithoutNotify(value); }
  } putBack{variable, remembered};
  for (const auto& name : sizeClassesNarrowToWide()) {
    variable->setValueWithoutNotify(language::TovikValue(name));
    out.emplace_back(name, computation());
  }
  return out;
}

}  // namespace tovik::web

#include "web/compile/web_compiler.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/text/whitespace.h"
#include "language/elements/tovik_element.h"
#include "language/elements/tovik_object_element.h"
#include "language/elements/tovik_root_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/functions/builtin_functions.h"
#include "language/namespaces/tovik_namespace.h"
#include "language/records/tovik_record_schema.h"
#include "language/variables/tovik_callback_variable.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/ambient/page_css_blocks.h"
#include "web/builders/effect_builders.h"
#include "web/builders/web_assets.h"
#include "web/client/client_script_writer.h"
#include "web/client/form_submit_targets.h"
#include "web/compile/generator_runner.h"
#include "web/compile/semantic_passes.h"
#include "web/compile/site_path.h"
#include "web/compile/web_fade_function.h"
#include "web/css_value_parser.h"
#include "web/element_read.h"
#include "web/icon_web_names.h"
#include "web/number_text.h"
#include "web/reactive/container_expr.h"
#include "web/reactive/origin_model.h"
#include "web/shell/page_shell.h"

namespace tovik::web {

using language::TovikElement;
using language::TovikElementKind;
using language::TovikValue;

namespace {

constexpr std::array<std::string_view, 43> kCompositeNames = {"ListView.builder",
                                                              "GridView.builder",
                                                              "TovikScroll",
                                                              "CustomScrollView",
                                                              "SliverList",
                                                              "SliverList.builder",
                                                              "SliverGrid",
                                                              "SliverGrid.builder",
                                                              "SliverAppBar",
                                                              "SnackBar",
                                                              "PageView",
                                                              "CupertinoListSection",
                                                              "CupertinoListTile",
                                                              "CupertinoNavigationBar",
                                                              "CupertinoPageScaffold",
                                                              "CupertinoAlertDialog",
                                                              "CupertinoActionSheet",
                                                              "CupertinoPicker",
                                                              "CupertinoDatePicker",
                                                              "DataTable",
                                                              "TabBar",
                                                              "TabBarView",
                                                              "DropdownButton",
                                                              "DropdownMenu",
                                                              "ExpansionTile",
                                                              "Stepper",
                                                              "MaterialBanner",
                                                              "SegmentedButton",
                                                              "ToggleButtons",
                                                              "AlertDialog",
                                                              "SimpleDialog",
                                                              "AppBar",
                                                              "BottomNavigationBar",
                                                              "NavigationBar",
                                                              "ListTile",
                                                              "SwitchListTile",
                                                              "CheckboxListTile",
                                                              "RadioListTile",
                                                              "Chip",
                                                              "ActionChip",
                                                              "ChoiceChip",
                                                              "FilterChip",
                                                              "InputChip"};

bool isMacroDefinition(const TovikElement& element) { return element.kind() == TovikElementKind::macros; }

// Finds the address a handler shows through the navigator: the string literal met last before
// the first call of "navigator.show".
class NavigatorCalls : public language::ExpressionVisitor<int> {
 public:
  std::optional<std::string> link;
  std::optional<std::string> lastLiteral;

  int literal(const TovikValue& value) override {
    if (value.isText()) lastLiteral = value.asText();
    return 0;
  }
  int readVariable(const VariablePtr&) override { return 0; }
  int readArgument(const std::string&) override { return 0; }
  int templateString(std::optional<int>) override { return 0; }
  int binary(language::ExprBinaryOp, int, int) override { return 0; }
  int conditional(int, int, int) override { return 0; }
  int subscript(int, int) override { return 0; }
  int assign(const VariablePtr&, int) override { return 0; }
  int increment(const VariablePtr&) override { return 0; }
  int decrement(const VariablePtr&) override { return 0; }
  int invokeVariable(const VariablePtr&, std::vector<int>, Named) override { return 0; }
  int call(const std::string& name, std::vector<int>, Named) override {
    if (name == "navigator.show" && !link) link = lastLiteral;
    return 0;
  }
  int unsupported(const std::string&) override { return 0; }
};

// A tag a document may choose: a plain element name whose content the markup escapes.
bool isAllowedHintTag(const std::string& tag) {
  if (tag.empty() || !std::isalpha(static_cast<unsigned char>(tag[0]))) return false;
  for (char c : tag) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
  }
  std::string lower = tag;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // Raw-text elements would run or style their text content instead of showing it.
  static const std::array<std::string_view, 10> rawText = {"script",   "style",    "iframe", "noscript",
                                                           "xmp",      "textarea", "title",  "noembed",
                                                           "noframes", "plaintext"};
  return std::find(rawText.begin(), rawText.end(), lower) == rawText.end();
}

const language::TovikExpressionContext* callbackBody(const language::TovikCallbackVariable& callback) {
  return dynamic_cast<const language::TovikExpressionContext*>(callback.expression().get());
}

// Each method name of a member-call namespace mapped to its own dotted name, so calls such as
// records.add can be mounted at build time where no such service exists. Built once.
const TovikValue& ambientStub(const std::string& namespaceName) {
  static std::unordered_map<std::string, TovikValue> stubs;
  auto found = stubs.find(namespaceName);
  if (found != stubs.end()) return found->second;
  TovikValue map = TovikValue::map();
  if (const auto* space = language::tovikNamespace(namespaceName)) {
    for (const auto& method : space->methodNames()) map.asMap()->set(method, namespaceName + "." + method);
  }
  return stubs.emplace(namespaceName, map).first->second;
}

// The session verbs a handler may call; the page's first session answers them in the browser.
const TovikValue& sessionAmbientStub() {
  static const TovikValue stub = [] {
    TovikValue map = TovikValue::map();
    for (const char* verb : {"start", "signIn", "signOut", "accept", "call", "refresh"})
      map.asMap()->set(verb, std::string("session.") + verb);
    return map;
  }();
  return stub;
}

}  // namespace

WebCompiler::WebCompiler(WebCompilerSettings settings)
    : register_(WebRegister::defaults()),
      ambient_(std::move(settings.ambient)),
      assetHead_(std::move(settings.assetHead)),
      assetText_(std::move(settings.assetText)),
      stampSources_(settings.stampSources),
      loadData_(std::move(settings.loadData)) {
  language::registerBuiltinExpressionFunctions();
}

WebCompiler::~WebCompiler() = default;

void WebCompiler::loadRecordSchema() {
  if (!loadData_ || (recordSchema_ && !recordSchema_->isEmpty())) return;
  try {
    std::optional<std::string> text = loadData_("data/records/schema.tovik");
    if (!text || text->find_first_not_of(" \t\r\n") == std::string::npos) return;
    recordSchema_ =
        std::make_shared<const language::TovikRecordSchema>(language::TovikRecordSchema::parse(*text));
  } catch (const std::exception&) {
    // A missing or broken schema leaves the records untyped; it is not a page fault.
  }
}
WebCompiler::WebCompiler(WebCompiler&&) noexcept = default;

void WebCompiler::resetPageState() {
  warnings_ = ambient_.warnings;
  pageTitle_.reset();
  pageDescription_.reset();
  jsonLd_.clear();
  styleClasses_.clear();
  visibleCache_.clear();
  anchorIds_.clear();
  usesAnchors_ = false;
  addressedNodes_.clear();
  clientListNodes_.clear();
  switchers_.clear();
  mediaSwitchers_.clear();
  switchGroupCount_ = 0;
  clientRecords_ = {};
  clientValueExprs_.clear();
  currentIndex_.reset();
  symbolicRoots_.clear();
  absorbedRoots_ = 0;
  loopRecorders_.clear();
  valueBound_ = {};
  origins_.reset();
  numberStyleVars_ = {};
  boolStyleVars_ = {};
  containerNodes_.clear();
  containerWidthVars_.clear();
  widthVariables_ = {};
  sizeClassNodes_.clear();
  reactiveSlotCount_ = 0;
  keyframes_ = {};
  sizeSeeds_ = {};
  ids_ = IdGen();
  usesColorCoerce_ = false;
  scrollAxis_.reset();
  clientListCount_ = 0;
  usesLoops_ = false;
  pageScrollOff_ = false;
  scrollPhysics_.reset();
  reactiveArcs_.clear();
  strokeDraws_.clear();
  tickers_.clear();
  usesAspectFix_ = false;
  animatedSizes_.clear();
}

void WebCompiler::absorbInstantiatedTrees() {
  // Items, switcher cases and paint copies live in trees of their own; a handler inside one
  // that writes a page variable makes that variable live in the browser.
  for (; absorbedRoots_ < symbolicRoots_.size(); ++absorbedRoots_)
    origins_->absorb(*symbolicRoots_[absorbedRoots_]);
}

void WebCompiler::warn(const std::string& code, const std::string& message) {
  CompileWarning warning{code, message};
  if (std::find(warnings_.begin(), warnings_.end(), warning) == warnings_.end()) warnings_.push_back(warning);
}

void WebCompiler::mountTree(TovikElement& element) {
  if (isMacroDefinition(element)) return;
  element.setMountedToWidgetTree();
  attachLocalTheme(element);
  // Mounting must not add or remove children; the multi-child walk throws when it does.
  element.visitChildElements([this](const language::TovikElementPtr& child) {
    if (child) mountTree(*child);
  });
}

base::Future<RenderPlan> WebCompiler::compilePlanRootAsync(language::TovikRootElementPtr root) {
  co_return compileToPlan(*root);
}

RenderPlan WebCompiler::compileToPlan(language::TovikRootElement& root, PageData data) {
  runGenerators_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{runGenerators_};
  return compileToPlan(root, {}, std::move(data));
}

RenderPlan WebCompiler::compileToPlan(language::TovikRootElement& root, std::vector<ClientFilter> filters,
                                      PageData data) {
  clientFilters_ = std::move(filters);
  struct Forget {
    std::vector<ClientFilter>& filters;
    ~Forget() { filters.clear(); }
  } forget{clientFilters_};
  RenderPlan plan;
  WebAssetsScope assets(assetText_, assetHead_);
  withWebFunctions([&] { plan = compileInner(root, std::move(data)); });
  return plan;
}

RenderPlan WebCompiler::compileInner(language::TovikRootElement& root, PageData data) {
  resetPageState();
  // Stays installed after the compile, as the document language expects of its last resort.
  language::ambientResolver = [ambient = ambient_](const std::string& name) -> TovikValue {
    if (name == "records" || name == "storage" || name == "navigator" || name == "file")
      return ambientStub(name);
    if (name == "session") return sessionAmbientStub();
    if (name == "theme") return ambient.theme;
    if (name == "strings") return ambient.strings;
    return {};
  };
  mountTree(root);
  loadRecordSchema();
  if (runGenerators_) {
    GeneratorRunner generators(loadData_);
    generators.run(root);
    clientFilters_.insert(clientFilters_.end(), generators.clientFilters().begin(),
                          generators.clientFilters().end());
    for (const auto& [key, value] : generators.pageData()) data.set(key, value);
  }

  std::vector<WebNodePtr> nodes;
  for (const auto& child : root.childElements()) {
    if (!child || isMacroDefinition(*child) || child->kind() == TovikElementKind::import) continue;
    if (auto node = compileElement(*child)) nodes.push_back(std::move(node));
  }
  WebNodePtr pageRoot;
  if (nodes.size() == 1) {
    pageRoot = std::move(nodes.front());
  } else {
    pageRoot = makeNode("div");
    pageRoot->children = std::move(nodes);
  }

  PageShell::chooseDocumentScroller(
      *pageRoot, [this](const std::string& code, const std::string& message) { warn(code, message); });
  collectValueBindings(*pageRoot);
  origins_ = std::make_unique<OriginModel>(OriginModel::analyze(root));
  absorbInstantiatedTrees();
  if (ambient_.brightness) {
    origins_->addClientData(ambient_.brightness, ambient_.brightness->value());
    clientValueExprs_[ambient_.brightness.get()] = "R$theme.eff()";
  }
  origins_->markClientMutated(valueBound_);
  origins_->markClientMutated(formSubmitTargets(*pageRoot, *origins_));
  resolveAndSettle(*pageRoot);
  normalizeBorders(*pageRoot);
  hoistStylesToVariables(*pageRoot);
  ids_ = IdGen();
  place(*pageRoot);

  std::string sharedCss = PageShell::baseStyleSheet(ambient_);
  std::string pageCss;
  PageShell::fillRoot(*pageRoot, ambient_, sharedCss, pageCss);
  refineSemantics(*pageRoot);
  buildStyleClasses(*pageRoot, pageCss);
  RenderPlan plan;
  plan.html = emitHtml(*pageRoot, pageCss);
  emitMediaSwitcherCss(pageCss);
  emitContainerStyleCss(pageCss);
  emitVarPropertyCss(pageCss);
  emitMediaStyleCss(pageCss);
  emitKeyframesCss(pageCss);
  sizeSeeds_.restore();
  plan.script = clientScript(*pageRoot);
  PageShellState shell;
  shell.usesAnchors = usesAnchors_;
  shell.usesRoundDots = usesAspectFix_;
  // A copy toast shows an icon; its font must come with the page even when nothing else uses one.
  for (const ClipboardOnPage& clipboard : clientRecords_.clipboards)
    shell.clipboards.push_back({clipboard.message, clipboard.icon});
  shell.scrollDisabled = pageScrollOff_;
  if (scrollPhysics_) shell.scrollLockExpr = "physics";
  plan.script = PageShell::withHelperScripts(std::move(plan.script), *pageRoot, shell);
  sharedCss += PageShell::iconAndLockCss(*pageRoot, ambient_, shell);
  plan.sharedCss = std::move(sharedCss);
  plan.pageCss = pageCssBlocks(plan.html, plan.script, pageCss) + pageCss;
  plan.css = plan.sharedCss + plan.pageCss;
  plan.preloadFonts = PageShell::preloadFonts(*pageRoot, ambient_);
  plan.iconNames = PageShell::iconNamesIn(*pageRoot);
  plan.data = std::move(data);
  plan.localeRuntime = ambient_.localeRuntime;
  plan.warnings = warnings_;
  origins_.reset();
  plan.description = pageDescription_;
  plan.title = pageTitle_;
  plan.lang = ambient_.currentLocale ? ambient_.currentLocale : ambient_.defaultLocale;
  plan.jsonLd = jsonLd_;
  return plan;
}

std::vector<std::shared_ptr<TovikElement>> WebCompiler::children(const TovikElement& element) const {
  std::vector<std::shared_ptr<TovikElement>> out;
  if (!element.isSingleChildKind() && !element.isMultiChildKind() &&
      element.kind() != TovikElementKind::root) {
    return out;
  }
  for (const auto& child : element.childElements()) {
    if (!child || child->kind() == TovikElementKind::object || isMacroDefinition(*child)) continue;
    out.push_back(child);
  }
  return out;
}

std::vector<WebNodePtr> WebCompiler::compileChildren(TovikElement& element) {
  std::vector<WebNodePtr> out;
  for (const auto& child : children(element)) {
    if (child->name && *child->name == "Repeat") {
      for (auto& node : expandRepeat(*child)) out.push_back(std::move(node));
    } else if (auto node = compileElement(*child)) {
      out.push_back(std::move(node));
    }
  }
  return out;
}

WebNodePtr WebCompiler::passthroughChild(TovikElement& element) {
  auto list = children(element);
  if (list.empty()) return nullptr;
  return compileElement(*list.front());
}

std::shared_ptr<TovikElement> WebCompiler::childById(const TovikElement& element,
                                                     const std::string& id) const {
  for (const auto& child : children(element)) {
    if (ElementRead::strAt(*child, std::string("id")) == std::optional<std::string>(id)) return child;
  }
  return nullptr;
}

WebNodePtr WebCompiler::compileSlot(TovikElement& element, const std::string& id) {
  auto child = childById(element, id);
  return child ? compileElement(*child) : nullptr;
}

bool WebCompiler::truthy(const TovikValue& value) {
  TovikValue current = value;
  if (auto variable = value.objectAs<language::TovikSubscribeVariable>()) current = variable->value();
  if (current.isBool()) return current.asBool();
  if (current.isNone()) return false;
  return language::tovikTextForm(current) == "true";
}

VariableSet WebCompiler::conditionVars(const TovikValue& raw) {
  if (auto variable = raw.objectAs<language::TovikSubscribeVariable>()) {
    VariableSet set;
    set.add(variable);
    return set;
  }
  if (auto expression = raw.objectAs<language::TovikExpressionContext>()) return readsOf(*expression);
  return {};
}

bool WebCompiler::droppedByCondition(const TovikElement& element) const {
  TovikValue raw = ElementRead::rawAt(element, std::string("if"));
  if (raw.isNone() && !element.params.contains("if")) return false;
  if (!conditionVars(raw).empty()) return false;
  return !truthy(buildTimeValue(raw));
}

WebNodePtr WebCompiler::compileElement(TovikElement& element) {
  if (droppedByCondition(element)) return nullptr;
  if (auto decoration = ElementRead::objAt(element, "decoration")) {
    auto gradient = ElementRead::rawAt(*decoration, std::string("gradient"));
    if (auto problem =
            CssValueParser::gradientStopsProblem(gradient.objectPtr<language::TovikObjectElement>())) {
      warn("web_unsupported_value", *problem);
    }
  }
  if (auto problem = CssValueParser::lengthProblem(element)) warn("web_unsupported_value", *problem);
  if (element.name == std::optional<std::string>("ImageFiltered")) {
    if (auto problem = ImageFilteredWebBuilder::axisProblem(element)) warn("web_unsupported_value", *problem);
  }

  WebNodePtr node = dispatch(element);
  if (node) {
    bindCondition(element, *node);
    if (element.name == std::optional<std::string>("IgnorePointer")) bindIgnoring(element, *node);
    applyAnchor(element, *node);
    if (ambient_.bareMaterialIcons && element.name == std::optional<std::string>("Icon"))
      useBareIconName(element, *node);
    applyNavigationLink(element, *node);
    applyWebHint(element, *node);
    if (stampSources_ == SourceStamps::on) stampSource(element, *node);
  }
  if (element.name &&
      std::find(kCompositeNames.begin(), kCompositeNames.end(), *element.name) != kCompositeNames.end() &&
      !children(element).empty() && (!node || !hasVisibleContent(*node))) {
    warn("web_unsupported_element", "empty render: " + *element.name + " (dropped children?)");
  }
  return node;
}

WebNodePtr WebCompiler::dispatch(TovikElement& element) {
  if (isMacroDefinition(element) || element.kind() == TovikElementKind::object || !element.name)
    return nullptr;
  const std::string& name = *element.name;
  if (name == "Switcher" || name == "IndexedStack") {
    WebNodePtr node = name == "Switcher" ? compileSwitcher(element) : compileIndexedStack(element);
    recordUnderLoop(element, node.get());
    return node;
  }
  if (std::optional<WebNodePtr> data = compileDataElement(element)) {
    recordUnderLoop(element, data->get());
    return std::move(*data);
  }
  if (StructureMethod method = structureMethodFor(element)) return (this->*method)(element);
  const WebBuilder* builder = register_.builderFor(name);
  if (!builder) {
    warn("web_unsupported_element", "unsupported widget: " + name);
    return nullptr;
  }
  WebNodePtr node;
  std::function<WebNodePtr()> rebuild;
  if (const auto* multi = dynamic_cast<const WebMultiBuilder*>(builder)) {
    node = multi->build(element, compileChildren(element));
    rebuild = [multi, &element] { return multi->build(element, {}); };
  } else if (const auto* single = dynamic_cast<const WebWidgetBuilder*>(builder)) {
    auto list = children(element);
    WebNodePtr child = list.empty() ? nullptr : compileElement(*list.front());
    node = single->build(element, std::move(child));
    if (!dynamic_cast<const PassthroughWebBuilder*>(builder))
      rebuild = [single, &element] { return single->build(element, nullptr); };
  }
  if (rebuild) bindReactiveStyles(element, node.get(), rebuild);
  recordUnderLoop(element, node.get());
  return node;
}

void WebCompiler::recordUnderLoop(const TovikElement& element, const WebNode* node) {
  if (!node) return;
  for (auto& recorder : loopRecorders_) recorder[&element] = node;
}

bool WebCompiler::hasVisibleContent(const WebNode& node) {
  if (auto cached = visibleCache_.find(&node); cached != visibleCache_.end()) return cached->second;
  bool visible = (node.text && !node.text->empty()) || node.tag == "img" || node.tag == "input" ||
                 node.tag == "textarea" || node.tag == "select" || clientListNodes_.contains(&node);
  for (const auto& child : node.children) {
    if (visible) break;
    visible = hasVisibleContent(*child);
  }
  visibleCache_[&node] = visible;
  return visible;
}

void WebCompiler::bindCondition(const TovikElement& element, WebNode& node) {
  TovikValue raw = ElementRead::rawAt(element, std::string("if"));
  if (conditionVars(raw).empty()) return;
  std::optional<std::string> display;
  if (const auto* current = node.styles.find("display")) display = *current;
  // Inside a layout builder a condition on its width becomes a container query: the widths
  // hold the widest layout's while the page compiles, so the value now is the widest one's.
  if (auto expression = raw.objectAs<language::TovikExpressionContext>()) {
    const VariableSet reads = readsOf(*expression);
    const bool overWidths =
        !reads.empty() && !widthVariables_.empty() &&
        std::all_of(reads.items().begin(), reads.items().end(),
                    [&](const VariablePtr& variable) { return widthVariables_.contains(variable.get()); });
    if (overWidths) {
      if (auto translated = translateContainerExpr(*expression, widthVariables_)) {
        if (const auto* condition = std::get_if<ContainerCondition>(&*translated)) {
          const bool now = truthy(buildTimeValue(raw));
          StyleMap hidden;
          hidden.set("display", "none");
          StyleMap shown;
          shown.set("display", display.value_or("revert"));
          node.containerStyles.set(now ? condition->negated : condition->query, now ? hidden : shown);
          registerNode(containerNodes_, &node);
          addressedNodes_.insert(&node);
          if (!now) node.styles.set("display", "none");
          return;
        }
      }
    }
  }
  Binding binding;
  binding.target = BindTarget::style;
  binding.name = "display";
  binding.coerce = "shown";
  if (display) binding.shownValue = *display;
  if (auto variable = raw.objectAs<language::TovikSubscribeVariable>()) {
    binding.variable = variable;
  } else {
    binding.expression = raw.objectAs<language::TovikExpressionContext>();
  }
  node.bindings.push_back(std::move(binding));
  if (!truthy(buildTimeValue(raw))) node.styles.set("display", "none");
}

void WebCompiler::bindIgnoring(const TovikElement& element, WebNode& node) {
  TovikValue raw = ElementRead::rawAt(element, std::string("ignoring"));
  Binding binding;
  binding.target = BindTarget::style;
  binding.name = "pointer-events";
  binding.coerce = "ignoring";
  if (auto variable = raw.objectAs<language::TovikSubscribeVariable>()) {
    binding.variable = variable;
  } else if (auto expression = raw.objectAs<language::TovikExpressionContext>();
             expression && expression->isReactive()) {
    binding.expression = expression;
  } else {
    return;
  }
  node.bindings.push_back(std::move(binding));
}

// The served font knows "home", not "home_baseline": the icon asks for the bare name, as the
// renderer does with the same font.
void WebCompiler::useBareIconName(const TovikElement& element, WebNode& node) {
  if (ElementRead::strAt(element, std::string("font")).value_or("material") != "material") return;
  auto name = ElementRead::strAt(element, std::int64_t{0});
  if (!name) name = ElementRead::strAt(element, std::string("icon"));
  const std::string bare = IconWebNames::snakeName(name.value_or(""));
  node.text = bare;
  node.attributes.set("data-icon", bare);
  for (Binding& binding : node.bindings) {
    if (binding.wrap) binding.wrap = IconWebNames::bareLigatureJs();
  }
}

void WebCompiler::applyAnchor(const TovikElement& element, WebNode& node) {
  auto key = ElementRead::strAt(element, std::string("key"));
  if (!key || key->size() < 2 || !key->starts_with("#")) return;
  std::string id = key->substr(1);
  if (anchorIds_.contains(id)) {
    warn("web_duplicate_id", "Имя «" + id + "» занято дважды: `key:\"#" + id +
                                 "\"` стоит на двух узлах. На сайте обе ветки `if:` лежат в документе, "
                                 "поэтому якорь ведёт в ту, что "
                                 "записана первой, — как правило, в погашенную. Дайте веткам разные имена.");
  } else {
    anchorIds_.insert(id);
  }
  node.attributes.set("id", id);
  node.anchor = id;
  usesAnchors_ = true;
}

void WebCompiler::refineSemantics(WebNode& root) {
  auto localise = [this](const std::string& href) { return localised(href); };
  auto heading = SemanticPasses::inferSemanticTags(root, localise);
  if (heading && !pageDescription_) pageDescription_ = *heading;
  if (!ambient_.localePrefix.empty() || !ambient_.pageAliases.empty())
    SemanticPasses::localiseLinks(root, localise);
  SemanticPasses::eagerFirstImages(root);
}

std::string WebCompiler::localised(const std::string& href) const {
  if (ambient_.localePrefix.empty() && ambient_.pageAliases.empty()) return href;
  if (!href.starts_with("/") || href.starts_with("//") || href == "/data" || href.starts_with("/data/"))
    return href;
  // The first segment runs to the next "/": a query or fragment stays part of it, so such an
  // address keeps its page name but still gets the locale prefix.
  std::string out = href;
  std::size_t end = out.find('/', 1);
  std::string segment = out.substr(1, end == std::string::npos ? std::string::npos : end - 1);
  if (const auto* alias = ambient_.pageAliases.find(segment)) {
    out = "/" + *alias + (end == std::string::npos ? "" : out.substr(end));
  }
  const std::string& prefix = ambient_.localePrefix;
  if (!prefix.empty() && out != prefix && !out.starts_with(prefix + "/")) out = prefix + out;
  return out;
}

void WebCompiler::applyNavigationLink(const TovikElement& element, WebNode& node) {
  for (const char* parameter : {"onTap", "onPressed"}) {
    auto callback = ElementRead::cbAt(element, parameter);
    if (!callback) continue;
    const auto* body = callbackBody(*callback);
    if (!body) continue;
    NavigatorCalls visitor;
    for (const language::ExprNode* statement : body->statements())
      language::acceptExpression(statement, visitor);
    if (!visitor.link || visitor.link->empty() || node.tagFixed) continue;
    const std::string& link = *visitor.link;
    node.tag = "a";
    // A link has no button type; the attribute would be read as a media type.
    node.attributes.erase("type");
    std::string address = (link.starts_with("#") || isExternalHref(link)) ? link : localised(sitePath(link));
    node.attributes.set("href", address);
    return;
  }
}

void WebCompiler::applyWebHint(const TovikElement& element, WebNode& node) {
  auto hint = ElementRead::objAt(element, "web");
  if (!hint) return;
  auto text = [&](const char* name) { return ElementRead::strAt(*hint, std::string(name)); };
  if (auto tag = text("tag"); tag && !tag->empty() && isAllowedHintTag(*tag)) {
    node.tag = *tag;
    node.tagFixed = true;
  }
  if (auto alt = text("alt")) node.attributes.set("alt", *alt);
  if (auto role = text("role")) node.attributes.set("role", *role);
  if (auto label = text("ariaLabel")) node.attributes.set("aria-label", *label);
  if (auto title = text("pageTitle")) {
    std::string trimmed(base::trim(*title));
    if (!trimmed.empty() && !pageTitle_) pageTitle_ = trimmed;
  }
  if (auto description = text("pageDescription")) {
    std::string trimmed(base::trim(*description));
    if (!trimmed.empty() && !pageDescription_) pageDescription_ = trimmed;
  }
  auto hrefVariable = ElementRead::varAt(*hint, std::string("href"));
  auto hrefExpression = ElementRead::exprAt(*hint, std::string("href"));
  if (hrefVariable || hrefExpression) {
    node.tag = "a";
    node.tagFixed = true;
    node.attributes.erase("type");
    Binding binding;
    binding.target = BindTarget::attribute;
    binding.name = "href";
    binding.variable = hrefVariable;
    binding.expression = hrefExpression;
    node.bindings.push_back(std::move(binding));
  }
  auto href = text("href");
  if (href) {
    node.tag = "a";
    node.attributes.erase("type");
    // A path from the site's root stays on the site however its slashes are written.
    const bool rooted = href->starts_with("/") || href->starts_with("\\");
    node.attributes.set("href", localised(rooted && !isExternalHref(href) ? sitePath(*href) : *href));
    node.tagFixed = true;
    if (text("download") == std::optional<std::string>("true")) node.attributes.set("download", "");
  }
  if (node.tag == "a" && text("newTab") != std::optional<std::string>("false") && isExternalHref(href)) {
    node.attributes.set("target", "_blank");
    node.attributes.set("rel", "noopener noreferrer");
  }
  if (auto jsonld = text("jsonld")) {
    std::string trimmed(base::trim(*jsonld));
    if (!trimmed.empty()) jsonLd_.push_back(trimmed);
  }
}

void WebCompiler::stampSource(const TovikElement& element, WebNode& node) {
  if (!element.file || !element.start) return;
  std::int64_t end = element.end.value_or(*element.start);
  node.attributes.set("data-tovik-src",
                      *element.file + ":" + std::to_string(*element.start) + ":" + std::to_string(end));
  if (element.name) node.attributes.set("data-tovik-name", *element.name);
}

void WebCompiler::collectValueBindings(const WebNode& node) {
  for (const Binding& binding : node.bindings) {
    if (binding.target == BindTarget::value && binding.variable) valueBound_.add(binding.variable);
  }
  for (const auto& child : node.children) collectValueBindings(*child);
}

void WebCompiler::place(WebNode& node) {
  bool needsId = addressedNodes_.contains(&node);
  for (Binding& binding : node.bindings) {
    if (!binding.placement) binding.placement = placementOf(binding);
    if (binding.placement == Placement::clientJs) needsId = true;
    if (binding.placement == Placement::css && binding.target == BindTarget::style) needsId = true;
  }
  if (needsId && !node.id) node.id = ids_.next();
  for (auto& child : node.children) place(*child);
}

std::string WebCompiler::canonStyle(const StyleMap& styles) {
  std::vector<std::pair<std::string, std::string>> sorted(styles.begin(), styles.end());
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string out;
  for (const auto& [name, value] : sorted) {
    if (!out.empty()) out += "; ";
    out += name + ": " + value;
  }
  return out;
}

bool WebCompiler::keepsInlineStyles(const WebNode& node) {
  return std::any_of(node.bindings.begin(), node.bindings.end(), [](const Binding& binding) {
    return binding.target == BindTarget::style && binding.name == std::optional<std::string>("display") &&
           !binding.state;
  });
}

bool WebCompiler::keepsWhitespace(const WebNode& node) {
  if (node.tag == "pre" || node.tag == "textarea") return true;
  const std::string* space = node.styles.find("white-space");
  return space &&
         (*space == "pre" || *space == "pre-wrap" || *space == "pre-line" || *space == "break-spaces");
}

std::string WebCompiler::frozenText(language::TovikExpressionContext& expression) {
  TovikValue value = expression.evaluate();
  return value.isNone() ? "" : language::tovikTextForm(value);
}

namespace {

// Class names: "r" and letters, "a".."z", "aa".."zz", ..., skipping the base sheet's own names.
class CompilerStyleClassNames {
 public:
  std::string next() {
    while (true) {
      std::string name = "r" + letters(counter_++);
      if (name != "rink" && name != "rbtn" && name != "rfadein" && name != "rpage" && name != "rtap" &&
          name != "rctl") {
        return name;
      }
    }
  }

 private:
  static std::string letters(long index) {
    std::string out;
    long n = index + 1;
    while (n > 0) {
      --n;
      out.insert(out.begin(), static_cast<char>('a' + n % 26));
      n /= 26;
    }
    return out;
  }
  long counter_ = 0;
};

void sanitizeStyles(StyleMap& styles, std::vector<std::string>& dropped) {
  std::vector<std::string> unsafe;
  for (const auto& [name, value] : styles) {
    if (!isSafeCssValue(value)) unsafe.push_back(name);
  }
  for (const auto& name : unsafe) {
    dropped.push_back(name);
    styles.erase(name);
  }
}

void sanitizeTree(WebNode& node, std::vector<std::string>& dropped) {
  sanitizeStyles(node.styles, dropped);
  for (auto& [condition, styles] : node.containerStyles) sanitizeStyles(styles, dropped);
  for (auto& [query, styles] : node.mediaStyles) sanitizeStyles(styles, dropped);
  for (auto& child : node.children) sanitizeTree(*child, dropped);
}

}  // namespace

void WebCompiler::buildStyleClasses(WebNode& root, std::string& css) {
  // Values that could end their declaration or the style element are left out first, so the
  // classes are counted over what is actually written.
  std::vector<std::string> dropped;
  sanitizeTree(root, dropped);
  for (const auto& property : dropped) {
    warn("web_unsupported_value", "`" + property + "`: the value cannot stand in a style sheet; left out");
  }
  std::vector<std::string> order;
  std::unordered_map<std::string, int> counts;
  std::set<std::string> forced;
  std::function<void(const WebNode&)> walk = [&](const WebNode& node) {
    if (!node.styles.empty() && !keepsInlineStyles(node)) {
      std::string text = canonStyle(node.styles);
      if (counts[text]++ == 0) order.push_back(text);
      if (!node.containerStyles.empty() || !node.mediaStyles.empty()) forced.insert(text);
    }
    for (const auto& child : node.children) walk(*child);
  };
  walk(root);
  CompilerStyleClassNames names;
  for (const auto& text : order) {
    if (counts[text] == 1 && !forced.contains(text)) continue;
    std::string name = names.next();
    styleClasses_[text] = name;
    css += "." + name + " { " + text + " }\n";
  }
}

void WebCompiler::hoistRuledStyles(WebNode& node, std::string& css) {
  if (!node.id || node.styles.empty() || !keepsInlineStyles(node)) return;
  std::vector<std::string> names;
  auto collect = [&](const language::TovikOrderedMap<std::string, StyleMap>& rules) {
    for (const auto& [condition, styles] : rules) {
      for (const auto& [name, value] : styles) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
      }
    }
  };
  collect(node.containerStyles);
  collect(node.mediaStyles);
  std::string pairs;
  for (const auto& name : names) {
    const std::string* value = node.styles.find(name);
    if (!value) continue;
    if (!pairs.empty()) pairs += " ";
    pairs += name + ": " + *value + ";";
    node.styles.erase(name);
  }
  if (!pairs.empty()) css += cssIdSelectorOf(node) + " { " + pairs + " }\n";
}

std::string WebCompiler::emitHtml(WebNode& node, std::string& css) {
  AttributeMap attributes = node.attributes;
  attributes.erase("data-hover-bg");
  for (const Binding& binding : node.bindings) {
    if (binding.placement == Placement::css && binding.target == BindTarget::style &&
        binding.name == std::optional<std::string>("background") &&
        binding.state == std::optional<std::string>("hover")) {
      const std::string* colour = node.attributes.find("data-hover-bg");
      if (colour && node.id && isSafeCssValue(*colour)) {
        css += cssIdSelectorOf(node) + ":hover { background: " + *colour + "; }\n";
      }
    }
  }
  if ((!node.containerStyles.empty() || !node.mediaStyles.empty()) && !node.id) node.id = ids_.next();
  if (node.id) attributes.set("id", domIdOf(node));
  hoistRuledStyles(node, css);
  if (!node.styles.empty()) {
    auto found = styleClasses_.find(canonStyle(node.styles));
    if (keepsInlineStyles(node) || found == styleClasses_.end()) {
      std::string style;
      for (const auto& [name, value] : node.styles) {
        if (!style.empty()) style += "; ";
        style += name + ": " + value;
      }
      attributes.set("style", style);
    } else if (const std::string* existing = attributes.find("class")) {
      attributes.set("class", *existing + " " + found->second);
    } else {
      attributes.set("class", found->second);
    }
  }
  std::string attributeText;
  for (const auto& [name, value] : attributes) {
    attributeText += " " + name + "=\"" + escapeAttr(isUrlAttribute(name) ? safeUrl(value) : value) + "\"";
  }
  std::optional<std::string> content;
  const Binding* textBinding = nullptr;
  for (const Binding& binding : node.bindings) {
    if (binding.target == BindTarget::text) {
      textBinding = &binding;
      break;
    }
  }
  if (textBinding) {
    if (textBinding->wrap && node.text) {
      content = escapeText(*node.text);
    } else if (!textBinding->expression) {
      content = node.text ? escapeText(*node.text) : "";
    } else {
      content = escapeText(frozenText(*textBinding->expression));
    }
  } else if (node.rawHtml) {
    content = *node.rawHtml;
  } else if (node.text) {
    content = escapeText(*node.text);
  }
  std::string out = "<" + node.tag + attributeText + ">";
  static const std::array<std::string_view, 4> voidTags = {"img", "input", "br", "hr"};
  if (node.children.empty()) {
    if (std::find(voidTags.begin(), voidTags.end(), node.tag) != voidTags.end()) return out;
    return out + content.value_or("") + "</" + node.tag + ">";
  }
  bool allSpans = std::all_of(node.children.begin(), node.children.end(),
                              [](const WebNodePtr& child) { return child->tag == "span"; });
  std::string separator = (keepsWhitespace(node) || allSpans) ? "" : "\n";
  out += separator;
  if (content && !content->empty()) out += *content + separator;
  for (auto& child : node.children) {
    std::string markup = emitHtml(*child, css);
    if (!markup.empty()) out += markup + separator;
  }
  return out + "</" + node.tag + ">";
}

}  // namespace tovik::web

/*
 * Turns document elements into views, component trees and child specs. buildWidgetFromTovikElement
 * and buildLogicFromElement mount the root, ask the element cache and fall back to an uncached
 * build, where the register supplies the builder for the element's name. Widget builders then go
 * through wrapWidgetElement, component builders through buildComponentNode, which bridges back to
 * views for ordinary widgets. An element must be mounted before its parameters are read, so each
 * path mounts first. The current register, the cache switch and the error hooks are shared through
 * the host in scope.
 */
#include "render/pipeline/build/tovik_build_pipeline.h"

#include <algorithm>

#include "language/elements/tovik_multi_child_element.h"
#include "language/elements/tovik_root_element.h"
#include "language/elements/tovik_single_child_element.h"
#include "language/expression/tovik_argument_scope.h"
#include "language/expression/tovik_expression_context.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/parent_data_view.h"
#include "render/builders/widgets/publishers/tovik_theme_builder.h"
#include "render/host/tovik_render_host.h"
#include "render/pipeline/build/tovik_element_cache.h"
#include "render/screen_facts/tovik_element_tag.h"
#include "render/pipeline/build/tovik_params_wrapper_options.h"
#include "render/pipeline/build/tovik_sliver_nesting.h"
#include "render/pipeline/canvas/tovik_animated.h"
#include "render/pipeline/canvas/tovik_parameters_component_wrapper.h"
#include "render/pipeline/canvas/tovik_canvas_repeat.h"
#include "render/renders/tovik_multi_child_widget.h"
#include "render/renders/tovik_single_child_widget.h"
#include "render/register/tovik_proxy_builder.h"
#include "render/register/tovik_register.h"

#include "render/runtime/actions/tovik_action_scope_keys.h"
#include "render/runtime/runtime_builders.h"

namespace tovik::render {

using language::TovikElement;
using language::TovikElementKind;
using language::TovikElementPtr;
using language::TovikValue;

namespace {

// These two components are assembled here from their element instead of through their builder's
// build method.
constexpr const char* kRepeatComponentName = "*Repeat";
constexpr const char* kAnimatedComponentName = "*Animated";

// The caller's register wins, then the one a running multi-child build has made current, then the
// default.
TovikRegister& chooseRegister(TovikRegister* given) {
  if (given) return *given;
  if (tovikRenderHost().build.current) return *tovikRenderHost().build.current;
  return TovikRegister::defaultRegister();
}

const std::string& nameOf(const TovikElement& element) {
  // Static because the function returns a reference, which must stay valid for a nameless element.
  static const std::string empty;
  return element.name ? *element.name : empty;
}

// Null for anything that is not an object, not a listenable, or a listenable that is not reactive,
// so callers need a single test.
TovikListenablePtr reactiveOf(const TovikValue& value) {
  if (!value.isObject()) return nullptr;
  auto listenable = std::dynamic_pointer_cast<language::TovikListenable>(value.asObject());
  return listenable && listenable->isReactive() ? listenable : nullptr;
}

void addUnique(std::vector<TovikListenablePtr>& into, TovikListenablePtr listenable) {
  // Compares pointers, so two distinct listenables with equal values are both kept.
  if (std::find(into.begin(), into.end(), listenable) == into.end()) into.push_back(std::move(listenable));
}

// Whether the element has the attribute, mounted or not (before mounting the value is still raw
// or an unprepared expression).
bool hasAttribute(const TovikElement& element, const std::string& name) {
  if (element.params.contains(name)) return true;
  if (element.mounted) return false;
  // An unmounted attribute may be spelled with or without the leading "@", as raw value or
  // expression: for "if" both "if" and "@if" are looked up in both maps.
  const language::TovikParamKey plain(name), declared("@" + name);
  return element.rawParams().contains(plain) || element.rawParams().contains(declared) ||
         element.expressions().contains(plain) || element.expressions().contains(declared);
}

// An object parameter line under an element with two children also sits in its children list;
// it is a parameter, never a child to build.
bool isBuildable(const TovikElement& child) { return child.kind() != TovikElementKind::object; }

// Unlike tovikIncludedChildren it does not evaluate `if`, so children that are hidden now are
// listed as well.
std::vector<TovikElementPtr> allChildren(const TovikElement& element) {
  std::vector<TovikElementPtr> children;
  if (auto* multi = dynamic_cast<const language::TovikMultiElement*>(&element)) {
    for (const TovikElementPtr& child : multi->children) {
      if (isBuildable(*child)) children.push_back(child);
    }
  } else if (auto* single = dynamic_cast<const language::TovikSingleElement*>(&element)) {
    if (single->child) children.push_back(single->child);
  }
  return children;
}

std::vector<TovikListenablePtr> repeatSignals(TovikElement& child) {
  return tovikRepeatSignals(child);
}

quillon::ViewRef buildError(const std::string& name, std::optional<std::string> message = std::nullopt,
                            std::optional<std::string> file = std::nullopt,
                            std::optional<std::int64_t> offset = std::nullopt) {
  // Without an error view hook the caller gets a null view. The error hook is not called on this
  // path.
  if (!tovikRenderHost().build.errorViewBuilder) return nullptr;
  TovikErrorInfo info;
  info.elementName = name;
  info.message = message ? std::move(*message) : "Unknown builder: " + name;
  info.sourceFile = std::move(file);
  info.sourceOffset = offset;
  return tovikRenderHost().build.errorViewBuilder(info);
}

// A fault of the document met while its element is prepared (an expression that does not
// compile, a limit it reaches) is reported and shows that element's error view, so that the rest
// of the document still builds. A builder's own failure is not caught here.
quillon::ViewRef failedElementView(TovikElement& element, const std::exception& error) {
  TovikErrorInfo info;
  info.elementName = nameOf(element);
  info.message = error.what();
  // Only set while an exception is being handled, so this function has to be called from inside a
  // catch block.
  info.error = std::current_exception();
  info.sourceFile = element.file();
  info.sourceOffset = element.start;
  if (tovikRenderHost().build.onError) tovikRenderHost().build.onError(info);
  quillon::ViewRef view =
      tovikRenderHost().build.errorViewBuilder ? tovikRenderHost().build.errorViewBuilder(info) : nullptr;
  // Falls back to an empty box, so a failed element never yields a null view here.
  return view ? view : tovikEmptyBox();
}

// Returns the view unchanged when no inspector is in use. The kind given by the caller holds
// unless the builder is marked as non-visual; a null builder, as for an unknown element, keeps it.
quillon::ViewRef maybeWrapInspector(TovikElement& element, const TovikElementBuilder* builder, quillon::ViewRef view,
                                    TovikRegister& tovikRegister,
                                    TovikVisualKind visualKind = TovikVisualKind::visual) {
  if (!view) return nullptr;
  const std::shared_ptr<InspectorRegistry>& inspector = tovikRegister.inspectorRegistryInUse();
  if (!inspector) return view;
  // Slivers and views carrying parent data stay bare, so that no tag comes between them and the
  // parent that deals with them.
  if (tovikElementIsSliver(element, &tovikRegister)) return view;
  if (tovikBuilderHas<TovikParentDataMixin>(builder)) return view;
  if (dynamic_cast<const quillon::ParentDataView*>(view.get())) return view;
  if (tovikBuilderHas<TovikNonVisualMixin>(builder)) visualKind = TovikVisualKind::nonVisual;
  return std::make_shared<TovikInspectorTag>(element.sharedFromThis(), inspector, visualKind,
                                             std::move(view));
}

// Restores the current register on every way out of a multi-child build.
class CurrentRegisterScope {
 public:
  // Saving the previous pointer lets multi-child builds nest: the inner one puts back the outer
  // one's register, not null.
  explicit CurrentRegisterScope(TovikRegister& tovikRegister) : saved_(tovikRenderHost().build.current) {
    tovikRenderHost().build.current = &tovikRegister;
  }
  ~CurrentRegisterScope() { tovikRenderHost().build.current = saved_; }
  CurrentRegisterScope(const CurrentRegisterScope&) = delete;
  CurrentRegisterScope& operator=(const CurrentRegisterScope&) = delete;

 private:
  TovikRegister* saved_;
};

// Builds an element whose builder makes views. If a parameter or a child condition can change, the
// build function goes into a parameters wrapper; otherwise it runs once, here.
quillon::ViewRef wrapWidgetElement(TovikElement& element, const TovikElementBuilderPtr& builder,
                                   TovikRegister& tovikRegister) {
  TovikParamsPtr params = TovikParams::fromElement(element);
  // The children's conditions belong to this element, because it decides which children to pass to
  // its builder.
  std::vector<TovikListenablePtr> extra = tovikChildConditions(element);
  // Such a builder looks at its children's parameters itself, so their listenables must trigger
  // its rebuild as well. The children are mounted first, since their parameters are read here.
  if (tovikBuilderHas<TovikReadsChildrenMixin>(builder.get())) {
    for (const TovikElementPtr& child : tovikIncludedChildren(element)) {
      mountTovikElement(*child);
      const TovikParamsPtr runParams = TovikParams::fromElement(*child);
      const std::vector<TovikListenablePtr>& read = runParams->reactiveListenables();
      extra.insert(extra.end(), read.begin(), read.end());
    }
  }
  const bool wrapped = params->isNeedWrapBuilder() || !extra.empty();

  // The build function outlives this call inside the wrapper; it holds the element weakly so
  // that a cached view never keeps its own element alive.
  std::weak_ptr<TovikElement> weakElement = element.sharedFromThis();
  // A plain pointer is captured, so the register must outlive each wrapper that holds the build
  // function.
  TovikRegister* registerPtr = &tovikRegister;
  std::function<quillon::ViewRef(const TovikParamsPtr&)> build;
  if (auto multi = std::dynamic_pointer_cast<TovikMultiWidgetBuilder>(builder)) {
    build = [weakElement, multi, registerPtr](const TovikParamsPtr& p) -> quillon::ViewRef {
      // The element may be gone by the time a wrapper runs the function again; the result is then
      // null.
      TovikElementPtr e = weakElement.lock();
      if (!e) return nullptr;
      // Lets builders that call buildWidgetFromTovikElement without a register get this one
      // through chooseRegister.
      CurrentRegisterScope current(*registerPtr);
      // The children are chosen anew on each run, so a changed `if` takes effect at the next
      // rebuild.
      return multi->build(p, tovikIncludedChildren(*e));
    };
  } else {
    auto single = std::dynamic_pointer_cast<TovikWidgetBuilder>(builder);
    build = [weakElement, single, registerPtr](const TovikParamsPtr& p) -> quillon::ViewRef {
      TovikElementPtr e = weakElement.lock();
      if (!e) return nullptr;
      TovikElementPtr child = tovikFirstIncludedChild(*e);
      // A builder with this mixin gets the child element first and may build it in its own way; a
      // null answer sends the child down the normal route below.
      if (const auto* own = dynamic_cast<const TovikBuildsChildElementMixin*>(single.get()); own && child) {
        if (quillon::ViewRef view = own->buildFromChildElement(p, child, *registerPtr)) return view;
      }
      quillon::ViewRef childView;
      if (child) {
        // The nesting is checked before the child is built: a sliver problem puts an explanatory
        // view in the child's place, and the child is not built at all.
        if (auto problem = tovikSliverNestingProblem(*single, *child, *registerPtr))
          childView = tovikMisnestedChildView(*single, *child, *problem);
        else
          childView = tovikBuildElementUncached(child, *registerPtr);
      }
      // The child view is null when there is no included child, so single-child builders have to
      // accept that.
      return single->build(p, childView);
    };
  }

  quillon::ViewRef view;
  if (wrapped) {
    TovikParamsWrapperOptions options;
    options.params = params;
    options.build = std::move(build);
    options.element = weakElement;
    options.elementName = element.name;
    options.sourceFile = element.file();
    options.sourceOffset = element.start;
    // Stated up front because the wrapper stands in for the view before its build function has
    // run.
    options.sliverness = tovikBuilderHas<TovikSliverMixin>(builder.get()) ? TovikSliverness::sliver : TovikSliverness::box;
    options.extraListenables = std::move(extra);
    view = makeTovikParamsWrapper(std::move(options));
  } else {
    view = build(params);
  }
  // The tag goes around the wrapper, not inside the build function, so a rebuild does not create a
  // new tag.
  return maybeWrapInspector(element, builder.get(), std::move(view), tovikRegister);
}

// State passed down while one component tree is built. Bridge components refer to views by
// position, so entries are only appended. The loop names and scope are set inside a repeat, and
// multi records that the tree needs the multi-child widget.
struct ComponentBuild {
  quillon::ViewList views;
  bool multi = false;
  std::vector<std::string> loopNames;
  std::shared_ptr<language::TovikArgumentScope> loopScope;
  bool inAnimated = false;
};

// Declared ahead because buildRepeat and buildAnimated call it and it calls them.
TovikComponentPtr buildComponentNode(const TovikElementPtr& element, TovikRegister& tovikRegister,
                                           ComponentBuild& record);

void rewriteLoopExpressions(TovikElement& element, const std::vector<std::string>& names,
                            const std::shared_ptr<language::TovikArgumentScope>& scope) {
  if (element.expressions().empty()) return;
  for (auto& [key, expression] : element.mutableExpressions()) {
    if (!expression) continue;
    language::TovikExpressionOptions options;
    options.argumentNames = names;
    // Keeps the two properties of the old expression; only the argument names and the scope
    // differ.
    options.hasArguments = expression->hasArguments();
    options.isTemplate = expression->isTemplate();
    auto copy = language::TovikExpressionContext::create(std::move(options));
    // The tokens are replayed into a new context, because the argument names are handed over at
    // creation.
    for (std::string_view token : expression->tokens()) copy->appendToken(token);
    // Keeps the original position, so that the copy still points at its place in the document.
    copy->setSource(expression->sourceFile(), expression->sourceOffset());
    copy->setArgumentScope(scope);
    expression = std::move(copy);
  }
  // A nested repeat rewrites its own template with its own names.
  if (nameOf(element) == kRepeatComponentName) return;
  for (const TovikElementPtr& child : element.childElements()) rewriteLoopExpressions(*child, names, scope);
}

// Duplicates are dropped across the whole subtree, since each level adds to the same list through
// addUnique.
void collectReactiveDepsDeep(const TovikElement& element, std::vector<TovikListenablePtr>& into) {
  tovikCollectReactiveDeps(element, into);
  for (const TovikElementPtr& child : element.childElements()) collectReactiveDepsDeep(*child, into);
}

TovikComponentPtr buildRepeat(const TovikElementPtr& element, TovikRegister& tovikRegister,
                                    ComponentBuild& record) {
  TovikParamsPtr params = TovikParams::fromElement(*element);
  // Made from the enclosing repeat's scope, which is null for an outermost repeat.
  auto scope = std::make_shared<language::TovikArgumentScope>(record.loopScope, std::make_shared<language::TovikMap>());
  // The repeat's own names come first, followed by those of the repeats around it: one level of
  // nesting gives index, count, index, count.
  std::vector<std::string> names{"index", "count"};
  names.insert(names.end(), record.loopNames.begin(), record.loopNames.end());

  std::vector<TovikElementPtr> templates = tovikIncludedChildren(*element);
  // A lone macros element is only a container here; its children serve as the templates.
  if (templates.size() == 1 && templates.front()->kind() == TovikElementKind::macros) {
    templates = templates.front()->childElements();
  }
  // Has to come before the nodes are built, because building reads parameters made from these
  // expressions. All templates share one scope, the same one given to the TovikRepeat.
  for (const TovikElementPtr& t : templates) rewriteLoopExpressions(*t, names, scope);

  // The templates get their own record, so the loop names and scope do not leak to elements after
  // the repeat.
  ComponentBuild inner;
  inner.loopNames = names;
  inner.loopScope = scope;
  std::vector<TovikComponentPtr> nodes;
  for (const TovikElementPtr& t : templates) {
    if (auto node = buildComponentNode(t, tovikRegister, inner)) nodes.push_back(std::move(node));
  }

  std::vector<TovikListenablePtr> dependencies;
  tovikCollectReactiveDeps(*element, dependencies);
  // Collected after the nodes are built: building mounts the templates, and before that their
  // parameters may still be raw.
  for (const TovikElementPtr& t : templates) collectReactiveDepsDeep(*t, dependencies);
  return std::make_shared<TovikRepeat>(TovikRepeatData{params, 0}, std::move(dependencies), std::move(scope),
                                       std::move(nodes));
}

TovikComponentPtr buildAnimated(const TovikElementPtr& element, TovikRegister& tovikRegister,
                                      ComponentBuild& record) {
  TovikParamsPtr params = TovikParams::fromElement(*element);
  const TovikValue* value = element->params.find("value");
  // If both are given, "of" wins and "controller" is ignored.
  const TovikValue* driver = element->params.find(element->params.contains("of") ? "of" : "controller");
  std::vector<TovikListenablePtr> dependencies;
  if (driver) {
    if (auto reactive = reactiveOf(*driver)) dependencies.push_back(std::move(reactive));
  }
  // Null when "value" is missing or is not a subscribed variable; the component is made all the
  // same.
  auto variable = value ? value->objectAs<language::TovikSubscribeVariable>() : nullptr;
  auto animated = std::make_shared<TovikAnimated>(std::move(variable), params, std::move(dependencies));

  // Resets the flag on every way out, exceptions included, so siblings built later see the earlier
  // value. Inside another animated element the saved value is true and stays true.
  struct RestoreFlag {
    bool& flag;
    bool saved;
    ~RestoreFlag() { flag = saved; }
  } restore{record.inAnimated, record.inAnimated};
  record.inAnimated = true;
  // Only the first included child is animated; further children are not built.
  if (TovikElementPtr child = tovikFirstIncludedChild(*element)) {
    if (auto node = buildComponentNode(child, tovikRegister, record)) animated->addChild(std::move(node));
  }
  return animated;
}

// Builds the node for one element and, through recursion, those below it. Mounting comes first
// because the parameters are read from the mounted element. A nameless element gives null, which
// callers skip.
TovikComponentPtr buildComponentNode(const TovikElementPtr& element, TovikRegister& tovikRegister,
                                           ComponentBuild& record) {
  mountTovikElement(*element);
  if (!element->name) return nullptr;
  TovikElementBuilderPtr builder = tovikRegister.builderFor(*element->name);
  if (auto component = std::dynamic_pointer_cast<TovikComponentBuilder>(builder)) {
    if (builder->elementName() == kRepeatComponentName) {
      record.multi = true;
      return buildRepeat(element, tovikRegister, record);
    }
    if (builder->elementName() == kAnimatedComponentName) {
      record.multi = true;
      return buildAnimated(element, tovikRegister, record);
    }
    std::vector<TovikElementPtr> children = tovikIncludedChildren(*element);
    const bool multiChild = component->needsComponentTree();
    // Decides whether parameters are handed over as they are. A lone component with one child and
    // changing parameters gets the wrapper; with two children, or inside a repeat or an animated
    // element, the same component is built directly.
    const bool direct = multiChild || children.size() >= 2 || record.loopScope || record.inAnimated;
    if (multiChild) record.multi = true;
    TovikParamsPtr params = TovikParams::fromElement(*element);
    TovikComponentPtr node;
    if (direct || !params->isNeedWrapBuilder()) {
      node = component->build(params);
    } else {
      node = std::make_shared<TovikParametersComponentWrapper>(
          params, [component](const TovikParamsPtr& fresh) { return component->build(fresh); });
    }
    if (!node) return nullptr;
    // The node's own type decides how many children it takes: a multi-child node all of them, a
    // single-child node the first, any other node none.
    if (auto* multi = dynamic_cast<TovikMultiChildrenComponent*>(node.get())) {
      for (const TovikElementPtr& child : children) {
        if (auto childNode = buildComponentNode(child, tovikRegister, record)) multi->addChild(std::move(childNode));
      }
    } else if (auto* single = dynamic_cast<TovikSingleChildComponent*>(node.get())) {
      if (!children.empty()) {
        if (auto childNode = buildComponentNode(children.front(), tovikRegister, record)) {
          single->addChild(std::move(childNode));
        }
      }
    }
    return node;
  }
  // Not a component: the element is built as an ordinary view and the component tree gets a bridge
  // to it.
  quillon::ViewRef view = tovikBuildElementUncached(element, tovikRegister);
  // A null view is replaced by an empty box, so that the bridge's position refers to a real view.
  record.views.push_back(view ? std::move(view) : tovikEmptyBox());
  return std::make_shared<TovikQuillonBridgeComponent>(record.views.size() - 1);
}

TovikChildSpecPtr buildLogicUncached(const TovikElementPtr& element, TovikRegister& tovikRegister) {
  // An expanded macro stands for its child, which goes back through the cached entry point under
  // its own element.
  if (element->kind() == TovikElementKind::macrosBuilt) {
    auto& built = static_cast<language::TovikMacrosBuiltElement&>(*element);
    return built.child ? buildLogicFromElement(built.child, &tovikRegister) : nullptr;
  }
  // A macros element that is not expanded has no spec; this is not reported as an error.
  if (element->kind() == TovikElementKind::macros) return nullptr;
  TovikElementBuilderPtr builder = tovikRegister.builderFor(nameOf(*element));
  if (auto logic = std::dynamic_pointer_cast<TovikChildSpecBuilder>(builder)) {
    mountTovikElement(*element);
    TovikParamsPtr params = TovikParams::fromElement(*element);
    return logic->build(params, buildChildSpecs(tovikIncludedChildren(*element)));
  }
  // An element that is not a spec is reported and skipped, so its siblings still build.
  if (tovikRenderHost().build.onError) {
    TovikErrorInfo info;
    info.elementName = nameOf(*element);
    info.message = "Invalid logic building: " + nameOf(*element);
    tovikRenderHost().build.onError(info);
  }
  return nullptr;
}

}  // namespace

// Repeated calls return at once, so each path can call it before it reads parameters.
void mountTovikElement(TovikElement& element) {
  if (element.mounted) return;
  element.setMountedToWidgetTree();
  // Action texts raised by this element's expressions go to its own document's handlers.
  tovikRememberExpressionScope(element);
  TovikThemeBuilder::attachLocalTheme(element);
}

// A build may start at any inner element; this prepares the document's root first, including its
// local theme. Elements between the two are not mounted here.
void tovikEnsureRootMounted(TovikElement& element) {
  if (element.root) mountTovikElement(*element.root);
}

quillon::ViewRef tovikEmptyBox() { return quillon::SizedBox::shrink(); }

quillon::ViewRef buildWidgetFromTovikElement(const TovikElementPtr& element, TovikRegister* tovikRegister) {
  if (!element) return nullptr;
  tovikEnsureRootMounted(*element);
  // The cache is asked by element alone, so a hit is returned whichever register the caller
  // passed.
  if (auto cached = TovikElementCache::cachedBuiltWidget(*element)) return *cached;
  quillon::ViewRef view = tovikBuildElementUncached(element, chooseRegister(tovikRegister));
  // Views are stored only when the host asks for it, while the lookup above happens in any case.
  if (tovikRenderHost().build.keepsBuiltViews) TovikElementCache::setCachedBuiltWidget(*element, view);
  return view;
}

quillon::ViewRef tovikBuildElementUncached(const TovikElementPtr& element, TovikRegister& tovikRegister) {
  TovikElementBuilderPtr builder = tovikRegister.builderFor(nameOf(*element));
  if (!builder) {
    // Placed at the element, so that the report points at its own line.
    if (!tovikRegister.buildsLeniently())
      return buildError(nameOf(*element), std::nullopt, element->file(), element->start);
    // On the design canvas an unknown element is transparent.
    std::vector<TovikElementPtr> children = tovikIncludedChildren(*element);
    quillon::ViewRef view;
    if (children.size() == 1) view = tovikBuildElementUncached(children.front(), tovikRegister);
    if (!view) view = tovikEmptyBox();
    return maybeWrapInspector(*element, nullptr, std::move(view), tovikRegister, TovikVisualKind::nonVisual);
  }
  try {
    mountTovikElement(*element);
  } catch (const std::exception& error) {
    return failedElementView(*element, error);
  }
  if (std::dynamic_pointer_cast<TovikMultiWidgetBuilder>(builder) || std::dynamic_pointer_cast<TovikWidgetBuilder>(builder)) {
    return wrapWidgetElement(*element, builder, tovikRegister);
  }
  if (std::dynamic_pointer_cast<TovikComponentBuilder>(builder)) {
    // One fresh record per component tree, filled by the recursion below and then moved into the
    // widget.
    ComponentBuild record;
    TovikComponentPtr root = buildComponentNode(element, tovikRegister, record);
    if (!root) return nullptr;
    if (record.multi) return std::make_shared<TovikMultiChildWidget>(std::move(root), std::move(record.views));
    // Without the multi flag the tree gets at most one view, the first, or null if no bridge was
    // made.
    quillon::ViewRef first = record.views.empty() ? nullptr : record.views.front();
    return std::make_shared<TovikSingleChildWidget>(std::move(root), std::move(first));
  }
  // The builder makes neither views nor components, as with a child spec builder, so there is
  // nothing to show.
  return nullptr;
}

// Keeps the order but drops elements without a spec, so positions in the result need not match
// those in the input.
std::vector<TovikChildSpecPtr> buildChildSpecs(const std::vector<TovikElementPtr>& elements) {
  std::vector<TovikChildSpecPtr> specs;
  for (const TovikElementPtr& element : elements) {
    if (auto spec = buildLogicFromElement(element, &TovikRegister::defaultRegister())) specs.push_back(std::move(spec));
  }
  return specs;
}

TovikChildSpecPtr buildLogicFromElement(const TovikElementPtr& element, TovikRegister* tovikRegister) {
  if (!element) return nullptr;
  tovikEnsureRootMounted(*element);
  // Works like the view cache, with its own entry per element.
  if (auto cached = TovikElementCache::cachedBuiltLogic(*element)) return *cached;
  TovikChildSpecPtr spec =
      buildLogicUncached(element, tovikRegister ? *tovikRegister : TovikRegister::defaultRegister());
  if (tovikRenderHost().build.keepsBuiltViews) TovikElementCache::setCachedBuiltLogic(*element, spec);
  return spec;
}

bool tovikChildIsIncluded(TovikElement& child) {
  // Without the attribute the child is accepted without being mounted. With it, the child is
  // mounted even if it turns out to be excluded, because the condition is read from its
  // parameters.
  if (!hasAttribute(child, "if")) return true;
  mountTovikElement(child);
  return TovikParams::fromElement(child)->get<bool>("if", true);
}

std::vector<TovikElementPtr> tovikIncludedChildren(const TovikElement& element) {
  std::vector<TovikElementPtr> included;
  if (auto* multi = dynamic_cast<const language::TovikMultiElement*>(&element)) {
    // A copy: evaluating an `if` must not see the list change under it.
    const std::vector<TovikElementPtr> children = multi->children;
    included.reserve(children.size());
    for (const TovikElementPtr& child : children) {
      if (isBuildable(*child) && tovikChildIsIncluded(*child)) included.push_back(child);
    }
  } else if (auto* single = dynamic_cast<const language::TovikSingleElement*>(&element)) {
    if (single->child && tovikChildIsIncluded(*single->child)) included.push_back(single->child);
  }
  return included;
}

// Stops at the first child that passes, so conditions of later children are neither evaluated nor
// mounted here, unlike in tovikIncludedChildren.
TovikElementPtr tovikFirstIncludedChild(const TovikElement& element) {
  if (auto* single = dynamic_cast<const language::TovikSingleElement*>(&element)) {
    return single->child && tovikChildIsIncluded(*single->child) ? single->child : nullptr;
  }
  if (auto* multi = dynamic_cast<const language::TovikMultiElement*>(&element)) {
    const std::vector<TovikElementPtr> children = multi->children;
    for (const TovikElementPtr& child : children) {
      if (isBuildable(*child) && tovikChildIsIncluded(*child)) return child;
    }
  }
  return nullptr;
}

std::vector<TovikListenablePtr> tovikChildConditions(const TovikElement& element) {
  std::vector<TovikListenablePtr> conditions;
  // Goes over excluded children too: a child hidden by a reactive `if` has to be watched, or its
  // parent would never learn that it should appear.
  for (const TovikElementPtr& child : allChildren(element)) {
    for (TovikListenablePtr& signal : repeatSignals(*child)) conditions.push_back(std::move(signal));
    if (!hasAttribute(*child, "if")) continue;
    mountTovikElement(*child);
    if (const TovikValue* condition = child->params.find("if")) {
      if (auto reactive = reactiveOf(*condition)) conditions.push_back(std::move(reactive));
    }
  }
  return conditions;
}

// The element is a sliver if its builder says so, or if it only passes its children through and
// one of those included is a sliver. This recursion lets a sliver be found under several
// transparent layers.
bool tovikElementIsSliver(TovikElement& element, TovikRegister* tovikRegister) {
  TovikRegister& reg = tovikRegister ? *tovikRegister : TovikRegister::defaultRegister();
  TovikElementBuilderPtr builder = reg.builderFor(nameOf(element));
  if (tovikBuilderHas<TovikSliverMixin>(builder.get())) return true;
  const bool transparent = tovikBuilderHas<TovikNonVisualMixin>(builder.get()) ||
                           dynamic_cast<const TovikProxyBuilder*>(builder.get()) ||
                           (builder && builder->elementName() == "Switcher") || (!builder && reg.buildsLeniently());
  if (!transparent) return false;
  for (const TovikElementPtr& child : tovikIncludedChildren(element)) {
    // One sliver child is enough, even among box children.
    if (tovikElementIsSliver(*child, &reg)) return true;
  }
  return false;
}

// Returns the first child whose "id" is plain text equal to the slot name, or null; an id that is
// not text never matches.
TovikElementPtr tovikGetChildById(const std::vector<TovikElementPtr>& children, const std::string& slotName) {
  for (const TovikElementPtr& child : children) {
    // The raw attribute: a mounted element keeps it among its parameters, an unmounted one among its raw values.
    const TovikValue* id = child->params.find("id");
    if (!id && !child->mounted) id = child->rawParams().find(language::TovikParamKey("id"));
    if (id && id->isText() && id->asText() == slotName) return child;
  }
  return nullptr;
}

// Covers only this element's own named and positional values. Entries already in the list are
// kept, so callers can gather several elements into one list.
void tovikCollectReactiveDeps(const TovikElement& element, std::vector<TovikListenablePtr>& into) {
  for (const auto& [name, value] : element.params) {
    if (auto reactive = reactiveOf(value)) addUnique(into, std::move(reactive));
  }
  for (const TovikValue& value : element.positional) {
    if (auto reactive = reactiveOf(value)) addUnique(into, std::move(reactive));
  }
}

}  // namespace tovik::render

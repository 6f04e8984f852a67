#include "render/builders/widgets/scrolling/tovik_scroll_builder.h"

#include <algorithm>
#include <limits>

#include "language/variables/tovik_callback_variable.h"
#include "quillon/animation/curves.h"
#include "render/builders/widgets/buttons/tovik_button_attributes.h"
#include "render/builders/widgets/page/tovik_page_reads.h"
#include "render/builders/widgets/text_input/tovik_text_field_values.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"
#include "render/runtime/wrappers/tovik_macros_builder.h"
#include "render/runtime/wrappers/tovik_variable.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {

using scroll::Milliseconds;

namespace {

using TovikScrollMacros = std::shared_ptr<language::TovikMacrosElement>;

TovikScrollMacros tovikScrollSlot(const std::vector<language::TovikElementPtr>& children, const std::string& id) {
  return std::dynamic_pointer_cast<language::TovikMacrosElement>(tovikGetChildById(children, id));
}

Milliseconds tovikScrollMillis(const TovikParams& params, const std::string& key, Milliseconds absent) {
  const auto value = params.get<std::optional<language::TovikDuration>>(key);
  return value ? Milliseconds(value->milliseconds) : absent;
}

std::optional<std::string> tovikScrollWord(const TovikParams& params, const std::string& key) {
  return params.get<std::optional<std::string>>(key);
}

quillon::Clip tovikScrollClip(const std::optional<std::string>& word) {
  if (word == "none") return quillon::Clip::none;
  if (word == "antiAlias") return quillon::Clip::antiAlias;
  if (word == "antiAliasWithSaveLayer") return quillon::Clip::antiAliasWithSaveLayer;
  return quillon::Clip::hardEdge;
}

quillon::ViewRef tovikScrollExpand(const TovikScrollMacros& macros, TovikMacrosArguments arguments) {
  return quillon::makeView<TovikMacrosBuilder>(macros, std::move(arguments));
}

language::TovikValue tovikScrollFlag(bool value) {
  return language::TovikValue(std::make_shared<TovikVariable>(language::TovikValue(value)));
}

// The selector, separator and underlay builders, each only where its template exists.
void tovikScrollSetSlotBuilders(scroll::TovikScrollView& view, const TovikScrollTemplates& t) {
  if (t.selector)
    view.selectorBuilder = std::make_shared<scroll::ScrollSelectorBuilder>(
        [macros = t.selector](quillon::BuildContext&, bool hasFocus) {
          TovikMacrosArguments arguments;
          arguments.set("isFocused", tovikScrollFlag(hasFocus));
          return tovikScrollExpand(macros, std::move(arguments));
        });
  auto indexed = [](const TovikScrollMacros& macros) -> scroll::ScrollIndexBuilderRef {
    if (!macros) return nullptr;
    return std::make_shared<scroll::ScrollIndexBuilder>([macros](quillon::BuildContext&, int index) {
      TovikMacrosArguments arguments;
      arguments.set("index", language::TovikValue(std::int64_t(index)));
      return tovikScrollExpand(macros, std::move(arguments));
    });
  };
  view.separatorBuilder = indexed(t.separator);
  view.underlayBuilder = indexed(t.underlay);
}

std::function<void(int, bool)> tovikScrollIndexCallback(const TovikParams& params) {
  return params.getCallback<std::function<void(int, bool)>>(
      "onIndexChanged", [](const language::TovikCallbackVariablePtr& callback) -> std::function<void(int, bool)> {
        return [callback](int index, bool isFocused) {
          auto arguments = std::make_shared<language::TovikMap>();
          arguments->set(language::TovikValue("index"), language::TovikValue(std::int64_t(index)));
          arguments->set(language::TovikValue("isFocused"), language::TovikValue(isFocused));
          callback->call(arguments);
        };
      });
}

std::function<void(int)> tovikScrollSelectCallback(const TovikParams& params) {
  return params.getCallback<std::function<void(int)>>(
      "onSelect", [](const language::TovikCallbackVariablePtr& callback) -> std::function<void(int)> {
        return [callback](int index) {
          auto arguments = std::make_shared<language::TovikMap>();
          arguments->set(language::TovikValue("index"), language::TovikValue(std::int64_t(index)));
          callback->call(arguments);
        };
      });
}

class TovikScrollWidgetState : public quillon::StateOf<TovikScrollWidget> {
 public:
  quillon::ViewRef build(quillon::BuildContext&) override {
    const TovikScrollWidget& w = view();
    auto v = std::make_shared<scroll::TovikScrollView>();
    v->itemCount = w.itemCount;
    v->initialIndex = w.initialIndex;
    v->config = w.config;
    v->autofocus = w.autofocus;
    v->onIndexChanged = w.onIndexChanged;
    v->onSelect = w.onSelect;
    v->itemBuilder = std::make_shared<scroll::ScrollItemBuilder>(
        [macros = w.templates.item](quillon::BuildContext&, int index, bool isFocused) {
          TovikMacrosArguments arguments;
          arguments.set("index", language::TovikValue(std::int64_t(index)));
          arguments.set("isFocused", tovikScrollFlag(isFocused));
          return tovikScrollExpand(macros, std::move(arguments));
        });
    tovikScrollSetSlotBuilders(*v, w.templates);
    return v;
  }
};

}  // namespace

std::unique_ptr<quillon::State> TovikScrollWidget::createState() const {
  return std::make_unique<TovikScrollWidgetState>();
}

scroll::TovikScrollBehavior TovikScrollBuilder::parseTovikScrollBehavior(std::string_view text) {
  return text == "ensureVisible" ? scroll::TovikScrollBehavior::ensureVisible : scroll::TovikScrollBehavior::center;
}

scroll::ScrollGridDelegate TovikScrollBuilder::parseScrollGridDelegate(const TovikParams& p) {
  const auto form = p.get<std::optional<std::string>>(0);
  if (form == "fixedCount")
    return scroll::FixedCountDelegate{int(std::max<std::int64_t>(1, p.get<std::int64_t>(1, 1)))};
  if (form == "maxExtent")
    return scroll::MaxExtentDelegate{p.get<double>(1, std::numeric_limits<double>::max())};
  return scroll::SingleAxisDelegate{};
}

scroll::AnimationConfig TovikScrollBuilder::parseAnimationConfig(const TovikParams& p) {
  const auto form = p.get<std::optional<std::string>>(0);
  if (form == "spring") {
    scroll::SpringAnimationConfig spring;
    spring.stiffness = p.get<double>("stiffness", 200.0);
    spring.damping = p.get<double>("damping", 25.0);
    spring.mass = p.get<double>("mass", 1.0);
    if (auto t = tovikReadObjectAttribute(p, "tolerance", "Tolerance",
                                          [](const TovikValueObject& o) { return TovikValueParser::parseTolerance(o); }))
      spring.tolerance = {t->distance, t->time, t->velocity};
    return spring;
  }
  scroll::CurvedAnimationConfig curved;
  if (form == "curved") {
    if (auto name = p.get<std::optional<std::string>>("curve"))
      // The parser's curve words keep the toolkit's table order; an unknown word is linear.
      curved.curve = &quillon::curveFor(static_cast<quillon::CurveKind>(int(TovikValueParser::parseCurve(*name))));
    curved.duration = tovikScrollMillis(p, "duration", Milliseconds(300));
  }
  return curved;
}

scroll::ScrollConfig TovikScrollBuilder::parseScrollConfig(const TovikParams& p) {
  scroll::ScrollConfig c;
  if (auto word = tovikScrollWord(p, "direction")) c.direction = TovikValueParser::parseAxis(*word);
  c.spacing = p.get<double>("spacing", 0.0);
  c.crossSpacing = p.get<double>("crossSpacing", 0.0);
  c.padding = tovikInsetsParam(p, "padding").value_or(quillon::EdgeInsets{});
  if (auto grid = p.get<std::optional<TovikParamsPtr>>("gridDelegate"); grid && *grid)
    c.gridDelegate = parseScrollGridDelegate(**grid);
  if (auto animation = p.get<std::optional<TovikParamsPtr>>("animationConfig"); animation && *animation)
    c.animationConfig = parseAnimationConfig(**animation);
  if (auto size = tovikReadObjectAttribute(p, "estimatedItemSize", "Size",
                                           [](const TovikValueObject& o) { return TovikValueParser::parseSize(o); }))
    c.estimatedItemSize = *size;
  c.clampEdges = p.get<bool>("clampEdges", true);
  if (tovikScrollWord(p, "textDirection") == "rtl") c.textDirection = quillon::TextDirection::rtl;
  c.clipBehavior = tovikScrollClip(tovikScrollWord(p, "clipBehavior"));
  c.keyDebounce = tovikScrollMillis(p, "keyDebounce", Milliseconds(0));
  c.heldKeyActivationDelay = tovikScrollMillis(p, "heldKeyActivationDelay", Milliseconds(80));
  if (auto word = tovikScrollWord(p, "defaultBehavior")) c.defaultBehavior = parseTovikScrollBehavior(*word);
  c.scrollWheelSensitivity = p.get<double>("scrollWheelSensitivity", 1.0);
  c.enableDragScroll = p.get<bool>("enableDragScroll", true);
  if (auto word = tovikScrollWord(p, "itemMouseCursor"))
    c.itemMouseCursor = tovikToolkitValue(TovikValueParser::parseMouseCursor(*word));
  c.keepAliveEnabled = p.get<bool>("keepAliveEnabled", false);
  c.cacheExtent = p.get<std::optional<double>>("cacheExtent");
  c.shrinkWrap = p.get<std::optional<bool>>("shrinkWrap");
  return c;
}

quillon::ViewRef TovikScrollBuilder::build(const TovikParamsPtr& params,
                                           const std::vector<language::TovikElementPtr>& children) const {
  const TovikParams& p = *params;
  TovikScrollTemplates templates{tovikScrollSlot(children, "itemBuilder"), tovikScrollSlot(children, "selectorBuilder"),
                                 tovikScrollSlot(children, "separatorBuilder"),
                                 tovikScrollSlot(children, "underlayBuilder")};
  scroll::ScrollConfigRef config = scroll::TovikScrollView::defaultConfig();
  if (auto object = p.get<std::optional<TovikParamsPtr>>("config"); object && *object)
    config = std::make_shared<const scroll::ScrollConfig>(parseScrollConfig(**object));
  const int initialIndex = int(p.get<std::int64_t>("initialIndex", 0));
  const bool autofocus = p.get<bool>("autofocus", false);
  auto onIndexChanged = tovikScrollIndexCallback(p);
  auto onSelect = tovikScrollSelectCallback(p);
  const auto itemCount = p.get<std::optional<std::int64_t>>("itemCount");

  if (templates.item) {
    if (!itemCount) return tovikEmptyBox();
    auto widget = std::make_shared<TovikScrollWidget>(p.getWidgetKey());
    widget->itemCount = int(*itemCount);
    widget->initialIndex = initialIndex;
    widget->templates = templates;
    widget->config = config;
    widget->autofocus = autofocus;
    widget->onIndexChanged = std::move(onIndexChanged);
    widget->onSelect = std::move(onSelect);
    return widget;
  }

  std::vector<language::TovikElementPtr> items;
  for (const language::TovikElementPtr& child : children)
    if (child && !std::dynamic_pointer_cast<language::TovikMacrosElement>(child)) items.push_back(child);
  if (items.empty()) return tovikEmptyBox();
  auto view = std::make_shared<scroll::TovikScrollView>(p.getWidgetKey());
  view->itemCount = itemCount ? int(*itemCount) : int(items.size());
  view->initialIndex = initialIndex;
  view->config = config;
  view->autofocus = autofocus;
  view->onIndexChanged = std::move(onIndexChanged);
  view->onSelect = std::move(onSelect);
  view->itemBuilder = std::make_shared<scroll::ScrollItemBuilder>(
      [items](quillon::BuildContext&, int index, bool) -> quillon::ViewRef {
        if (index < 0 || size_t(index) >= items.size()) return tovikEmptyBox();
        quillon::ViewRef built = buildWidgetFromTovikElement(items[size_t(index)]);
        return built ? built : tovikEmptyBox();
      });
  tovikScrollSetSlotBuilders(*view, templates);
  return view;
}

const TovikParamTable* TovikScrollBuilder::paramTable() const {
  static const TovikParamTable table{
      "A lazily built list or grid driven by keys, remote, wheel or pointer, with a selector over the current item.",
      {tovikParamSpec("config", "dynamic", std::nullopt,
                      "Direction, spacing, padding, grid, animation and input settings; absent: the defaults."),
       tovikParamSpec("initialIndex", "int", "0", "The item that is current at first."),
       tovikParamSpec("autofocus", "bool", "false", "Whether the view takes the keyboard focus when shown."),
       tovikParamSpec("itemCount", "int?", std::nullopt,
                      "How many items; with an \"itemBuilder\" template it is required."),
       tovikParamSpec("onIndexChanged", "Function?", std::nullopt,
                      "Called with `index` and `isFocused` when the current item or the focus changes."),
       tovikParamSpec("onSelect", "Function?", std::nullopt,
                      "Called with `index` when the current item is activated or an item is tapped.")},
      {{std::string("itemBuilder"), false},
       {std::string("selectorBuilder"), false},
       {std::string("separatorBuilder"), false},
       {std::string("underlayBuilder"), false}}};
  return &table;
}

}  // namespace tovik::render

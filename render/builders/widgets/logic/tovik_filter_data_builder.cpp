#include "render/builders/widgets/logic/tovik_filter_data_builder.h"

#include <functional>
#include <optional>
#include <vector>

#include "base/async/lifetime.h"
#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_callback_variable.h"
#include "language/variables/tovik_member_subscribe_variable.h"
#include "quillon/views/binding.h"
#include "quillon/views/stateful_view.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/builders/widgets/logic/tovik_logic_reads.h"
#include "render/builders/widgets/text/param_rows.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/runtime/repeat/tovik_repeat.h"

namespace tovik::render {
namespace {

using language::TovikValue;

// Where FilterData reads its list, and what tells it of changes.
struct ListSource {
  std::function<TovikValue()> read = [] { return TovikValue::list(); };
  std::shared_ptr<language::TovikListenable> listenable;

  static std::optional<ListSource> of(const TovikValue& from) {
    if (auto variable = from.objectAs<language::TovikSubscribeVariable>()) {
      return ListSource{[variable] { return variable->value(); }, variable};
    }
    if (auto expression = from.objectAs<language::TovikExpressionContext>()) {
      return ListSource{[expression] { return expression->evaluate(); }, expression};
    }
    if (from.isList()) return ListSource{[from] { return from; }, nullptr};
    return std::nullopt;
  }
};

class TovikFilterDataWidget : public quillon::StatefulView {
 public:
  explicit TovikFilterDataWidget(quillon::KeyRef key) : StatefulView(std::move(key)) {}
  TovikValue from;
  language::TovikCallbackVariablePtr where;
  language::TovikSubscribeVariablePtr data;
  language::TovikSubscribeVariablePtr count;
  quillon::ViewRef child;
  std::unique_ptr<quillon::State> createState() const override;
};

void writeTarget(const language::TovikSubscribeVariablePtr& target, const TovikValue& value, TovikNotify notify) {
  if (!target || dynamic_cast<language::TovikMemberSubscribeVariable*>(target.get())) return;
  tovikWriteVariable(*target, value, notify);
}

class TovikFilterDataWidgetState : public quillon::StateOf<TovikFilterDataWidget> {
 public:
  void initState() override {
    start();
    apply(TovikNotify::silently);
  }
  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const TovikFilterDataWidget&>(oldView);
    if (old.from.identical(view().from) && old.where == view().where && old.data == view().data) return;
    stop(old);
    start();
    apply(TovikNotify::silently);
    quillon::WidgetsQuillonBinding::instance()->scheduler().addPostFrameCallback(
        [this, alive = alive_.token()](quillon::FrameDuration) {
          if (alive.ended()) return;
          if (view().data) view().data->notifyListeners();
          if (view().count) view().count->notifyListeners();
        });
  }
  void dispose() override {
    alive_.end();
    stop(view());
  }
  quillon::ViewRef build(quillon::BuildContext&) override { return tovikChildOrEmpty(view().child); }

 private:
  void start() {
    source_ = ListSource::of(view().from).value_or(ListSource{});
    if (source_.listenable) source_.listenable->addListener(listener_);
    if (view().where) view().where->addDependencyListener(listener_);
  }
  void stop(const TovikFilterDataWidget& old) {
    if (source_.listenable) source_.listenable->removeListener(listener_);
    if (old.where) old.where->removeDependencyListener(listener_);
  }
  void apply(TovikNotify notify) {
    const TovikFilterDataWidget& v = view();
    std::vector<TovikValue> kept;
    const TovikValue list = source_.read();
    if (list.isList() && list.asList() && v.where) {
      const std::vector<std::string>& names = v.where->argumentNames();
      // A copy: the callback may change the list it filters.
      const std::vector<TovikValue> items = list.asList()->items;
      for (std::size_t i = 0; i < items.size(); ++i) {
        language::TovikMapPtr arguments;
        if (!names.empty()) {
          arguments = std::make_shared<language::TovikMap>();
          arguments->set(TovikValue(names.front()), items[i]);
        }
        const TovikValue answer = v.where->call(arguments);
        if (answer.isBool() && answer.asBool()) kept.push_back(items[i]);
      }
    }
    const auto size = static_cast<std::int64_t>(kept.size());
    writeTarget(v.data, TovikValue::list(std::move(kept)), notify);
    writeTarget(v.count, TovikValue(size), notify);
  }

  ListSource source_;
  base::Lifetime alive_;
  language::TovikListener listener_ = language::makeTovikListener([this] {
    if (mounted()) apply(TovikNotify::withListeners);
  });
};

std::unique_ptr<quillon::State> TovikFilterDataWidget::createState() const {
  return std::make_unique<TovikFilterDataWidgetState>();
}

}  // namespace

quillon::ViewRef TovikFilterDataBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  auto widget = std::make_shared<TovikFilterDataWidget>(p.getWidgetKey());
  widget->from = p["from"];
  const TovikValue rawWhere = p["where"];
  widget->where = rawWhere.objectAs<language::TovikCallbackVariable>();
  if (!ListSource::of(widget->from)) {
    p.reportCoercion("from", widget->from, "list variable or expression");
  } else if (!widget->where) {
    p.reportCoercion("where", rawWhere, "where:(item){…}");
  }
  widget->data = tovikRawVariable(p, "data");
  widget->count = tovikRawVariable(p, "count");
  widget->child = child;
  return widget;
}

const TovikParamTable* TovikFilterDataBuilder::paramTable() const {
  static const TovikParamTable table{
      "Keeps the items of a list for which where answers true, and publishes them and their number.",
      {tovikNamedParam("from", "dynamic", "A list variable, an expression or a literal list."),
       tovikNamedParam("where", "Function?", "Called with each item; true keeps it."),
       tovikNamedParam("data", "dynamic", "The variable that receives the kept items."),
       tovikNamedParam("count", "dynamic", "The variable that receives their number."),
       tovikNamedParam("key", "String?", "The view's key; \"#name\" gives a global key.")},
      {{std::nullopt, false}},
      false};
  return &table;
}

}  // namespace tovik::render

#include "product_ui/data/product_data_element.h"

#include "base/async/lifetime.h"
#include "editor/builders/editor_output_write.h"
#include "quillon/foundation/change_notifier.h"
#include "quillon/views/binding.h"
#include "quillon/views/stateful_view.h"
#include "render/builders/widgets/data/tovik_lifecycle_slots.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::product_ui {
namespace {

class ProductDataView : public quillon::StatefulView {
 public:
  ProductDataView(const ProductDataDefinition* definition, std::vector<language::TovikValue> outputs,
                  std::map<std::string, std::string> texts,
                  std::map<std::string, language::TovikValue> settings, render::TovikLifecycleSlots slots,
                  quillon::KeyRef key)
      : StatefulView(std::move(key)),
        definition(definition),
        outputs(std::move(outputs)),
        texts(std::move(texts)),
        settings(std::move(settings)),
        slots(std::move(slots)) {}
  const ProductDataDefinition* definition;
  std::vector<language::TovikValue> outputs;
  std::map<std::string, std::string> texts;
  std::map<std::string, language::TovikValue> settings;
  render::TovikLifecycleSlots slots;
  std::unique_ptr<quillon::State> createState() const override;
};

class ProductDataState : public quillon::StateOf<ProductDataView> {
 public:
  void initState() override {
    if (view().definition->session) session_ = view().definition->session();
    if (view().definition->sources)
      for (quillon::Listenable* source : view().definition->sources())
        if (source) handles_.push_back(source->addListener([this] { changed(); }));
    if (view().definition->afterFirstFrame)
      if (auto* binding = quillon::WidgetsQuillonBinding::instance()) {
        const base::LifetimeToken alive = alive_.token();
        binding->scheduler().addPostFrameCallback([this, alive](quillon::FrameDuration) {
          if (alive.alive() && mounted()) view().definition->afterFirstFrame();
        });
      }
  }

  // The first publication waits for the surroundings, which the values may read.
  void didChangeDependencies() override {
    const bool first = !published_;
    publish(published_ || view().definition->announceFirst);
    if (first && session_) {
      const base::LifetimeToken alive = alive_.token();
      session_->start([this, alive] {
        if (alive.alive()) changed();
      });
    }
  }

  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const ProductDataView&>(oldView);
    if (old.texts != view().texts || old.settings != view().settings) {
      publish(true);
      if (session_) session_->updated({old.texts, &context(), old.settings}, inputs());
      return;
    }
    for (std::size_t i = 0; i < view().outputs.size(); ++i)
      if (!(old.outputs[i] == view().outputs[i])) return publish(true);
  }

  void dispose() override {
    handles_.clear();
    alive_.end();
    session_.reset();
  }

  quillon::ViewRef build(quillon::BuildContext&) override {
    const ProductDataDefinition& definition = *view().definition;
    render::TovikAsyncState state = render::TovikAsyncState::ready;
    if (session_)
      state = session_->slot();
    else if (definition.slot)
      state = definition.slot();
    else if (definition.shownState)
      state = definition.shownState();
    return render::buildLifecycleSlot(view().slots, state);
  }

 private:
  void changed() {
    if (!mounted()) return;
    publish(true);
    setState([] {});
  }

  ProductDataInputs inputs() { return {view().texts, &context(), view().settings}; }

  void publish(bool announce) {
    published_ = true;
    const ProductDataInputs given = inputs();
    const std::vector<language::TovikValue> values =
        session_ ? session_->values(given) : view().definition->values(given);
    for (std::size_t i = 0; i < values.size() && i < view().outputs.size(); ++i)
      editor::writeEditorOutput(view().outputs[i], values[i], !announce);
  }

  bool published_ = false;
  std::vector<quillon::ListenerHandle> handles_;
  std::shared_ptr<ProductDataSession> session_;
  base::Lifetime alive_;
};

std::unique_ptr<quillon::State> ProductDataView::createState() const {
  return std::make_unique<ProductDataState>();
}

}  // namespace

const std::string& ProductDataInputs::text(const std::string& name) const {
  static const std::string kEmpty;
  auto found = texts.find(name);
  return found == texts.end() ? kEmpty : found->second;
}

bool ProductDataInputs::flag(const std::string& name) const {
  auto found = settings.find(name);
  return found != settings.end() && found->second.isBool() && found->second.asBool();
}

std::int64_t ProductDataInputs::integer(const std::string& name, std::int64_t fallback) const {
  auto found = settings.find(name);
  if (found == settings.end()) return fallback;
  if (found->second.isInt()) return found->second.asInt();
  if (found->second.isReal()) return static_cast<std::int64_t>(found->second.asReal());
  return fallback;
}

ProductDataBuilder::ProductDataBuilder(ProductDataDefinition definition)
    : TovikMultiWidgetBuilder(definition.name), definition_(std::move(definition)) {
  std::vector<render::TovikParamSpec> specs;
  for (const std::string& name : definition_.outputs)
    specs.push_back(
        render::tovikParamSpec(name, "dynamic", std::nullopt, "Variable the element publishes into."));
  for (const std::string& name : definition_.texts)
    specs.push_back(
        render::tovikParamSpec(name, "String?", std::nullopt, "What the published values follow."));
  for (const auto& [name, type] : definition_.settings)
    specs.push_back(
        render::tovikParamSpec(name, type + "?", std::nullopt, "What the published values follow."));
  specs.push_back(render::tovikParamSpec("key", "String?", std::nullopt, "The view's key."));
  table_ = std::make_unique<render::TovikParamTable>(
      render::TovikParamTable{definition_.summary, std::move(specs), {{std::nullopt, false}}, false});
}

quillon::ViewRef ProductDataBuilder::build(const render::TovikParamsPtr& params,
                                           const std::vector<language::TovikElementPtr>& children) const {
  std::vector<language::TovikValue> outputs;
  // An output bound to anything but a variable fails here, shown in the element's place.
  for (const std::string& name : definition_.outputs) outputs.push_back(editor::editorOutputParam(*params, definition_.name, name));
  std::map<std::string, std::string> texts;
  for (const std::string& name : definition_.texts)
    texts[name] = params->get<std::optional<std::string>>(name).value_or("");
  std::map<std::string, language::TovikValue> settings;
  for (const auto& [name, type] : definition_.settings) settings[name] = (*params)[name];
  return quillon::makeView<ProductDataView>(
      &definition_, std::move(outputs), std::move(texts), std::move(settings),
      render::TovikLifecycleSlots::fromChildren(children), params->getWidgetKey());
}

ProductDataBuilder::~ProductDataBuilder() = default;

const render::TovikParamTable* ProductDataBuilder::paramTable() const { return table_.get(); }

language::TovikValue productRow(std::initializer_list<std::pair<const char*, language::TovikValue>> entries) {
  auto row = std::make_shared<language::TovikMap>();
  for (const auto& [key, value] : entries) row->set(key, value);
  return language::TovikValue(row);
}

}  // namespace tovik::product_ui

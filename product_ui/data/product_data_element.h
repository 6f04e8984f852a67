#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "language/values/tovik_value.h"
#include "render/builders/widgets/data/tovik_lifecycle_slots.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace quillon {
class Element;
class Listenable;
}  // namespace quillon

namespace tovik::product_ui {

// What a data element publishes from: its text parameters by name, and where it stands.
struct ProductDataInputs {
  std::map<std::string, std::string> texts;
  quillon::Element* context = nullptr;
  // The flag and number parameters by name, as given (none when left out).
  std::map<std::string, language::TovikValue> settings;
  const std::string& text(const std::string& name) const;
  // True only for a flag parameter set to true.
  bool flag(const std::string& name) const;
  // A whole-number parameter, else `fallback`.
  std::int64_t integer(const std::string& name, std::int64_t fallback) const;
};

// What one element of a definition keeps while it lives: data it loads for itself. `changed`
// republishes (announcing) and rebuilds while the element is shown; it may be called after the
// element is gone and then does nothing.
class ProductDataSession {
 public:
  virtual ~ProductDataSession() = default;
  // After the first publication.
  virtual void start(std::function<void()> changed) { (void)changed; }
  // No values: nothing is written this time.
  virtual std::vector<language::TovikValue> values(const ProductDataInputs& inputs) = 0;
  // Which child is shown.
  virtual render::TovikAsyncState slot() const { return render::TovikAsyncState::ready; }
  // After the element got other parameters and published them.
  virtual void updated(const ProductDataInputs& before, const ProductDataInputs& now) {
    (void)before;
    (void)now;
  }
};

// One data element of the product documents: draws nothing, writes values into the document's
// variables named by its output parameters and shows its ready child. It publishes quietly on
// insertion, then, announcing, whenever a source notifies or a parameter changes.
struct ProductDataDefinition {
  std::string name;
  std::string summary;
  // Variables written, in publishing order.
  std::vector<std::string> outputs;
  // Text parameters that change what is published.
  std::vector<std::string> texts;
  // Flag and number parameters that change what is published: name and type ("bool", "int").
  std::vector<std::pair<std::string, std::string>> settings;
  // One value per output.
  std::function<std::vector<language::TovikValue>(const ProductDataInputs&)> values;
  // Asked when the element is inserted; the element follows them while it lives.
  std::function<std::vector<quillon::Listenable*>()> sources;
  // Which child is shown; the ready one without.
  std::function<render::TovikAsyncState()> slot;
  // Elements that keep data of their own: a fresh session per element, used instead of `values`.
  std::function<std::shared_ptr<ProductDataSession>()> session;
  // The key map's element announces even its first publication.
  bool announceFirst = false;
  // Which child slot shows; the ready one when not given.
  std::function<render::TovikAsyncState()> shownState;
  // Run once after the first frame of each inserted element, while it is still there.
  std::function<void()> afterFirstFrame;
};

class ProductDataBuilder : public render::TovikMultiWidgetBuilder,
                           public render::TovikNonVisualMixin,
                           public render::TovikVariantContainerMixin {
 public:
  explicit ProductDataBuilder(ProductDataDefinition definition);
  ~ProductDataBuilder() override;
  quillon::ViewRef build(const render::TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const render::TovikParamTable* paramTable() const override;
  const ProductDataDefinition& definition() const { return definition_; }

 private:
  ProductDataDefinition definition_;
  std::unique_ptr<render::TovikParamTable> table_;
};

// A row map from key and value pairs.
language::TovikValue productRow(std::initializer_list<std::pair<const char*, language::TovikValue>> entries);

}  // namespace tovik::product_ui

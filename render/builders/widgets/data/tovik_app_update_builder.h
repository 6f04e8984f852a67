#pragma once

#include <functional>
#include <memory>

#include "render/pipeline/builders/tovik_builder_mixins.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

class TovikAppUpdateInterface;

// `AppUpdate`: the state of the running application's content updates in document variables,
// with actions to check for and apply them. The source is asked for each time it builds.
class TovikAppUpdateBuilder : public TovikMultiWidgetBuilder, public TovikNonVisualMixin, public TovikVariantContainerMixin {
 public:
  using SourceLookup = std::function<std::shared_ptr<TovikAppUpdateInterface>()>;
  explicit TovikAppUpdateBuilder(SourceLookup source) : TovikMultiWidgetBuilder("AppUpdate"), source_(std::move(source)) {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;

 private:
  SourceLookup source_;
};

}  // namespace tovik::render

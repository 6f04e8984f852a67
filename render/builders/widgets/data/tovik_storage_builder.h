#pragma once

#include <memory>

#include "render/pipeline/builders/tovik_builder_mixins.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

class TovikStorageController;
class TovikStorageInterface;

// `Storage`: binds every attribute holding a document variable to the storage key of its name.
class TovikStorageBuilder : public TovikWidgetBuilder, public TovikNonVisualMixin {
 public:
  TovikStorageBuilder(std::shared_ptr<TovikStorageInterface> storage, std::shared_ptr<TovikStorageController> controller)
      : TovikWidgetBuilder("Storage"), storage_(std::move(storage)), controller_(std::move(controller)) {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;

 private:
  std::shared_ptr<TovikStorageInterface> storage_;
  std::shared_ptr<TovikStorageController> controller_;
};

}  // namespace tovik::render

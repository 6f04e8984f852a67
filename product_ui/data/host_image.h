#pragma once

// "HostImage": picture bytes the host resolves from a key, such as the picture dialog's
// candidates and references; an empty box of the given size for an unknown key.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::product_ui {

using HostImageResolver = std::function<std::optional<std::vector<std::uint8_t>>(const std::string& key)>;

class HostImageBuilder : public render::TovikWidgetBuilder {
 public:
  explicit HostImageBuilder(HostImageResolver resolver)
      : TovikWidgetBuilder("HostImage"), resolver_(std::move(resolver)) {}
  quillon::ViewRef build(const render::TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const render::TovikParamTable* paramTable() const override;

 private:
  HostImageResolver resolver_;
};

}  // namespace tovik::product_ui

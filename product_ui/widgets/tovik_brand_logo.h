#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/async/future.h"
#include "quillon/views/stateless_view.h"

namespace tovik::product_ui {

// The interface project's logo file ("assets/logo_tovik.svg"), or none.
using BrandLogoBytes = std::function<base::Future<std::optional<std::vector<std::uint8_t>>>()>;

// The product's logo at the given height, its lines in the theme's text colour, followed by an
// "AI" chip.
class TovikBrandLogo : public quillon::StatelessView {
 public:
  TovikBrandLogo(BrandLogoBytes bytes, double size, quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)), bytes(std::move(bytes)), size(size) {}
  BrandLogoBytes bytes;
  double size;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
};

}  // namespace tovik::product_ui

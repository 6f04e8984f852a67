#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "product_ui/widgets/host_image_decode.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::product_ui {

class HostImageDecoder;

using HostImageBytes = std::shared_ptr<const std::vector<std::uint8_t>>;
// The bytes the host holds under an image key, or none.
using HostImageResolver = std::function<HostImageBytes(const std::string& key)>;

// Physical pixels to decode an extent at: none for an absent, non-positive or non-finite extent,
// else the extent times the pixel ratio rounded half away from zero.
std::optional<std::int64_t> hostImageDecodeExtent(std::optional<double> extent, double devicePixelRatio);

// "HostImage": the picture the host resolves from a key (first positional value, else "source"),
// decoded at its displayed size by the decoder's workers; an empty box of the given size for an
// unknown key or a picture that cannot be shown.
class HostImageBuilder : public render::TovikWidgetBuilder {
 public:
  HostImageBuilder(HostImageResolver resolver, std::shared_ptr<HostImageDecoder> decoder)
      : TovikWidgetBuilder("HostImage"), resolver_(std::move(resolver)), decoder_(std::move(decoder)) {}
  quillon::ViewRef build(const render::TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const render::TovikParamTable* paramTable() const override;

 private:
  HostImageResolver resolver_;
  std::shared_ptr<HostImageDecoder> decoder_;
};

}  // namespace tovik::product_ui

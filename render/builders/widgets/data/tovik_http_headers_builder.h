#pragma once

#include <memory>
#include <optional>
#include <string>

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

class TovikHttpHeadersInterface;

// `HttpHeaders`: every attribute becomes a default header of the host's document client.
class TovikHttpHeadersBuilder : public TovikWidgetBuilder {
 public:
  explicit TovikHttpHeadersBuilder(std::shared_ptr<TovikHttpHeadersInterface> headers)
      : TovikWidgetBuilder("HttpHeaders"), headers_(std::move(headers)) {}
  quillon::ViewRef build(const TovikParamsPtr& params, const quillon::ViewRef& child) const override;
  const TovikParamTable* paramTable() const override;

  // A document may not set `Host`, nor put a line break into a name or a value, which would let
  // it add headers of its own choosing; names are HTTP tokens.
  static bool isAllowedHeader(const std::string& name, const std::optional<std::string>& value);
  // Forgets the headers sent, for tests.
  static void forgetSentHeaders();

 private:
  std::shared_ptr<TovikHttpHeadersInterface> headers_;
};

}  // namespace tovik::render

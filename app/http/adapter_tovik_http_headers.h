#pragma once

#include <memory>

#include "render/runtime/hosts/tovik_http_headers_interface.h"

namespace tovik::app {

class CommonHttpHeaders;

// The renderer's default-headers hook: documents' header changes go to the common headers.
class AdapterTovikHttpHeaders final : public render::TovikHttpHeadersInterface {
 public:
  explicit AdapterTovikHttpHeaders(std::shared_ptr<CommonHttpHeaders> headers)
      : headers_(std::move(headers)) {}
  // An empty value removes the custom header.
  void setHeader(const std::string& name, const std::string& value) override;

 private:
  std::shared_ptr<CommonHttpHeaders> headers_;
};

}  // namespace tovik::app

/*
 * Forwards header changes to the shared common headers, from which later requests are built.
 */
#include "app/http/adapter_tovik_http_headers.h"

#include "app/http/common_http_headers.h"

namespace tovik::app {

void AdapterTovikHttpHeaders::setHeader(const std::string& name, const std::string& value) {
  headers_->setHeader(name, value);
}

}  // namespace tovik::app

/*
 * Builds the text form of a response, with the whole body appended unescaped.
 */
#include "render/runtime/hosts/tovik_http_response.h"

namespace tovik::render {

std::string TovikHttpResponse::toString() const {
  return "TovikHttpResponse statusCode: " + std::to_string(statusCode) + ", body: " + body;
}

}  // namespace tovik::render

#include "agents/http/request_body.h"

#include <utility>

namespace tovik::agents {

RequestBody::RequestBody(std::function<std::string()> write) : write_(std::move(write)) {}

const std::string& RequestBody::text() const {
  std::call_once(once_, [this] {
    text_ = write_();
    write_ = nullptr;
  });
  return text_;
}

}  // namespace tovik::agents

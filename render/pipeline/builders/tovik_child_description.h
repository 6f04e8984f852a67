#pragma once

#include <memory>
#include <string>

namespace tovik::render {

// What a child-spec builder gives: a piece of logic (a route description) rather than a view.
class TovikChildSpec {
 public:
  virtual ~TovikChildSpec() = default;
  virtual std::string typeName() const = 0;
};

using TovikChildSpecPtr = std::shared_ptr<TovikChildSpec>;

}  // namespace tovik::render

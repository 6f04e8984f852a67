#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "language/elements/tovik_ordered_map.h"
#include "web/web_builder.h"

namespace tovik::web {

// The web builders by element name.
class WebRegister {
 public:
  // The built-in register.
  static WebRegister defaults();
  // The names of the built-in register, in register order.
  static const std::vector<std::string_view>& defaultNames();

  // A later entry with the same name replaces an earlier one.
  void add(std::shared_ptr<const WebBuilder> builder);
  const WebBuilder* builderFor(const std::string& name) const;
  std::size_t size() const { return builders_.size(); }

 private:
  language::TovikOrderedMap<std::string, std::shared_ptr<const WebBuilder>> builders_;
};

}  // namespace tovik::web

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "language/expression/tovik_expression_function.h"

namespace tovik::render {

// The expression function `action`: offers an action text to the mounted `TovikActions` of the
// raising document's runtime scope, the most recently mounted first, until one accepts it.
class TovikActionFunction : public language::TovikExpressionFunction {
 public:
  using Handler = std::function<bool(const std::string& action)>;

  std::string name() const override { return "action"; }
  std::optional<language::TovikFnSignature> signature() const override;
  std::string className() const override { return "TovikActionFunction"; }
  language::TovikValue call(const language::TovikMap& args) const override;

  // Offers `action` to the handlers of the scope; dropped while a frame builds, lays out or paints.
  static void dispatch(const std::string& action, const std::optional<std::string>& scopeKey);

  // Registration by the mounted `TovikActions` views. The id removes exactly that entry.
  static std::int64_t addHandler(Handler handler, std::optional<std::string> scopeKey);
  static void removeHandler(std::int64_t id);
  static std::size_t handlerCount();

 private:
  struct Entry {
    std::int64_t id;
    std::optional<std::string> scopeKey;
    std::shared_ptr<Handler> handler;
  };
  // The process-wide list, oldest first.
  static std::vector<Entry>& handlers();
};

}  // namespace tovik::render

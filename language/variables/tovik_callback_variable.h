#pragma once

// What a handler parameter becomes: statements that run when called. Not listenable itself;
// dependency listeners go to the expression it was made from.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "language/values/tovik_value.h"
#include "language/variables/tovik_listenable.h"

namespace tovik::language {

class TovikCallbackVariable : public TovikObject {
 public:
  // One statement: given the named arguments (null when the caller passed none).
  using Statement = std::function<TovikValue(const TovikMapPtr& arguments)>;

  TovikCallbackVariable(std::vector<std::string> argumentNames, std::vector<Statement> callbacks,
                        std::shared_ptr<TovikListenable> expression = nullptr);

  const std::vector<std::string>& argumentNames() const { return argumentNames_; }
  const std::vector<Statement>& callbacks() const { return callbacks_; }
  // The expression context it was made from (a TovikExpressionContext), or null.
  const std::shared_ptr<TovikListenable>& expression() const { return expression_; }

  // Runs every statement in order; a failing one is skipped and leaves the result as it was.
  TovikValue call(const TovikMapPtr& arguments = nullptr) const;

  void addDependencyListener(const TovikListener& listener);
  void removeDependencyListener(const TovikListener& listener);

  std::int64_t id() const { return id_; }

  std::string typeName() const override { return "TovikCallbackVariable"; }
  std::string toString() const override;

 private:
  std::int64_t id_;
  std::vector<std::string> argumentNames_;
  std::vector<Statement> callbacks_;
  std::shared_ptr<TovikListenable> expression_;
};

using TovikCallbackVariablePtr = std::shared_ptr<TovikCallbackVariable>;

}  // namespace tovik::language

#pragma once

// `*Repeat`: paints its template once per iteration, with `index` and `count` in its argument
// scope for the template's expressions.

#include <cstdint>
#include <memory>
#include <vector>

#include "language/expression/tovik_argument_scope.h"
#include "render/pipeline/canvas/tovik_component.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::render {

struct TovikRepeatData {
  TovikParamsPtr params;
  std::int64_t count = 0;
  bool capReported = false;

  // The count from "count" (its integer part), else the length of "values" or "over"; never
  // negative, and capped at the safe item limit with a report.
  void resolve();
  // "index" = i and "count" into the scope's values.
  void fillScope(language::TovikArgumentScope& scope, std::int64_t i) const;
};

class TovikRepeat : public TovikMultiChildrenComponent {
 public:
  TovikRepeat(TovikRepeatData data, std::vector<TovikListenablePtr> listenables,
              std::shared_ptr<language::TovikArgumentScope> argumentScope, std::vector<TovikComponentPtr> templateNodes)
      : data_(std::move(data)),
        listenables_(std::move(listenables)),
        argumentScope_(std::move(argumentScope)),
        template_(std::move(templateNodes)) {}

  const TovikRepeatData& data() const { return data_; }
  // The reactive values the repeat and its template read, each once.
  const std::vector<TovikListenablePtr>& listenables() const { return listenables_; }
  const std::shared_ptr<language::TovikArgumentScope>& argumentScope() const { return argumentScope_; }
  const std::vector<TovikComponentPtr>& templateComponents() const { return template_; }
  std::string typeName() const override { return "TovikRepeat"; }

  std::int64_t repeatCount() const { return data_.count; }
  void resolveRepeatData() { data_.resolve(); }
  void setRepeatIteration(std::int64_t i) {
    if (argumentScope_) data_.fillScope(*argumentScope_, i);
  }
  void addReactiveListener(const language::TovikListener& listener) const;
  void removeReactiveListener(const language::TovikListener& listener) const;

 private:
  TovikRepeatData data_;
  std::vector<TovikListenablePtr> listenables_;
  std::shared_ptr<language::TovikArgumentScope> argumentScope_;
  std::vector<TovikComponentPtr> template_;
};

}  // namespace tovik::render

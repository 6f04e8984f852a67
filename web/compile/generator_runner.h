#pragma once

// Runs a page's data generators once, before the page is compiled: JSON files, filters, value
// maps, the clock and the position are written into the variables their elements declare, so
// the compile bakes them in. What must stay live in the browser comes back as client filters
// and page data.

#include <string>
#include <utility>
#include <vector>

#include "web/client/client_script_input.h"
#include "web/compile/render_plan.h"
#include "web/compile/script_fragments.h"
#include "web/compile/web_compiler.h"

namespace tovik::language {
class TovikElement;
}

namespace tovik::web {

class GeneratorRunner {
 public:
  explicit GeneratorRunner(AssetReader loadData) : loadData_(std::move(loadData)) {}

  void run(language::TovikElement& root);

  const PageData& pageData() const { return pageData_; }
  const std::vector<ClientFilter>& clientFilters() const { return clientFilters_; }

  // The quoted attributes of a MapValue, and then those of its `map` element, fully resolved.
  static std::vector<std::pair<std::string, language::TovikValue>> mapValueTable(
      const language::TovikElement& element);
  // "v" followed by the variable's process-wide number.
  static std::string dataKey(const language::TovikSubscribeVariable& variable);

 private:
  void collect(language::TovikElement& element, std::vector<language::TovikElement*>& out);
  void runJsonData(language::TovikElement& element);
  void runFilterData(language::TovikElement& element);
  void publish(language::TovikElement& element, const language::TovikValue& value);

  AssetReader loadData_;
  PageData pageData_;
  std::vector<ClientFilter> clientFilters_;
  VariableSet browserWritten_;
};

}  // namespace tovik::web

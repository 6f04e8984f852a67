/*
 * Runs the generators over the element tree, then copies their filters and page data into the
 * caller's containers, because the runner holding them ends with this call.
 */
#include "web/compile/passes/run_generators.h"

#include "web/compile/generator_runner.h"

namespace tovik::web::passes {

void runGenerators(const AssetReader& loadData, language::TovikElement& root,
                   std::vector<ClientFilter>& filters, PageData& data) {
  GeneratorRunner generators(loadData);
  generators.run(root);
  filters.insert(filters.end(), generators.clientFilters().begin(), generators.clientFilters().end());
  for (const auto& [key, value] : generators.pageData()) data.set(key, value);
}

}  // namespace tovik::web::passes

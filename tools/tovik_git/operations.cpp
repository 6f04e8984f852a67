/*
 * Builds the map from operation name to handler on the first call, by passing one map through each
 * group's registration function, then returns that same table.
 */
#include "tools/tovik_git/operations.h"

namespace tovik_git {

const std::map<std::string, Operation>& operationTable() {
  static const std::map<std::string, Operation> table = [] {
    std::map<std::string, Operation> all;
    addRepositoryOperations(all);
    addHistoryOperations(all);
    addChangeOperations(all);
    addBranchOperations(all);
    addIntegrationOperations(all);
    addConflictOperations(all);
    addRemoteOperations(all);
    addNetworkOperations(all);
    return all;
  }();
  return table;
}

}  // namespace tovik_git

#pragma once

#include <functional>
#include <map>
#include <string>

#include "tools/tovik_git/operation_answer.h"
#include "tools/tovik_git/operation_context.h"

namespace tovik_git {

using Operation = std::function<OperationAnswer(OperationContext&)>;

// Every operation the engine knows, by its wire name.
const std::map<std::string, Operation>& operationTable();

// Each group registers its operations into the table.
void addRepositoryOperations(std::map<std::string, Operation>& table);
void addHistoryOperations(std::map<std::string, Operation>& table);
void addChangeOperations(std::map<std::string, Operation>& table);
void addBranchOperations(std::map<std::string, Operation>& table);
void addIntegrationOperations(std::map<std::string, Operation>& table);
void addConflictOperations(std::map<std::string, Operation>& table);
void addRemoteOperations(std::map<std::string, Operation>& table);
void addNetworkOperations(std::map<std::string, Operation>& table);

}  // namespace tovik_git

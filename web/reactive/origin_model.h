#pragma once

// Where each reactive page variable's value comes from: fixed at build time, restored from the
// browser's storage, or written by the page's own client script. One model per page compile.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "language/values/tovik_value.h"
#include "web/compile/script_fragments.h"

namespace tovik::language {
class TovikElement;
class TovikSubscribeVariable;
}  // namespace tovik::language

namespace tovik::web {

enum class VarOrigin { constant, storage, clientMutated };

class OriginModel {
 public:
  static OriginModel analyze(const language::TovikElement& root);

  // Merges a tree the compiler built outside the page tree (an item template, for example).
  void absorb(const language::TovikElement& tree);
  void addClientData(const VariablePtr& variable, const language::TovikValue& initial);
  void markClientMutated(const VariableSet& variables);

  VarOrigin originOf(const language::TovikSubscribeVariable& variable) const;
  bool isStorage(const language::TovikSubscribeVariable& variable) const;
  bool isSessionScoped(const language::TovikSubscribeVariable& variable) const;
  std::string jsKey(const language::TovikSubscribeVariable& variable) const;

  bool isPageVariable(const language::TovikSubscribeVariable& variable) const;
  // The document name, or none for a variable the model has not met.
  const std::string* nameOf(const language::TovikSubscribeVariable& variable) const;
  language::TovikValue initialValue(const language::TovikSubscribeVariable& variable) const;

  const VariableSet& pageVariables() const { return pageVariables_; }
  const VariableSet& clientMutated() const { return clientMutated_; }
  const VariableSet& storageVariables() const { return storage_; }

 private:
  struct ScanSets {
    VariableSet pageVariables;
    VariableSet writes;
  };
  void scan(const language::TovikElement& element, ScanSets& sets);
  // Records the document name of a variable met first here, and gives it its key.
  void meet(const language::TovikSubscribeVariable& variable, const std::string& name);

  VariableSet pageVariables_;
  VariableSet clientMutated_;
  VariableSet storage_;
  VariableSet session_;
  std::unordered_map<const language::TovikSubscribeVariable*, std::string> names_;
  std::unordered_map<const language::TovikSubscribeVariable*, language::TovikValue> initial_;
  std::unordered_map<const language::TovikSubscribeVariable*, std::string> keys_;
  std::unordered_map<std::string, std::size_t> namesSeen_;
};

}  // namespace tovik::web

#pragma once

// A view into a variable along a path of member names. It has no listeners of its own: they
// go to the plain variable at the bottom of its chain of bases, so it fires on every change
// of that variable.

#include <string>
#include <vector>

#include "language/variables/tovik_subscribe_variable.h"

namespace tovik::language {

class TovikMemberSubscribeVariable : public TovikSubscribeVariable {
 public:
  TovikMemberSubscribeVariable(TovikSubscribeVariablePtr base, std::vector<std::string> path);

  const TovikSubscribeVariablePtr& base() const { return base_; }
  const std::vector<std::string>& path() const { return path_; }

  TovikValue value() const override;
  void addListener(const TovikListener& listener) override;
  void removeListener(const TovikListener& listener) override;

  std::string typeName() const override { return "TovikMemberSubscribeVariable"; }
  // "<member:" path joined with "." "=" value ">".
  std::string toString() const override;

 private:
  TovikSubscribeVariable& bottom() const;

  TovikSubscribeVariablePtr base_;
  std::vector<std::string> path_;
};

}  // namespace tovik::language

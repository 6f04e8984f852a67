/*
 * Gives a live view of a member: each read walks the path again from the base's present value, so
 * nothing is cached here. Subscribing goes to the variable beneath the views, and with a null base
 * reads start from none and subscription calls do nothing.
 */
#include "language/variables/tovik_member_subscribe_variable.h"

#include "language/variables/walk_member_path.h"

namespace tovik::language {

TovikMemberSubscribeVariable::TovikMemberSubscribeVariable(TovikSubscribeVariablePtr base,
                                                           std::vector<std::string> path)
    : base_(std::move(base)), path_(std::move(path)) {}

TovikValue TovikMemberSubscribeVariable::value() const {
  // A member base yields its own walked value, which is walked further.
  return walkMemberPath(base_ ? base_->value() : TovikValue(), path_);
}

TovikSubscribeVariable& TovikMemberSubscribeVariable::bottom() const {
  const TovikSubscribeVariable* variable = base_.get();
  // One step for each view stacked between this one and the plain variable; with a plain base the
  // loop does not run.
  while (auto* member = dynamic_cast<const TovikMemberSubscribeVariable*>(variable)) {
    variable = member->base_.get();
  }
  // The cast drops only the const of the local pointer, since base_ points to a mutable variable.
  return const_cast<TovikSubscribeVariable&>(*variable);
}

void TovikMemberSubscribeVariable::addListener(const TovikListener& listener) {
  if (base_) bottom().addListener(listener);
}

void TovikMemberSubscribeVariable::removeListener(const TovikListener& listener) {
  if (base_) bottom().removeListener(listener);
}

std::string TovikMemberSubscribeVariable::toString() const {
  std::string joined;
  for (std::size_t i = 0; i < path_.size(); ++i) {
    if (i) joined += '.';
    joined += path_[i];
  }
  return "<member:" + joined + "=" + tovikTextForm(value()) + ">";
}

}  // namespace tovik::language

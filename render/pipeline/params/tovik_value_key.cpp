/*
 * Compares and hashes keys by exact runtime type as well as by value, so a subclass holding an
 * equal value is a different key.
 */
#include "render/pipeline/params/tovik_value_key.h"

#include <typeinfo>

namespace tovik::render {

bool TovikValueKey::equals(const quillon::Key& other) const {
  if (typeid(other) != typeid(*this)) return false;
  return static_cast<const TovikValueKey&>(other).value_ == value_;
}

std::size_t TovikValueKey::hash() const { return language::TovikValueHash{}(value_) ^ typeid(*this).hash_code(); }

std::string TovikValueKey::toString() const { return "[<" + language::tovikTextForm(value_) + ">]"; }

}  // namespace tovik::render

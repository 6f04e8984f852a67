#include "render/pipeline/params/tovik_param_table.h"

namespace tovik::render {

const TovikParamSpec* TovikParamTable::find(std::string_view name) const {
  for (const TovikParamSpec& spec : params) {
    if (!spec.index && spec.name == name) return &spec;
  }
  return nullptr;
}

const TovikParamSpec* TovikParamTable::findPositional(int index) const {
  for (const TovikParamSpec& spec : params) {
    if (spec.index == index) return &spec;
  }
  return nullptr;
}

}  // namespace tovik::render

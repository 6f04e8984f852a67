#include "analysis/validators/layout/single_child_validator.h"

#include <algorithm>
#include <string>

#include "analysis/metadata/builder_metadata.h"
#include "analysis/metadata/builder_registry.h"
#include "analysis/parser/analysis_result.h"
#include "analysis/validators/element_fields.h"

namespace tovik::analysis {

namespace {

std::string adviceFor(bool branches) {
  if (branches) {
    return "These are branches of one condition: `Switcher {cond ? \"a\" : \"b\"}` with a child per case "
           "(`id:a`, "
           "`id:b`) mounts exactly one, so it fits where a single child is allowed. To show them together "
           "instead, "
           "put them in `Column`, `Row` or `Stack`.";
  }
  return "Put them in `Column`, `Row` or `Stack`. If they are branches of one condition, `Switcher` mounts "
         "exactly "
         "one child and fits here too.";
}

std::string adviceRuFor(bool branches) {
  if (branches) {
    return "Это ветки одного условия: `Switcher {cond ? \"a\" : \"b\"}` с ребёнком на каждый случай (`id:a`, "
           "`id:b`) монтирует ровно один, поэтому помещается там, где разрешён единственный ребёнок. Если же "
           "они "
           "должны стоять вместе — положите их в `Column`, `Row` или `Stack`.";
  }
  return "Положите их в `Column`, `Row` или `Stack`. А если это ветки одного условия — `Switcher` монтирует "
         "ровно "
         "одного ребёнка и помещается здесь же.";
}

}  // namespace

void SingleChildValidator::validate(const AnalysisResult& result, const BuilderRegistry& registry,
                                    std::vector<Diagnostic>& diagnostics) const {
  const auto& elements = result.elements();
  const auto takesOneChild = [&](const language::TovikElement& parent) {
    if (!parent.name || *parent.name == "Chain") return false;
    const BuilderMetadata* metadata = registry.getBuilder(*parent.name);
    return metadata != nullptr && metadata->type == BuilderType::widget;
  };
  for (const ChildGroup& group : groupByParent(elements, takesOneChild)) {
    const language::TovikElement& parent = *group.parent;
    if (group.children.size() < 2) continue;
    const bool branches = registry.getBuilder("Switcher") != nullptr &&
                          std::all_of(group.children.begin(), group.children.end(),
                                      [&](std::size_t i) { return elements.elementAt(i)->name == "Visibility"; });
    for (std::size_t k = 1; k < group.children.size(); ++k) {
      const auto& [child, range] = elements[group.children[k]];
      const std::string name = child->name.value_or("this element");
      diagnostics.push_back(Diagnostic{
          DiagnosticSeverity::error, range,
          "'" + *parent.name + "' takes ONE child, so only the first renders and '" + name +
              "' is dropped — silently, with no error and nothing to see on screen. " + adviceFor(branches),
          "dropped_child",
          "“" + *parent.name + "” принимает ОДНОГО ребёнка, поэтому отрисуется только первый, а “" + name +
              "” выбрасывается — молча, без ошибки и без следа на экране. " + adviceRuFor(branches)});
    }
  }
}

}  // namespace tovik::analysis

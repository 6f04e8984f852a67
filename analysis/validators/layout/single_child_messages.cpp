/*
 * Composes the English and Russian error for a child that will not render: a shared statement with
 * the parent's and child's names, then advice that depends on the kind of children.
 */
#include "analysis/validators/layout/single_child_messages.h"

namespace tovik::analysis {
namespace {

// For branches the advice leads with `Switcher` and offers a layout container second; for siblings
// the order is reversed. `adviceRuFor` makes the same split, so a new kind has to be handled in
// both or it falls through to the sibling advice.
std::string adviceFor(DroppedChildKind kind) {
  if (kind == DroppedChildKind::branches) {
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

std::string adviceRuFor(DroppedChildKind kind) {
  if (kind == DroppedChildKind::branches) {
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

FindingMessages droppedChildMessages(const std::string& parent, const std::string& child,
                                     DroppedChildKind kind) {
  // The English text comes first and the Russian second, each with the advice of its own language;
  // the same `kind` goes to both.
  return {"'" + parent + "' takes ONE child, so only the first renders and '" + child +
              "' is dropped — silently, with no error and nothing to see on screen. " + adviceFor(kind),
          "“" + parent + "” принимает ОДНОГО ребёнка, поэтому отрисуется только первый, а “" + child +
              "” выбрасывается — молча, без ошибки и без следа на экране. " + adviceRuFor(kind)};
}

}  // namespace tovik::analysis

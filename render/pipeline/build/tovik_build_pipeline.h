#pragma once

// The build pipeline: one parsed element becomes a view (or a piece of logic) through the builder
// its name is registered under. Builders call back in here for their children.

#include <string>
#include <vector>

#include "language/elements/tovik_element.h"
#include "quillon/views/view.h"
#include "render/pipeline/builders/tovik_child_description.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::render {

class TovikRegister;

// The view of an element, built once and cached on it. Without a register: the current one,
// else the default register.
quillon::ViewRef buildWidgetFromTovikElement(const language::TovikElementPtr& element,
                                             TovikRegister* tovikRegister = nullptr);

// The dispatch behind buildWidgetFromTovikElement, past the cache: builds anew on every call.
quillon::ViewRef tovikBuildElementUncached(const language::TovikElementPtr& element, TovikRegister& tovikRegister);

// The elements built as logic (against the default register), those that give none dropped.
std::vector<TovikChildSpecPtr> buildChildSpecs(const std::vector<language::TovikElementPtr>& elements);
// One element built as logic and cached; without a register, the default one.
TovikChildSpecPtr buildLogicFromElement(const language::TovikElementPtr& element,
                                        TovikRegister* tovikRegister = nullptr);

// Binds the element's parameters and attaches a local theme once; later calls do nothing.
void mountTovikElement(language::TovikElement& element);
// Mounts the root of the element's tree, so that document-level variables exist.
void tovikEnsureRootMounted(language::TovikElement& element);

// Whether a child takes part in building: no `if`, or an `if` that reads as true (or absent).
bool tovikChildIsIncluded(language::TovikElement& child);
// The included children in order, evaluated now: a multi element's included children, a
// single element's one child when included, nothing for other kinds.
std::vector<language::TovikElementPtr> tovikIncludedChildren(const language::TovikElement& element);
// The single element's child, or a multi element's first child, when included.
language::TovikElementPtr tovikFirstIncludedChild(const language::TovikElement& element);
// The reactive conditions of all children (repeat signals first, then a reactive `if`).
std::vector<TovikListenablePtr> tovikChildConditions(const language::TovikElement& element);
// Whether the element builds a sliver; without a register, the default one.
bool tovikElementIsSliver(language::TovikElement& element, TovikRegister* tovikRegister = nullptr);

// The first child whose raw `id` attribute equals the slot name, or null.
language::TovikElementPtr tovikGetChildById(const std::vector<language::TovikElementPtr>& children,
                                            const std::string& slotName);

// The raw attribute or positional values of the element that are reactive, in order.
void tovikCollectReactiveDeps(const language::TovikElement& element, std::vector<TovikListenablePtr>& into);

// An empty 0×0 box.
quillon::ViewRef tovikEmptyBox();

}  // namespace tovik::render

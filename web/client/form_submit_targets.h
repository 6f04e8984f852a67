#pragma once

// The page variables a form's submit writes: a field named after a page variable hands its
// value to that variable when the form submits, so the variable must live in the page state.

#include "web/compile/script_fragments.h"
#include "web/web_node.h"

namespace tovik::web {

class OriginModel;

// Variables named like a field of a form that has a submit button, each name held by exactly
// one page variable.
VariableSet formSubmitTargets(const WebNode& root, const OriginModel& origins);

}  // namespace tovik::web

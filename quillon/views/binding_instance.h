#pragma once

namespace quillon {

class WidgetsQuillonBinding;

// Makes `binding` the process's binding and gives back the one it replaced: a host that runs a
// second program in this process puts that program's binding in while the program runs.
WidgetsQuillonBinding* exchangeBindingInstance(WidgetsQuillonBinding* binding);

}  // namespace quillon

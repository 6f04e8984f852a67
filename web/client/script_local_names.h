#pragma once

// Gives the local variables, parameters and inner functions of a squeezed runtime piece the
// shortest names free in it. A name is renamed only where every use of it is bound inside a
// function of the piece, so nothing the page or the browser reaches by name changes. Top-level
// names, property names and object keys stay as written.

#include <string>
#include <string_view>

namespace tovik::web {

std::string shortenLocalNames(std::string_view script);

}  // namespace tovik::web

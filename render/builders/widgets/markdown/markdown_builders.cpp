/*
 * Adds one newly made TovikMarkdownBuilder to the register it is given; each call makes another.
 */
#include "render/builders/widgets/markdown/markdown_builders.h"

#include <memory>

#include "render/builders/widgets/markdown/tovik_markdown_builder.h"
#include "render/register/tovik_register.h"

namespace tovik::render {

void addMarkdownBuilders(TovikRegister& tovikRegister) {
  tovikRegister.addAllBuilders({std::make_shared<TovikMarkdownBuilder>()});
}

}  // namespace tovik::render

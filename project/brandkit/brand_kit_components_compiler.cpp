#include "project/brandkit/brand_kit_components_compiler.h"

#include "base/text/whitespace.h"
#include "project/brandkit/brand_kit.h"

namespace tovik::project {
namespace {

// The key trimmed, then everything but ASCII letters, digits and "_" removed.
std::string macroName(const std::string& key) {
  std::string name;
  for (const char c : base::trim(key)) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')
      name.push_back(c);
  }
  return name;
}

std::string textMacro(const std::string& key, const BrandTextStyle& style) {
  const std::string name = macroName(key);
  if (name.empty()) return {};
  const std::string path = "theme.textStyle." + std::string(base::trim(key));
  std::string macro = "@Text." + name + " $text\n  Text $text\n    #style fontSize:$" + path + ".fontSize";
  if (style.fontWeight) macro += " fontWeight:w" + std::to_string(*style.fontWeight);
  if (style.lineHeight) macro += " height:$" + path + ".height";
  if (style.letterSpacing) macro += " letterSpacing:$" + path + ".letterSpacing";
  if (style.fontFamily && !base::trim(*style.fontFamily).empty())
    macro += " fontFamily:$" + path + ".fontFamily";
  return macro;
}

std::string shadowMacro(const std::string& key) {
  const std::string name = macroName(key);
  if (name.empty()) return {};
  const std::string path = "theme.shadows." + std::string(base::trim(key));
  return "@Shadow." + name +
         "\n"
         "  Container child\n"
         "    #decoration\n"
         "      #boxShadow\n"
         "        :# color:$" +
         path + ".color blurRadius:$" + path + ".blur spreadRadius:$" + path +
         ".spread\n"
         "          #offset x:$" +
         path + ".x y:$" + path + ".y";
}

}  // namespace

bool BrandKitComponentsCompiler::hasContent(const BrandKit& kit) {
  const bool hasStyles = kit.typography && !kit.typography->styles.empty();
  return hasStyles || !kit.shadows.empty() || !kit.components.empty();
}

std::string BrandKitComponentsCompiler::compile(const BrandKit& kit) {
  if (!hasContent(kit)) return {};
  std::string document =
      "// Generated from Brand Kit " + kit.uid +
      " \u2014 do not edit.\n"
      "// @Text.* macros are derived from the kit typography; the rest are authored components.\n"
      "\n";
  auto append = [&document](const std::string& macro) {
    if (macro.empty()) return;
    document += macro;
    document += "\n\n";
  };
  if (kit.typography) {
    for (const auto& [key, style] : kit.typography->styles) append(textMacro(key, style));
  }
  for (const auto& [key, shadow] : kit.shadows) append(shadowMacro(key));
  for (const auto& component : kit.components) append(std::string(base::trimEnd(component.source)));
  return std::string(base::trimEnd(document));
}

}  // namespace tovik::project

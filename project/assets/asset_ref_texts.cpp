/*
 * Builds the two refusal reasons that quote a piece of the refused reference, by joining that
 * piece into a fixed Russian sentence.
 */
#include "project/assets/asset_ref_texts.h"

namespace tovik::project::asset_ref_texts {

std::string dotSegment(const std::string& segment) {
  return "сегмент \"" + segment + "\" начинается с точки — такие файлы в снимок проекта не попадают";
}

std::string localScheme(const std::string& scheme) {
  return "схема \"" + scheme + ":\" никуда не ведёт за пределами машины автора";
}

}  // namespace tovik::project::asset_ref_texts

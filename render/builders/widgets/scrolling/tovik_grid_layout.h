#pragma once

#include <memory>
#include <vector>

#include "quillon/scrolling/sliver_grid.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::render {

// The rows of a fixed-count grid: crossAxisCount, the two spacings and the aspect ratio.
std::vector<TovikParamSpec> tovikFixedGridRows();

// A fixed-count grid delegate from those attributes: a count below 1 is 1; an aspect ratio of
// zero or less (or not a number) is reported and counts as 1.
std::shared_ptr<quillon::SliverGridDelegateWithFixedCrossAxisCount> tovikFixedGridDelegate(const TovikParams& params,
                                                                                            const TovikParamTable& table);

// An aspect ratio the toolkit's grids can use.
double tovikGridAspectRatio(const TovikParams& params, const TovikParamTable& table);

}  // namespace tovik::render

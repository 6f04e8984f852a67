/*
 * Declares the check functions that screen_checks.cpp puts into its ordered table. They share one
 * signature, so the table can hold and run them alike: the model comes in by const reference and
 * the findings go out by value, with an empty vector meaning nothing to report.
 */
#pragma once

// The fifteen checks of a rendered frame, one per file beside this header.

#include <vector>

#include "agent_tools/vision/screen_model.h"

namespace tovik::agent_tools {

std::vector<Finding> checkEmptyText(const ScreenModel& model);
std::vector<Finding> checkRawExpressionText(const ScreenModel& model);
std::vector<Finding> checkNotLaidOut(const ScreenModel& model);
std::vector<Finding> checkZeroSize(const ScreenModel& model);
std::vector<Finding> checkOverflow(const ScreenModel& model);
std::vector<Finding> checkLayoutLoop(const ScreenModel& model);
// Reports on the frame as a whole, as checkWebScriptError does, so it returns one finding at most.
std::vector<Finding> checkRenderShake(const ScreenModel& model);
std::vector<Finding> checkWebScriptError(const ScreenModel& model);
std::vector<Finding> checkTruncated(const ScreenModel& model);
std::vector<Finding> checkContrast(const ScreenModel& model);
std::vector<Finding> checkOffscreen(const ScreenModel& model);
std::vector<Finding> checkTapTarget(const ScreenModel& model);
std::vector<Finding> checkBorderGap(const ScreenModel& model);
std::vector<Finding> checkRadiusParallel(const ScreenModel& model);
std::vector<Finding> checkOverlap(const ScreenModel& model);

}  // namespace tovik::agent_tools

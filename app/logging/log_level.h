/*
 * Names the severities that log events carry, from debug to error.
 */
#pragma once

namespace tovik::app {

enum class LogLevel { debug, info, warning, error };

}  // namespace tovik::app

#pragma once

// Registration of the built-in function groups into the process-wide function table.

namespace tovik::language {

void registerCollectionFunctions();
void registerNumericFunctions();
void registerJsonFunctions();
void registerConversionFunctions();
void registerAggregateFunctions();
void registerHigherOrderFunctions();
void registerDateFunctions();
// Registers the placeholder `action` (does nothing) unless a host registered one.
void registerHostFunctions();

// All groups in their fixed order; calling it again changes nothing.
void registerBuiltinExpressionFunctions();

}  // namespace tovik::language

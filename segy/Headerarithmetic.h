// The arithmetic that a trace-header definition's operation text applies to the field's value:
// a digit mask ("###" picks digits of the whole value by position) or an operator chain
// ("*0.01+5": every '+', '-', '*' and '/' in the text acts with the number that follows it).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

// Raised when an operation divides by zero or its result overflows.
class HeaderArithmeticError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The double form: a text holding '#' anywhere is a digit mask; a text starting with '+', '-',
// '*' or '/' is an operator chain; any other text leaves the value unchanged.
// Throws HeaderArithmeticError.
void ApplyHeaderOperation(double& value, std::string_view operation);

// The integer form: only the operator chain applies, evaluated as for a double; the result is
// truncated toward zero and held to the 32-bit range. Throws HeaderArithmeticError.
void ApplyHeaderOperationInt(std::int32_t& value, std::string_view operation);

// A double truncated toward zero and held to the 32-bit range (NaN gives 0).
std::int32_t TruncateToInt32(double value);

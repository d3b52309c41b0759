// Turning the lines of an event's [Condition] section, and the two sides of
// a "<var>" expression, into operands and conditions.
#pragma once

#include <memory>
#include <string>

#include "script/binary_operator.h"

// True and the condition when the line is a valid condition.  A line that
// matches no operator, does not split in two or whose sides do not resolve
// gives false.
bool ParseCondition(const std::string& line, std::shared_ptr<BinaryOperatorBase>& condition);

// True when both sides resolve; the outputs are meaningless otherwise.  Only
// the left side may name the urge value ("Haisetsuyoku") or the travelled
// distance ("Position"); a variable must be one of var0 to var99.
bool ResolveOperands(const std::string& leftText, const std::string& rightText, Operand& lhs, Operand& rhs);

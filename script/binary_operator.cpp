/*
 * Each relation reads both operands afresh through Get and compares them with the matching
 * built-in operator.
 */
#include "script/binary_operator.h"

bool Equal::Evaluate() const
{
    return lhs.Get() == rhs.Get();
}

bool NotEqual::Evaluate() const
{
    return lhs.Get() != rhs.Get();
}

bool GreaterThan::Evaluate() const
{
    return lhs.Get() > rhs.Get();
}

bool GreaterEqual::Evaluate() const
{
    return lhs.Get() >= rhs.Get();
}

bool LessThan::Evaluate() const
{
    return lhs.Get() < rhs.Get();
}

bool LessEqual::Evaluate() const
{
    return lhs.Get() <= rhs.Get();
}

bool BitSet::Evaluate() const
{
    // For a left side of 13 and a right side of 5, 13 & 5 is 5, so the result is true. A right
    // side of 0 always gives true.
    const int required = rhs.Get();
    return (lhs.Get() & required) == required;
}

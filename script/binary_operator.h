// Conditions: one relation between two operands, read afresh at every
// evaluation so that a condition always compares the values of the moment.
#pragma once

#include <utility>

#include "script/operand.h"

class BinaryOperatorBase {
public:
    BinaryOperatorBase(Operand lhs, Operand rhs) : lhs(std::move(lhs)), rhs(std::move(rhs)) {}
    virtual ~BinaryOperatorBase() = default;

    virtual bool Evaluate() const = 0;

    Operand lhs;
    Operand rhs;
};

// "=="
class Equal : public BinaryOperatorBase {
public:
    using BinaryOperatorBase::BinaryOperatorBase;
    bool Evaluate() const override;
};

// "!="
class NotEqual : public BinaryOperatorBase {
public:
    using BinaryOperatorBase::BinaryOperatorBase;
    bool Evaluate() const override;
};

// ">"
class GreaterThan : public BinaryOperatorBase {
public:
    using BinaryOperatorBase::BinaryOperatorBase;
    bool Evaluate() const override;
};

// ">="
class GreaterEqual : public BinaryOperatorBase {
public:
    using BinaryOperatorBase::BinaryOperatorBase;
    bool Evaluate() const override;
};

// "<"
class LessThan : public BinaryOperatorBase {
public:
    using BinaryOperatorBase::BinaryOperatorBase;
    bool Evaluate() const override;
};

// "<="
class LessEqual : public BinaryOperatorBase {
public:
    using BinaryOperatorBase::BinaryOperatorBase;
    bool Evaluate() const override;
};

// "BIT": every bit set on the right is set on the left.
class BitSet : public BinaryOperatorBase {
public:
    using BinaryOperatorBase::BinaryOperatorBase;
    bool Evaluate() const override;
};

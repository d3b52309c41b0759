// One side of a condition or of a "<var>" expression.
//
// A script variable or a number written in the line is an int cell held by a
// shared pointer: a variable's cell lives in ScriptVariables and the pointer
// owns nothing; a number owns a cell of its own.  The urge value and the
// travelled distance are read and written through the script world at the
// moment of use, because the field rebuilds the objects that hold them at
// every play start.
#pragma once

#include <memory>

class Operand {
public:
    Operand();      // a literal 0

    static Operand Variable(int index);     // index 0..99
    static Operand Literal(int value);
    static Operand UrgeValue();
    static Operand TravelledDistance();

    int Get() const;
    void Set(int value) const;

private:
    enum class Source { Cell, UrgeValue, TravelledDistance };

    Operand(Source source, std::shared_ptr<int> cell);

    Source source;
    std::shared_ptr<int> cell;
};

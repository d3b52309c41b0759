/*
 * A Cell operand reads and writes its int through the shared pointer. The urge value and the
 * travelled distance go through CurrentScriptWorld on each call: they read as 0 and ignore writes
 * while no world is installed.
 */
#include "script/operand.h"

#include <utility>

#include "script/script_variables.h"
#include "script/script_world.h"

namespace {

// A variable's cell lives in ScriptVariables for the whole run.
void KeepCell(int*) {}

}  // namespace

Operand::Operand() : Operand(Source::Cell, std::make_shared<int>(0)) {}

Operand::Operand(Source source, std::shared_ptr<int> cell) : source(source), cell(std::move(cell)) {}

Operand Operand::Variable(int index)
{
    // at() throws std::out_of_range for an index outside the array. Copies of this operand all
    // alias the same variable.
    return Operand(Source::Cell, std::shared_ptr<int>(&ScriptVariables.at(index), KeepCell));
}

Operand Operand::Literal(int value)
{
    // The cell is shared by every copy, so Set on one copy of a literal changes what all of them
    // read.
    return Operand(Source::Cell, std::make_shared<int>(value));
}

Operand Operand::UrgeValue()
{
    return Operand(Source::UrgeValue, nullptr);
}

Operand Operand::TravelledDistance()
{
    return Operand(Source::TravelledDistance, nullptr);
}

int Operand::Get() const
{
    const ScriptWorld* world = CurrentScriptWorld();
    switch (source) {
    case Source::Cell:
        return *cell;
    case Source::UrgeValue:
        return world != nullptr ? world->UrgeValue() : 0;
    case Source::TravelledDistance:
        return world != nullptr ? world->TravelledDistance() : 0;
    }
    // Reached only when source holds a value outside the enumerators.
    return 0;
}

void Operand::Set(int value) const
{
    ScriptWorld* world = CurrentScriptWorld();
    switch (source) {
    case Source::Cell:
        *cell = value;
        break;
    case Source::UrgeValue:
        if (world != nullptr) {
            world->SetUrgeValue(value);
        }
        break;
    case Source::TravelledDistance:
        if (world != nullptr) {
            world->SetTravelledDistance(value);
        }
        break;
    }
}

/*
 * Checks that ParseCondition either builds a BinaryOperatorBase of the expected derived type from
 * a line of script text or refuses the line, and that Evaluate on the result gives the expected
 * truth. Each table row fixes the text, the expected type, and the values placed in script
 * variables 1 and 2 and in a FakeScriptWorld before evaluation. The other two tests show that a
 * parsed condition reads variables and world values at each Evaluate call, not at parse time. They
 * also show that it follows whichever FakeScriptWorld is installed at that moment.
 */
#include <gtest/gtest.h>

#include <memory>
#include <typeindex>
#include <typeinfo>

#include "script/binary_operator.h"
#include "script/condition_parser.h"
#include "script/script_variables.h"
#include "fake_script_world.h"

namespace {

// One table row: the condition text, the dynamic type ParseCondition must build, the values
// written before evaluation, and the result Evaluate must give.
struct ConditionCase {
    const char* line;
    const std::type_info* relation;     // null: the line yields no condition
    // var1 and var2 go into ScriptVariables[1] and [2]; urge and travelled go into the world's
    // fields of the same names.
    int var1;
    int var2;
    int urge;
    int travelled;
    // Unused for rows whose relation is null, since the loop stops after the parse check for
    // those.
    bool holds;
};

// A null relation means ParseCondition must return false, and the remaining fields of that row are
// zero and unused; by these rows, Haisetsuyoku and Position parse only to the left of the
// operator.
const ConditionCase conditionCases[] = {
    {"var1==var2", &typeid(Equal), 3, 3, 0, 0, true},
    {"var1==var2", &typeid(Equal), 3, 4, 0, 0, false},
    {"5==var1", &typeid(Equal), 5, 0, 0, 0, true},
    {"var1!=7", &typeid(NotEqual), 7, 0, 0, 0, false},
    {"var1!=7", &typeid(NotEqual), 8, 0, 0, 0, true},
    // ">" and "<" need two characters after them, the first not "=".
    {"var1>10", &typeid(GreaterThan), 11, 0, 0, 0, true},
    {"var1>10", &typeid(GreaterThan), 10, 0, 0, 0, false},
    {"var1> 5", &typeid(GreaterThan), 6, 0, 0, 0, true},
    {"var1>5", nullptr, 0, 0, 0, 0, false},
    {"var1>=5", &typeid(GreaterEqual), 5, 0, 0, 0, true},
    {"var1>=5", &typeid(GreaterEqual), 4, 0, 0, 0, false},
    {"var1<10", &typeid(LessThan), 9, 0, 0, 0, true},
    {"var1<10", &typeid(LessThan), 10, 0, 0, 0, false},
    {"var1<5", nullptr, 0, 0, 0, 0, false},
    {"var1<=5", &typeid(LessEqual), 5, 0, 0, 0, true},
    {"var1<=5", &typeid(LessEqual), 6, 0, 0, 0, false},
    {"var1BIT6", &typeid(BitSet), 7, 0, 0, 0, true},
    {"var1BIT6", &typeid(BitSet), 2, 0, 0, 0, false},
    {"var1BIT0", &typeid(BitSet), 0, 0, 0, 0, true},
    // The live values, on the left only.
    {"Haisetsuyoku>=1000000", &typeid(GreaterEqual), 0, 0, 1000000, 0, true},
    {"Haisetsuyoku>=1000000", &typeid(GreaterEqual), 0, 0, 999999, 0, false},
    {"Position>=14200", &typeid(GreaterEqual), 0, 0, 0, 14200, true},
    {"var1==Position", nullptr, 0, 0, 0, 0, false},
    {"var1==Haisetsuyoku", nullptr, 0, 0, 0, 0, false},
    // Literals read as atoi does.
    {"var1==  42", &typeid(Equal), 42, 0, 0, 0, true},
    {"var1==x5", &typeid(Equal), 0, 0, 0, 0, true},
    // Variable indices.
    {"var99==0", &typeid(Equal), 0, 0, 0, 0, true},
    {"var100==0", nullptr, 0, 0, 0, 0, false},
    {"var4294967297==0", nullptr, 0, 0, 0, 0, false},   // would wrap round to var1
    {"var99999999999==0", nullptr, 0, 0, 0, 0, false},
    {"var1var2==0", nullptr, 0, 0, 0, 0, false},
    {"0==var100", nullptr, 0, 0, 0, 0, false},
    // The first operator whose pattern matches decides alone.
    {"var1==var2!=3", nullptr, 0, 0, 0, 0, false},
    {"var1", nullptr, 0, 0, 0, 0, false},
    {"abc==def", nullptr, 0, 0, 0, 0, false},
};

TEST(Condition, ParsesAndEvaluatesEveryForm)
{
    // Each row gets a fresh world and freshly cleared variables, so no value leaks from one row
    // into the next.
    for (const ConditionCase& c : conditionCases) {
        // Labels any failure inside the loop with the row's condition text.
        SCOPED_TRACE(c.line);
        // Made before parsing, so the world is installed for both the parse and the Evaluate call
        // of this row.
        FakeScriptWorld world;
        ClearScriptVariables();
        ScriptVariables[1] = c.var1;
        ScriptVariables[2] = c.var2;
        world.urge = c.urge;
        world.travelled = c.travelled;

        std::shared_ptr<BinaryOperatorBase> condition;
        const bool parsed = ParseCondition(c.line, condition);
        // ASSERT stops the whole test at the first row whose parse outcome is wrong, so a null
        // condition is never dereferenced below.
        ASSERT_EQ(parsed, c.relation != nullptr);
        if (!parsed) {
            continue;
        }
        // Binding to a reference makes typeid report the dynamic type of the built object rather
        // than the static pointer type.
        const BinaryOperatorBase& made = *condition;
        EXPECT_EQ(std::type_index(typeid(made)), std::type_index(*c.relation));
        EXPECT_EQ(condition->Evaluate(), c.holds);
    }
}

// No world is created here, since the condition reads only script variable 7. One parsed condition
// is evaluated three times with the variable changed in between: cleared, then 3, then cleared
// again, giving false, true, false.
TEST(Condition, ReadsTheValuesOfTheMoment)
{
    ClearScriptVariables();
    std::shared_ptr<BinaryOperatorBase> condition;
    ASSERT_TRUE(ParseCondition("var7==3", condition));
    EXPECT_FALSE(condition->Evaluate());
    ScriptVariables[7] = 3;
    EXPECT_TRUE(condition->Evaluate());
    ClearScriptVariables();
    EXPECT_FALSE(condition->Evaluate());
}

// The field rebuilds the urge gauge and the distance gauges at every play
// start, while conditions are made once: they must read the world of the
// play that runs, never one that is gone.
TEST(Condition, LiveValuesFollowTheWorldOfEachPlay)
{
    // Parsed before any world exists, so the conditions cannot hold on to a world captured at
    // parse time.
    std::shared_ptr<BinaryOperatorBase> urgeHigh;
    std::shared_ptr<BinaryOperatorBase> farEnough;
    ASSERT_TRUE(ParseCondition("Haisetsuyoku>=500", urgeHigh));
    ASSERT_TRUE(ParseCondition("Position>=100", farEnough));
    {
        // The first world lives only inside this block; its destructor uninstalls it before the
        // second one is made.
        auto firstPlay = std::make_unique<FakeScriptWorld>();
        firstPlay->urge = 900;
        firstPlay->travelled = 150;
        EXPECT_TRUE(urgeHigh->Evaluate());
        EXPECT_TRUE(farEnough->Evaluate());
    }
    auto secondPlay = std::make_unique<FakeScriptWorld>();
    // A new FakeScriptWorld starts with urge and travelled at 0, so 0>=500 and 0>=100 are both
    // false.
    EXPECT_FALSE(urgeHigh->Evaluate());
    EXPECT_FALSE(farEnough->Evaluate());
    // Exactly at the bounds: 500>=500 and 100>=100 hold because GreaterEqual includes equality.
    secondPlay->urge = 500;
    secondPlay->travelled = 100;
    EXPECT_TRUE(urgeHigh->Evaluate());
    EXPECT_TRUE(farEnough->Evaluate());
}

}  // namespace

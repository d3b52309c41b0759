#include "script/condition_parser.h"

#include <functional>
#include <iterator>
#include <regex>
#include <vector>

#include "shell/list_file.h"
#include "script/script_variables.h"
#include "script/token_reading.h"

namespace {

using ConditionFactory = std::function<std::shared_ptr<BinaryOperatorBase>(Operand, Operand)>;

template <typename Relation>
std::shared_ptr<BinaryOperatorBase> Make(Operand lhs, Operand rhs)
{
    return std::make_shared<Relation>(std::move(lhs), std::move(rhs));
}

struct ConditionForm {
    std::regex line;
    std::regex separator;
    ConditionFactory make;
};

// Tried in this order; the first form whose pattern matches the whole line
// decides.  ">" and "<" need a character other than "=" and one more after
// them, which is how they are told from ">=" and "<=".
const std::vector<ConditionForm> conditionForms = {
    {std::regex(".+==.+"), std::regex("=="), Make<Equal>},
    {std::regex(".+!=.+"), std::regex("!="), Make<NotEqual>},
    {std::regex(".+>[^=].+"), std::regex(">"), Make<GreaterThan>},
    {std::regex(".+>=.+"), std::regex(">="), Make<GreaterEqual>},
    {std::regex(".+<[^=].+"), std::regex("<"), Make<LessThan>},
    {std::regex(".+<=.+"), std::regex("<="), Make<LessEqual>},
    {std::regex(".+BIT.+"), std::regex("BIT"), Make<BitSet>},
};

const std::regex urgeName(".*Haisetsuyoku.*");
const std::regex positionName(".*Position.*");
const std::regex variableName(".*var[0-9]+.*");
const std::regex holdsDigit("^.*[0-9]+.*$");
const std::regex integerText("-*[0-9]+");

// The text must hold exactly one integer, and it must index a variable.  The
// integer is read saturating, so digits beyond the int range can never wrap
// round to a valid index.
bool ResolveVariable(const std::string& text, Operand& operand)
{
    const auto first = std::sregex_iterator(text.begin(), text.end(), integerText);
    const auto last = std::sregex_iterator();
    if (std::distance(first, last) != 1) {
        return false;
    }
    const int index = ReadNumberToken(first->str());
    if (index < 0 || index >= kScriptVariableCount) {
        return false;
    }
    operand = Operand::Variable(index);
    return true;
}

bool ResolveLeft(const std::string& text, Operand& operand)
{
    if (MatchesWhole(text, urgeName)) {
        operand = Operand::UrgeValue();
        return true;
    }
    if (MatchesWhole(text, positionName)) {
        operand = Operand::TravelledDistance();
        return true;
    }
    if (MatchesWhole(text, variableName)) {
        return ResolveVariable(text, operand);
    }
    if (MatchesWhole(text, holdsDigit)) {
        operand = Operand::Literal(ReadNumberToken(text));
        return true;
    }
    return false;
}

// The right side never names a game value.
bool ResolveRight(const std::string& text, Operand& operand)
{
    if (MatchesWhole(text, variableName)) {
        return ResolveVariable(text, operand);
    }
    if (MatchesWhole(text, holdsDigit)) {
        operand = Operand::Literal(ReadNumberToken(text));
        return true;
    }
    return false;
}

}  // namespace

bool ResolveOperands(const std::string& leftText, const std::string& rightText, Operand& lhs, Operand& rhs)
{
    const bool leftResolved = ResolveLeft(leftText, lhs);
    const bool rightResolved = ResolveRight(rightText, rhs);
    return leftResolved && rightResolved;
}

bool ParseCondition(const std::string& line, std::shared_ptr<BinaryOperatorBase>& condition)
{
    for (const ConditionForm& form : conditionForms) {
        if (!MatchesWhole(line, form.line)) {
            continue;
        }
        std::vector<std::string> sides;
        SplitByRegex(line, form.separator, sides);
        Operand lhs;
        Operand rhs;
        if (sides.size() != 2 || !ResolveOperands(sides[0], sides[1], lhs, rhs)) {
            return false;
        }
        condition = form.make(std::move(lhs), std::move(rhs));
        return true;
    }
    return false;
}

#include "script/chara_message_command.h"

#include <regex>
#include <utility>

#include "script/token_reading.h"

namespace {

const std::regex messageTag(".*<chrw>.*");
const std::regex closeMode(".*DEL.*");
const std::regex continueMode(".*CONT.*");
const std::regex escapedNewline("\\\\n");

constexpr std::size_t kMessageTokenCount = 7;

}  // namespace

CharaMessageCommand::CharaMessageCommand(CharaMessageMode mode, std::string name, std::string text, int faceId,
                                         int autoWait, bool autoAdvance)
    : mode(mode), name(std::move(name)), text(std::move(text)), faceId(faceId), autoWait(autoWait),
      autoAdvance(autoAdvance)
{
    blocking = true;
}

std::shared_ptr<CommandBase> CharaMessageCommand::Create(const CommandTokenList& tokens)
{
    if (tokens.size() < 2 || !MatchesWhole(tokens[0], messageTag)) {
        return nullptr;
    }
    if (MatchesWhole(tokens[1], closeMode)) {
        return std::make_shared<CharaMessageCommand>(CharaMessageMode::Close, "", "", -1, 0, false);
    }
    if (tokens.size() != kMessageTokenCount) {
        return nullptr;
    }
    const CharaMessageMode mode =
        MatchesWhole(tokens[1], continueMode) ? CharaMessageMode::Continue : CharaMessageMode::Open;
    return std::make_shared<CharaMessageCommand>(mode, tokens[2], std::regex_replace(tokens[3], escapedNewline, "\n"),
                                                 ReadNumberToken(tokens[4]), ReadNumberToken(tokens[5]),
                                                 IsTrueFlag(tokens[6]));
}

// The message window is not part of the play world yet: until it is, a
// message finishes at once and the event goes on.
bool CharaMessageCommand::Execute()
{
    started = true;
    return true;
}

void CharaMessageCommand::Reset()
{
    started = false;
}

/*
 * Parses a "<chrw>" line into a character message command and plays it on the current script
 * world's message window. Create checks the tag and mode tokens. Execute applies the mode once
 * after each Reset, then updates the window every frame and finishes when the window sets done.
 * The command is blocking, so its event fetches nothing after it until it finishes.
 */
#include "script/chara_message_command.h"

#include <regex>
#include <utility>

#include "script/chara_message_window.h"
#include "script/script_world.h"
#include "script/token_reading.h"

namespace {

// Each pattern must match the whole token, so the surrounding .* let the keyword sit anywhere in
// it. Because the close check comes first, a mode token holding both "DEL" and "CONT" closes.
const std::regex messageTag(".*<chrw>.*");
const std::regex closeMode(".*DEL.*");
const std::regex continueMode(".*CONT.*");
// Turns a backslash followed by n in the script text into a newline byte.
const std::regex escapedNewline("\\\\n");

// Tag, mode, name, text, face id, auto wait and auto flag.
constexpr std::size_t kMessageTokenCount = 7;

// Opening moves from kHiddenY 600 up to kShownY 472, so its step is negative; closing moves down.
constexpr int kSlideIn = -CharaMessageWindow::kSlideSpeed;
constexpr int kSlideOut = CharaMessageWindow::kSlideSpeed;

void StartSlide(CharaMessageWindow& window, int from, int to, int step)
{
    window.y = from;
    window.slideTarget = to;
    window.slideStep = step;
    window.sliding = true;
}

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
    // A close needs only the tag and mode tokens; any further tokens are ignored.
    if (tokens.size() < 2 || !MatchesWhole(tokens[0], messageTag)) {
        return nullptr;
    }
    if (MatchesWhole(tokens[1], closeMode)) {
        return std::make_shared<CharaMessageCommand>(CharaMessageMode::Close, "", "", -1, 0, false);
    }
    // An open or continue line with any other token count yields no command.
    if (tokens.size() != kMessageTokenCount) {
        return nullptr;
    }
    const CharaMessageMode mode =
        MatchesWhole(tokens[1], continueMode) ? CharaMessageMode::Continue : CharaMessageMode::Open;
    return std::make_shared<CharaMessageCommand>(mode, tokens[2], std::regex_replace(tokens[3], escapedNewline, "\n"),
                                                 ReadNumberToken(tokens[4]), ReadNumberToken(tokens[5]),
                                                 IsTrueFlag(tokens[6]));
}

// The first frame applies the mode; every frame, the first included, then
// runs the window until it reports the message done.
bool CharaMessageCommand::Execute()
{
    ScriptWorld* const world = CurrentScriptWorld();
    // With no current world the command finishes at once and started stays as it was.
    if (world == nullptr) {
        return true;
    }
    CharaMessageWindow& window = world->MessageWindow();
    if (!started) {
        ApplyMode(*world, window);
        started = true;
    }
    window.Update();
    return window.done;
}

void CharaMessageCommand::ApplyMode(ScriptWorld& world, CharaMessageWindow& window) const
{
    if (mode == CharaMessageMode::Close) {
        window.closing = true;
        StartSlide(window, CharaMessageWindow::kShownY, CharaMessageWindow::kHiddenY, kSlideOut);
        return;
    }
    window.closing = false;
    window.SetName(name);
    window.faceGraph = world.FaceGraphic(faceId);
    window.SetText(text);
    // Rewinding revealed and complete makes the new text type out from its first character, even
    // if the old one was fully shown.
    window.box->revealed = 0;
    window.box->complete = false;
    window.visible = true;
    // A continued message replaces the old one in place, wherever the
    // window stands.
    if (mode == CharaMessageMode::Open) {
        StartSlide(window, CharaMessageWindow::kHiddenY, CharaMessageWindow::kShownY, kSlideIn);
    }
    // The auto counter restarts for each message, which then uses its own wait and auto flag.
    window.autoCounter = 0;
    window.autoWait = autoWait;
    window.messageAuto = autoAdvance;
}

void CharaMessageCommand::Reset()
{
    started = false;
}

/*
 * Updates the save record when a free play ends. The ending reached is marked newly seen; then
 * each skill's rule in kSkillUnlockRules, indexed by skill, counts how many of its endings are
 * seen, and a locked skill whose count reaches the rule's threshold becomes newly unlocked.
 * WriteSaveRecord serializes whatever the record holds when it is called.
 */
#include "field/play_result.h"

#include <array>
#include <initializer_list>

#include "shell/kit.h"
#include "shell/save_data.h"
#include "shell/sound_table.h"

namespace {

// A skill unlocks once at least `needed` of its endings have been seen.
struct SkillUnlockRule {
    std::initializer_list<int> endings;
    int needed;
};

// One rule per skill, in skill order; for example skill 2 unlocks once any two of endings 3, 4, 5
// and 7 are seen.
const std::array<SkillUnlockRule, SaveData::kSkillCount> kSkillUnlockRules = {{
    {{0}, 1},
    {{1}, 1},
    {{3, 4, 5, 7}, 2},
    {{9, 10, 11, 14}, 2},
    {{2, 6}, 2},
}};

bool IsEndingSeen(int ending)
{
    // Both the new and the announced state count as seen; any other state does not.
    const int state = SaveData::endingStates[ending];
    return state == SaveData::kStateNew || state == SaveData::kStateAnnounced;
}

bool RuleHolds(const SkillUnlockRule& rule)
{
    int seen = 0;
    for (const int ending : rule.endings) {
        if (IsEndingSeen(ending)) {
            ++seen;
        }
    }
    return seen >= rule.needed;
}

}  // namespace

void RecordFreePlayResult(int endingId)
{
    const bool inTable = endingId >= 0 && endingId < SaveData::kEndingCount;
    if (inTable && SaveData::endingStates[endingId] == SaveData::kStateLocked) {
        SaveData::endingStates[endingId] = SaveData::kStateNew;
    }
    for (int skill = 0; skill < SaveData::kSkillCount; ++skill) {
        if (SaveData::skillStates[skill] == SaveData::kStateLocked && RuleHolds(kSkillUnlockRules[skill])) {
            SaveData::skillStates[skill] = SaveData::kStateNew;
        }
    }
}

void StopTableSounds()
{
    for (const auto& [id, handle] : SoundTable::table) {
        if (IsSoundHandlePlaying(handle) != 0) {
            StopSoundHandle(handle);
        }
    }
}

void WriteSaveRecord()
{
    WriteSaveFile(SaveData::Serialize(), SaveDataPath);
}

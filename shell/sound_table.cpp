/*
 * Maps in-game effect ids to kit handles loaded from the sound list, and scales their volumes by
 * the effect level. StopPlayingSounds records the stopped effects in paused. SetSoundLevel
 * re-scales only those recorded handles, so other effects keep their volume until SetSoundVolume
 * is called for them.
 */
#include "shell/sound_table.h"

#include <string>

#include "shell/kit.h"
#include "shell/list_file.h"
#include "shell/sound_list.h"

namespace SoundTable {
bool inGameEffects = true;
std::unordered_map<int, int> table;
std::vector<PausedSound> paused;
int level = 10;
}  // namespace SoundTable

namespace {

constexpr const char* kSoundDirectory = "Data/Sound/";
constexpr const char* kSoundListPath = "Data/Sound/SoundFileList.txt";
constexpr int kPausedVolume = 255;

}  // namespace

void LoadSoundList()
{
    // Deletes the old handles but keeps their entries; each id the new list names gets a new
    // handle.
    for (const auto& [id, handle] : SoundTable::table) {
        DeleteKitHandle(handle);
    }
    ListFile list(kSoundListPath);
    LoadSoundListInto(list, kSoundDirectory, SoundTable::table);
}

bool HasSound(int id)
{
    return SoundTable::table.contains(id);
}

void SetSoundVolume(int volume, int id)
{
    const auto found = SoundTable::table.find(id);
    if (found != SoundTable::table.end()) {
        // Example: level 7 and volume 200 give 7 * 200 / 10 = 140.
        SetSoundHandleVolume(LevelledVolume(SoundTable::level, volume), found->second);
    }
}

void SetSoundLevel(int level)
{
    SoundTable::level = level;
    for (const PausedSound& sound : SoundTable::paused) {
        const auto found = SoundTable::table.find(sound.id);
        if (found != SoundTable::table.end()) {
            SetSoundHandleVolume(LevelledVolume(level, sound.volume), found->second);
        }
    }
}

void StopPlayingSounds()
{
    SoundTable::paused.clear();
    for (const auto& [id, handle] : SoundTable::table) {
        // A handle that failed to load answers -1, which counts as playing.
        if (IsSoundHandlePlaying(handle) != 0) {
            StopSoundHandle(handle);
            // Records the effect at volume 255, not at the volume it had before it was stopped.
            SoundTable::paused.push_back(PausedSound{id, kPausedVolume});
        }
    }
}

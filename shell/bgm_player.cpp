/*
 * Keeps a table from music ids to kit sound handles, filled from the list file under Data/BGM/,
 * plus the current piece, its fade volume and a level. PlayBGM starts a piece looped, and
 * UpdateBGMFade, run each frame, advances the volume with StepVolumeFade using the shared fade
 * fields. ApplyBGMVolume sends the level-scaled volume to the current handle. A current of -1
 * means nothing is playing.
 */
#include "shell/kit.h"
#include "shell/list_file.h"
#include "shell/sound_list.h"
#include "shell/sound_table.h"

namespace BGMPlayer {
std::unordered_map<int, int> table;
// -1 means no piece; volume changes are skipped while it holds.
int current = -1;
int volume = 0;
int fadeStep = 255;
int level = 10;
bool fadeIn = false;
bool fading = false;
}  // namespace BGMPlayer

namespace {

constexpr const char* kMusicDirectory = "Data/BGM/";
constexpr const char* kMusicListName = "BGMList.txt";

int CurrentBGMHandle()
{
    const auto found = BGMPlayer::table.find(BGMPlayer::current);
    return found == BGMPlayer::table.end() ? -1 : found->second;
}

}  // namespace

void LoadBGMList()
{
    const std::string path = std::string(kMusicDirectory) + kMusicListName;
    ListFile list(path.c_str());
    if (!list.IsOpen()) {
        return;
    }
    // The handles go, the entries stay until the list replaces them.
    for (const auto& [id, handle] : BGMPlayer::table) {
        DeleteKitHandle(handle);
    }
    LoadSoundListInto(list, kMusicDirectory, BGMPlayer::table);
}

bool HasBGM(int id)
{
    return BGMPlayer::table.contains(id);
}

void PlayBGM(int id, int startVolume)
{
    const auto found = BGMPlayer::table.find(id);
    if (found == BGMPlayer::table.end()) {
        return;
    }
    // An unknown id returns above, leaving the current piece and its volume untouched.
    PlaySoundHandle(found->second, PLAY_LOOPED, 1);
    BGMPlayer::current = id;
    BGMPlayer::volume = startVolume;
    ApplyBGMVolume();
}

void StopBGM()
{
    if (BGMPlayer::current == -1) {
        return;
    }
    // The handle is looked up before current is cleared, since CurrentBGMHandle finds it through
    // current.
    const int handle = CurrentBGMHandle();
    StopSoundHandle(handle);
    BGMPlayer::current = -1;
    BGMPlayer::volume = 0;
    SetSoundHandleVolume(0, handle);
}

void UpdateBGMFade()
{
    BGMPlayer::volume = StepVolumeFade(BGMPlayer::volume, BGMPlayer::fadeStep, BGMPlayer::fadeIn, BGMPlayer::fading);
    ApplyBGMVolume();
}

void ApplyBGMVolume()
{
    if (BGMPlayer::current != -1) {
        SetSoundHandleVolume(LevelledVolume(BGMPlayer::level, BGMPlayer::volume), CurrentBGMHandle());
    }
}

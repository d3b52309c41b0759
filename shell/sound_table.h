// The game's sound: in-game effects (SoundTable), in-game music (BGMPlayer),
// the title music (TitleBGMPlayer) and the four interface sounds
// (SystemSounds).  Every handle is a kit sound handle loaded with three
// playback buffers.
#pragma once

#include <unordered_map>
#include <vector>

// Effects with ids below this play once; ids from it up are loops.
constexpr int kFirstLoopSoundId = 200;

// The volume the kit gets for a base volume (0..255) at a level (0..10):
// level * volume / 10, truncated.  Both are clamped to their ranges first,
// so a bad save file or script never hands the kit a volume outside 0..255.
int LevelledVolume(int level, int volume);

struct PausedSound {
    int id;
    int volume;     // always 255
};

namespace SoundTable {
extern bool inGameEffects;                      // in-game effects may start
extern std::unordered_map<int, int> table;      // sound id -> handle (-1: failed to load)
extern std::vector<PausedSound> paused;         // stopped by the pause, in table order
extern int level;                               // sound-effect level 0..10
}  // namespace SoundTable

// Reads "Data/Sound/SoundFileList.txt" (id, file name) into SoundTable::table
// after deleting the handles already in it.
void LoadSoundList();
bool HasSound(int id);
// A known id gets level * volume / 10; an unknown id does nothing.
void SetSoundVolume(int volume, int id);
// Sets the level and re-applies it to the paused effects only.
void SetSoundLevel(int level);
// Stops every playing effect and records it in SoundTable::paused (emptied
// first), for the resume to play again.
void StopPlayingSounds();

namespace BGMPlayer {
extern std::unordered_map<int, int> table;      // music id -> handle
extern int current;                             // id of the current piece, -1 for none
extern int volume;                              // base volume 0..255
extern int fadeStep;
extern int level;                               // music level 0..10
extern bool fadeIn;
extern bool fading;
}  // namespace BGMPlayer

// Reads "Data/BGM/BGMList.txt" (id, file name) into BGMPlayer::table; when
// the list opens, the handles already in the table are deleted first.
void LoadBGMList();
bool HasBGM(int id);
// Plays the piece looped from the top, makes it current at startVolume.
void PlayBGM(int id, int startVolume);
void StopBGM();
// One fade step of the current piece (the caller decides whether one runs).
void UpdateBGMFade();
// Gives the current piece level * volume / 10 (nothing when none is current).
void ApplyBGMVolume();

namespace TitleBGMPlayer {
constexpr int kHandleCount = 10;
extern int handles[kHandleCount];               // only the first is loaded: the title music
extern int current;                             // index of the playing handle, -1 for none
extern int volume;                              // 0..255, the music level does not apply
extern int fadeSpeed;
extern bool fadeIn;
extern bool fading;

// Stops what plays, then plays the first handle looped at volume 255.
void Start();
// Fades out at speed 8.
void BeginFadeOut();
void UpdateFade();
void Stop();
}  // namespace TitleBGMPlayer

inline constexpr const char* TitleBGMPath =
    "Data/SystemBGM/\x83\x58\x83\x89\x83\x80\x83\x74\x83\x40\x83\x93\x83\x4f.mp3";   // スラムファング.mp3

namespace SystemSounds {
extern int ButtonCursol;    // the mouse moves onto another item
extern int ButtonEnter;     // a choice is confirmed
extern int ButtonError;     // a choice is refused
extern int ButtonBack;      // going back; field toggles

// The four sounds, in this order.
void Load();
// Plays an interface sound once, from the top.
void Play(int handle);
}  // namespace SystemSounds

// One fade step of a volume: up by step to 255 or down by step to 0; the
// fade ends (fading cleared) at either bound.  Returns the new volume.
int StepVolumeFade(int volume, int step, bool fadeIn, bool& fading);

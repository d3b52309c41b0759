#include "sound_set.h"

#include "asset_output.h"
#include "pcm_buffer.h"

#include <vector>

namespace {

constexpr int kEffectRate = 22050;
constexpr int kMusicRate = 22050;
constexpr int kTitleRate = 44100;

// One piece of loop music: a chord per bar, a melody over it, and a light
// drum pattern. Every note ends inside the loop so that it repeats cleanly.
struct Arrangement {
    double beatsPerMinute = 120.0;
    std::vector<std::vector<int>> chords;  // MIDI notes, lowest first; one chord per bar
    struct Note {
        double beat;
        double beats;
        int midi;
    };
    std::vector<Note> melody;
    Wave melodyWave = Wave::Triangle;
    double melodyVolume = 0.22;
    int arpeggioNotesPerBeat = 2;
    bool drums = true;
};

PcmBuffer Render(const Arrangement& song, int rate) {
    const double beat = 60.0 / song.beatsPerMinute;
    const double bar = 4.0 * beat;
    PcmBuffer sound(rate, bar * static_cast<double>(song.chords.size()));

    for (std::size_t index = 0; index < song.chords.size(); ++index) {
        const std::vector<int>& chord = song.chords[index];
        const double barStart = bar * static_cast<double>(index);

        // Bass: the root two octaves down on beats 1 and 3.
        for (int half = 0; half < 2; ++half) {
            sound.AddTone(barStart + half * 2.0 * beat, 1.8 * beat, NoteFrequency(chord.front() - 24), 0.30,
                          Wave::Triangle, 0.01, 0.08);
        }
        // Arpeggio: the chord tones one octave up, rising and falling.
        const int steps = 4 * song.arpeggioNotesPerBeat;
        const double step = beat / song.arpeggioNotesPerBeat;
        for (int i = 0; i < steps; ++i) {
            const std::size_t cycle = chord.size() * 2 - 2;
            const std::size_t position = static_cast<std::size_t>(i) % cycle;
            const std::size_t tone = position < chord.size() ? position : cycle - position;
            sound.AddPluck(barStart + i * step, step * 1.6 < bar - i * step ? step * 1.6 : bar - i * step,
                           NoteFrequency(chord[tone] + 12), 0.12, Wave::Sine);
        }
        if (!song.drums) {
            continue;
        }
        for (int b = 0; b < 4; ++b) {
            const double at = barStart + b * beat;
            if (b % 2 == 0) {
                sound.AddSweep(at, 0.14, 130.0, 45.0, 0.45, Wave::Sine);  // kick
            } else {
                sound.AddNoise(at, 0.12, 0.16, 0.45, 0.002, 0.1);  // snare
            }
            sound.AddNoise(at + beat / 2.0, 0.04, 0.05, 0.95, 0.001, 0.035);  // hat on the off-beat
        }
    }
    for (const Arrangement::Note& note : song.melody) {
        sound.AddTone(note.beat * beat, note.beats * beat * 0.92, NoteFrequency(note.midi), song.melodyVolume,
                      song.melodyWave, 0.01, 0.06);
    }
    sound.Normalize(0.8);
    return sound;
}

// The title: a calm A-minor loop of eight bars at 112 beats per minute.
Arrangement TitleSong() {
    Arrangement song;
    song.beatsPerMinute = 112.0;
    const std::vector<int> am{57, 60, 64};
    const std::vector<int> f{53, 57, 60};
    const std::vector<int> c{48, 52, 55};
    const std::vector<int> g{55, 59, 62};
    song.chords = {am, f, c, g, am, f, c, g};
    song.melody = {
        {0, 1, 76},  {1, 1, 74},  {2, 1, 72},  {3, 1, 76},
        {4, 1, 81},  {5, 1, 79},  {6, 1, 77},  {7, 1, 76},
        {8, 1, 79},  {9, 1, 76},  {10, 1, 72}, {11, 1, 76},
        {12, 2, 74}, {14, 1, 71}, {15, 1, 74},
        {16, 1, 84}, {17, 1, 83}, {18, 1, 81}, {19, 1, 76},
        {20, 1, 77}, {21, 1, 81}, {22, 1, 84}, {23, 1, 81},
        {24, 2, 79}, {26, 1, 76}, {27, 1, 79},
        {28, 3, 74}, {31, 1, 71},
    };
    return song;
}

// Music list piece 1: an easy walk in C major.
Arrangement WalkSong() {
    Arrangement song;
    song.beatsPerMinute = 100.0;
    song.chords = {{48, 52, 55}, {45, 48, 52}, {53, 57, 60}, {55, 59, 62}};
    song.melody = {
        {0, 1.5, 72}, {1.5, 0.5, 74}, {2, 2, 76},
        {4, 1, 76},   {5, 1, 72},     {6, 2, 69},
        {8, 1.5, 77}, {9.5, 0.5, 76}, {10, 2, 72},
        {12, 2, 74},  {14, 2, 71},
    };
    song.melodyWave = Wave::Sine;
    song.melodyVolume = 0.25;
    return song;
}

// Music list piece 2: a hurried D-minor ostinato.
Arrangement HurrySong() {
    Arrangement song;
    song.beatsPerMinute = 150.0;
    song.chords = {{50, 53, 57}, {46, 50, 53}, {48, 52, 55}, {45, 49, 52}};
    song.arpeggioNotesPerBeat = 4;
    song.melody = {
        {0, 2, 74},  {2, 1, 77}, {3, 1, 76},
        {4, 2, 74},  {6, 2, 70},
        {8, 2, 72},  {10, 1, 76}, {11, 1, 79},
        {12, 3, 73}, {15, 1, 76},
    };
    song.melodyWave = Wave::Square;
    song.melodyVolume = 0.10;
    return song;
}

}  // namespace

void MakeInterfaceSounds(AssetOutput& out) {
    {
        PcmBuffer cursor(kEffectRate, 0.06);
        cursor.AddPluck(0.0, 0.06, 1320.0, 0.5, Wave::Sine);
        cursor.Normalize(0.6);
        out.Wav(cursor, "SystemFiles/Sound/ButtonCursol.wav");
    }
    {
        PcmBuffer enter(kEffectRate, 0.22);
        enter.AddPluck(0.0, 0.1, NoteFrequency(79), 0.5, Wave::Triangle);
        enter.AddPluck(0.08, 0.14, NoteFrequency(84), 0.5, Wave::Triangle);
        enter.Normalize(0.7);
        out.Wav(enter, "SystemFiles/Sound/ButtonEnter.wav");
    }
    {
        PcmBuffer error(kEffectRate, 0.25);
        error.AddTone(0.0, 0.1, 180.0, 0.4, Wave::Square);
        error.AddTone(0.13, 0.12, 150.0, 0.4, Wave::Square);
        error.Normalize(0.5);
        out.Wav(error, "SystemFiles/Sound/ButtonError.wav");
    }
    {
        PcmBuffer back(kEffectRate, 0.12);
        back.AddSweep(0.0, 0.12, 880.0, 520.0, 0.5, Wave::Triangle);
        back.Normalize(0.6);
        out.Wav(back, "SystemFiles/Sound/ButtonBack.wav");
    }
}

void MakeSoundEffects(AssetOutput& out) {
    // One-shot effects (ids below 200 in the sound-effect list).
    {
        PcmBuffer step(kEffectRate, 0.12);
        step.AddNoise(0.0, 0.1, 0.8, 0.25, 0.002, 0.08);
        step.AddSweep(0.0, 0.06, 160.0, 70.0, 0.4, Wave::Sine);
        step.Normalize(0.6);
        out.Wav(step, "Sound/Footstep.wav");
    }
    {
        PcmBuffer chime(kEffectRate, 1.4);
        const int notes[] = {79, 76, 79, 74};
        for (int i = 0; i < 4; ++i) {
            chime.AddPluck(i * 0.3, 0.8, NoteFrequency(notes[i]), 0.4, Wave::Sine);
        }
        chime.Normalize(0.6);
        out.Wav(chime, "Sound/DoorChime.wav");
    }
    {
        PcmBuffer horn(kEffectRate, 0.6);
        horn.AddTone(0.0, 0.55, 392.0, 0.3, Wave::Saw, 0.01, 0.05);
        horn.AddTone(0.0, 0.55, 494.0, 0.3, Wave::Saw, 0.01, 0.05);
        horn.Normalize(0.5);
        out.Wav(horn, "Sound/CarHorn.wav");
    }
    {
        PcmBuffer rumble(kEffectRate, 1.0);
        rumble.AddSweep(0.0, 0.45, 90.0, 60.0, 0.5, Wave::Triangle);
        rumble.AddSweep(0.35, 0.6, 70.0, 110.0, 0.5, Wave::Triangle);
        rumble.AddNoise(0.0, 1.0, 0.3, 0.03, 0.1, 0.3);
        rumble.Normalize(0.7);
        out.Wav(rumble, "Sound/Stomach.wav");
    }
    {
        PcmBuffer door(kEffectRate, 0.5);
        door.AddNoise(0.0, 0.45, 0.6, 0.15, 0.05, 0.2);
        door.Normalize(0.5);
        out.Wav(door, "Sound/BusDoor.wav");
    }

    // Loops (ids of 200 and above): whole cycles, ending where they begin.
    {
        PcmBuffer traffic(kEffectRate, 3.0);
        traffic.AddNoise(0.0, 3.0, 0.6, 0.04, 0.0, 0.0);
        traffic.AddTone(0.0, 3.0, 55.0, 0.15, Wave::Triangle, 0.0, 0.0);
        traffic.Normalize(0.4);
        out.Wav(traffic, "Sound/TrafficLoop.wav");
    }
    {
        PcmBuffer bell(kEffectRate, 1.2);
        bell.AddPluck(0.0, 0.55, 880.0, 0.5, Wave::Square);
        bell.AddPluck(0.6, 0.55, 740.0, 0.5, Wave::Square);
        bell.Normalize(0.45);
        out.Wav(bell, "Sound/CrossingBell.wav");
    }
    {
        PcmBuffer signal(kEffectRate, 1.0);
        signal.AddSweep(0.0, 0.12, 2200.0, 2600.0, 0.4, Wave::Sine);
        signal.AddSweep(0.2, 0.12, 2200.0, 2600.0, 0.4, Wave::Sine);
        signal.Normalize(0.4);
        out.Wav(signal, "Sound/WalkSignal.wav");
    }
}

void MakeMusic(AssetOutput& out) {
    out.Wav(Render(WalkSong(), kMusicRate), "BGM/Walk.wav");
    out.Wav(Render(HurrySong(), kMusicRate), "BGM/Hurry.wav");
    out.Mp3(Render(TitleSong(), kTitleRate), "SystemBGM/スラムファング.mp3", 96);
}

// A mono sound being synthesized by the asset generator: tones, sweeps and
// noise are added into a float buffer, which is then written as WAV or MP3.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class Wave { Sine, Triangle, Square, Saw };

class PcmBuffer {
public:
    PcmBuffer(int sampleRate, double seconds);

    int SampleRate() const { return rate; }
    const std::vector<float>& Samples() const { return samples; }

    // Every sound added here fades in over `attack` seconds and out over its
    // last `release` seconds, so sounds never click and a loop whose notes end
    // inside the buffer repeats cleanly.
    void AddTone(double start, double length, double frequency, double volume, Wave wave,
                 double attack = 0.005, double release = 0.03);
    // A tone whose pitch glides from one frequency to another.
    void AddSweep(double start, double length, double fromFrequency, double toFrequency,
                  double volume, Wave wave);
    // Noise passed through a one-pole low-pass; smaller `brightness` is duller.
    void AddNoise(double start, double length, double volume, double brightness,
                  double attack = 0.005, double release = 0.03);
    // A struck tone that dies away: the shape of bells, plucks and blips.
    void AddPluck(double start, double length, double frequency, double volume, Wave wave);

    // Scales the whole buffer so its loudest sample has the given magnitude.
    void Normalize(double peak);

    std::vector<std::int16_t> ToInt16() const;

private:
    void AddWave(double start, double length, double fromFrequency, double toFrequency,
                 double volume, Wave wave, double attack, double release);
    float Envelope(std::size_t index, std::size_t count, double attack, double release) const;

    int rate;
    std::vector<float> samples;
    std::uint32_t noiseState = 0x2545F491u;
};

// 16-bit PCM mono WAV.
bool WriteWav(const std::string& path, const PcmBuffer& sound);

// MPEG-1 Layer III, mono, at the given bit rate in kbit/s.
bool WriteMp3(const std::string& path, const PcmBuffer& sound, int kilobitsPerSecond);

// Equal-tempered pitch of a MIDI note number (69 is A4, 440 Hz).
double NoteFrequency(int midiNote);

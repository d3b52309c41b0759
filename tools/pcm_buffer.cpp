/*
 * Synthesizes mono sound into a float sample buffer whose length is fixed at construction. Tones
 * and sweeps go through AddWave, while noise and plucks write directly, and every Add call sums
 * into the existing samples, so overlapping sounds mix. Each call stops at the buffer's end rather
 * than growing it. Normalize and ToInt16 are meant to run after all sounds are added. The noise
 * generator's state persists across AddNoise calls, so the noise produced depends on the order of
 * those calls.
 */
#include "pcm_buffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

PcmBuffer::PcmBuffer(int sampleRate, double seconds)
    : rate(sampleRate), samples(static_cast<std::size_t>(std::max(seconds, 0.0) * sampleRate), 0.0f) {}

// Returns the lesser of a rising ramp over the first attack seconds and a falling ramp over the
// last release seconds. For example, at 44100 Hz with attack 0.005, index 110 is about 0.0025 s
// in, giving a gain of about 0.5. Callers keep index below count, so count - index never wraps.
float PcmBuffer::Envelope(std::size_t index, std::size_t count, double attack, double release) const {
    const double t = static_cast<double>(index) / rate;
    const double left = static_cast<double>(count - index) / rate;
    double gain = 1.0;
    if (attack > 0.0 && t < attack) {
        gain = std::min(gain, t / attack);
    }
    if (release > 0.0 && left < release) {
        gain = std::min(gain, left / release);
    }
    return static_cast<float>(gain);
}

namespace {

double Oscillator(Wave wave, double phase) {
    // Reduces the phase to its fractional cycle in [0, 1), so every wave shape repeats once per
    // whole unit of phase.
    const double cycle = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine:
        return std::sin(2.0 * std::numbers::pi * cycle);
    case Wave::Triangle:
        // Rises from -1 at cycle 0 to 1 at cycle 0.5, then falls back to -1 at cycle 1.
        return cycle < 0.5 ? 4.0 * cycle - 1.0 : 3.0 - 4.0 * cycle;
    case Wave::Square:
        return cycle < 0.5 ? 1.0 : -1.0;
    case Wave::Saw:
        return 2.0 * cycle - 1.0;
    }
    return 0.0;
}

}  // namespace

void PcmBuffer::AddTone(double start, double length, double frequency, double volume, Wave wave,
                        double attack, double release) {
    AddWave(start, length, frequency, frequency, volume, wave, attack, release);
}

void PcmBuffer::AddSweep(double start, double length, double fromFrequency, double toFrequency,
                         double volume, Wave wave) {
    AddWave(start, length, fromFrequency, toFrequency, volume, wave, 0.005, 0.03);
}

void PcmBuffer::AddWave(double start, double length, double fromFrequency, double toFrequency,
                        double volume, Wave wave, double attack, double release) {
    const auto first = static_cast<std::size_t>(std::max(start, 0.0) * rate);
    const auto count = static_cast<std::size_t>(std::max(length, 0.0) * rate);
    double phase = 0.0;
    // Stops at either the sound's length or the end of the buffer, so a sound starting near the
    // end is cut off.
    for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(count);
        // The pitch moves linearly across the sound, so a glide from 440 to 880 Hz is at 660 Hz
        // halfway through.
        const double frequency = fromFrequency + (toFrequency - fromFrequency) * t;
        samples[first + i] += static_cast<float>(volume * Oscillator(wave, phase)) * Envelope(i, count, attack, release);
        // Phase accumulates per sample rather than being computed from time, which keeps the wave
        // continuous while the frequency changes.
        phase += frequency / rate;
    }
}

void PcmBuffer::AddNoise(double start, double length, double volume, double brightness,
                         double attack, double release) {
    const auto first = static_cast<std::size_t>(std::max(start, 0.0) * rate);
    const auto count = static_cast<std::size_t>(std::max(length, 0.0) * rate);
    double filtered = 0.0;
    // The lower bound keeps the filter from freezing at zero when brightness is 0. A blend of 1
    // passes white noise through unchanged.
    const double blend = std::clamp(brightness, 0.001, 1.0);
    for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
        // xorshift32: a fixed seed keeps every generated file identical run to run.
        noiseState ^= noiseState << 13;
        noiseState ^= noiseState >> 17;
        noiseState ^= noiseState << 5;
        // Maps the 32-bit state onto roughly [-1, 1).
        const double white = static_cast<double>(noiseState) / 2147483648.0 - 1.0;
        filtered += blend * (white - filtered);
        samples[first + i] += static_cast<float>(volume * filtered) * Envelope(i, count, attack, release);
    }
}

void PcmBuffer::AddPluck(double start, double length, double frequency, double volume, Wave wave) {
    const auto first = static_cast<std::size_t>(std::max(start, 0.0) * rate);
    const auto count = static_cast<std::size_t>(std::max(length, 0.0) * rate);
    // Decays to exp(-4), about 1.8 % of full volume, by the end of the sound. The 0.01 floor
    // avoids dividing by zero for zero-length plucks.
    const double decay = 4.0 / std::max(length, 0.01);
    double phase = 0.0;
    for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double gain = std::exp(-decay * t) * Envelope(i, count, 0.003, 0.02);
        samples[first + i] += static_cast<float>(volume * gain * Oscillator(wave, phase));
        phase += frequency / rate;
    }
}

void PcmBuffer::Normalize(double peak) {
    float loudest = 0.0f;
    for (const float sample : samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    // A silent buffer is left as it is, which avoids dividing by zero.
    if (loudest <= 0.0f) {
        return;
    }
    // For example, a loudest sample of 2.0 with a peak of 0.9 gives a scale of 0.45.
    const auto scale = static_cast<float>(peak / loudest);
    for (float& sample : samples) {
        sample *= scale;
    }
}

std::vector<std::int16_t> PcmBuffer::ToInt16() const {
    std::vector<std::int16_t> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), [](float sample) {
        // Clamping first keeps out-of-range samples from overflowing, so -1 maps to -32767.
        return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    });
    return out;
}

double NoteFrequency(int midiNote) {
    // For example, note 81 is one octave above 69 and gives 880 Hz.
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

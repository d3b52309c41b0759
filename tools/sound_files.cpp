// Writing synthesized sounds to disk: WAV by hand, MP3 through libmp3lame.
#include "pcm_buffer.h"

#include <lame/lame.h>

#include <cstdio>
#include <fstream>
#include <memory>

namespace {

void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

struct LameDeleter {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

}  // namespace

bool WriteWav(const std::string& path, const PcmBuffer& sound) {
    const std::vector<std::int16_t> pcm = sound.ToInt16();
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * sizeof(std::int16_t));
    const auto rate = static_cast<std::uint32_t>(sound.SampleRate());

    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    PutLittleEndian(out, 16, 4);        // size of the format chunk
    PutLittleEndian(out, 1, 2);         // integer PCM
    PutLittleEndian(out, 1, 2);         // mono
    PutLittleEndian(out, rate, 4);
    PutLittleEndian(out, rate * 2, 4);  // bytes per second
    PutLittleEndian(out, 2, 2);         // bytes per sample frame
    PutLittleEndian(out, 16, 2);        // bits per sample
    out.write("data", 4);
    PutLittleEndian(out, dataBytes, 4);
    for (const std::int16_t sample : pcm) {
        PutLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    }
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_assets: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool WriteMp3(const std::string& path, const PcmBuffer& sound, int kilobitsPerSecond) {
    const std::unique_ptr<lame_global_flags, LameDeleter> lame(lame_init());
    if (!lame) {
        std::fprintf(stderr, "make_assets: cannot start the MP3 encoder\n");
        return false;
    }
    lame_set_num_channels(lame.get(), 1);
    lame_set_in_samplerate(lame.get(), sound.SampleRate());
    lame_set_out_samplerate(lame.get(), sound.SampleRate());
    lame_set_mode(lame.get(), MONO);
    lame_set_brate(lame.get(), kilobitsPerSecond);
    lame_set_quality(lame.get(), 5);
    lame_set_bWriteVbrTag(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0) {
        std::fprintf(stderr, "make_assets: the MP3 encoder refused its settings\n");
        return false;
    }

    std::vector<std::int16_t> pcm = sound.ToInt16();
    // The encoder's own rule for the worst case: 1.25 × samples + 7200 bytes.
    std::vector<unsigned char> mp3(pcm.size() * 5 / 4 + 7200);
    const int encoded = lame_encode_buffer(lame.get(), pcm.data(), pcm.data(), static_cast<int>(pcm.size()),
                                           mp3.data(), static_cast<int>(mp3.size()));
    if (encoded < 0) {
        std::fprintf(stderr, "make_assets: MP3 encoding failed (%d)\n", encoded);
        return false;
    }
    const int flushed = lame_encode_flush(lame.get(), mp3.data() + encoded, static_cast<int>(mp3.size()) - encoded);
    if (flushed < 0) {
        std::fprintf(stderr, "make_assets: MP3 encoding failed at the end (%d)\n", flushed);
        return false;
    }

    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(mp3.data()), encoded + flushed);
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_assets: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

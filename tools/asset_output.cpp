/*
 * Writes each generated picture or sound to its path under the data root, making the folders first
 * and tallying every save as written or failed. Prepare builds the full path, the canvas or sound
 * writer saves to it, and Count records the boolean that writer returns.
 */
#include "asset_output.h"

#include "canvas.h"
#include "pcm_buffer.h"

#include <cstdio>
#include <system_error>

AssetOutput::AssetOutput(std::filesystem::path dataRoot) : root(std::move(dataRoot)) {}

std::string AssetOutput::Prepare(const std::string& relative) {
    // On Linux a path is its bytes: names with Japanese stay the UTF-8 given.
    const std::filesystem::path full = root / relative;
    std::error_code error;
    // A folder that cannot be made is only reported; the path is still returned, so whatever the
    // writer then reports is what gets counted.
    std::filesystem::create_directories(full.parent_path(), error);
    if (error) {
        std::fprintf(stderr, "make_assets: cannot make %s: %s\n", full.parent_path().c_str(),
                     error.message().c_str());
    }
    return full.string();
}

void AssetOutput::Count(bool ok) {
    if (ok) {
        ++written;
    } else {
        ++failures;
    }
}

void AssetOutput::Picture(const Canvas& canvas, const std::string& relative) {
    Count(canvas.SavePng(Prepare(relative)));
}

void AssetOutput::Wav(const PcmBuffer& sound, const std::string& relative) {
    Count(WriteWav(Prepare(relative), sound));
}

void AssetOutput::Mp3(const PcmBuffer& sound, const std::string& relative, int kilobitsPerSecond) {
    Count(WriteMp3(Prepare(relative), sound, kilobitsPerSecond));
}

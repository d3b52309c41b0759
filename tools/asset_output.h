// Where the asset generator writes: paths under the game's data folder, with
// their directories made on demand and every failure counted.
#pragma once

#include <filesystem>
#include <string>

class Canvas;
class PcmBuffer;

class AssetOutput {
public:
    explicit AssetOutput(std::filesystem::path dataRoot);

    // `relative` is the path under "Data/", written with "/" as in the game.
    void Picture(const Canvas& canvas, const std::string& relative);
    void Wav(const PcmBuffer& sound, const std::string& relative);
    void Mp3(const PcmBuffer& sound, const std::string& relative, int kilobitsPerSecond);

    int Written() const { return written; }
    int Failures() const { return failures; }

private:
    std::string Prepare(const std::string& relative);
    void Count(bool ok);

    std::filesystem::path root;
    int written = 0;
    int failures = 0;
};

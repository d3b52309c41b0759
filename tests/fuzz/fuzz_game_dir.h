// A temporary game folder that the file-reading fuzz targets make their
// working directory: each input is written to a file in it and read back
// through the game's own readers, exactly as it would be read from disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

class FuzzGameDir {
public:
    FuzzGameDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmiran-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        root_ = pattern;
        std::filesystem::create_directories(root_ / "Data" / "Event");
        std::filesystem::create_directories(root_ / "Save");
        std::filesystem::current_path(root_);
    }
    ~FuzzGameDir()
    {
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }
    FuzzGameDir(const FuzzGameDir&) = delete;
    FuzzGameDir& operator=(const FuzzGameDir&) = delete;

    // Replaces the file at a path relative to the folder with the bytes.
    void Write(const char* relativePath, const std::uint8_t* data, std::size_t size) const
    {
        std::ofstream out(root_ / relativePath, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    void Write(const char* relativePath, const std::string& text) const
    {
        Write(relativePath, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    }

private:
    std::filesystem::path root_;
};

// One folder for the whole run, removed when the fuzzer exits normally.
inline const FuzzGameDir& TheFuzzGameDir()
{
    static const FuzzGameDir dir;
    return dir;
}

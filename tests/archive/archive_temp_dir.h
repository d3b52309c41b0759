// A temporary directory for one test, removed with everything in it.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/kit.h"

class ArchiveTempDir {
public:
    ArchiveTempDir()
    {
        // mkdtemp fills in the trailing XXXXXX of pattern in place, so pattern then names the made
        // directory.
        std::string pattern = (std::filesystem::temp_directory_path() / "velmiran-archive-XXXXXX").string();
        // When mkdtemp fails the root stays empty, and the destructor then removes nothing.
        root_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ArchiveTempDir()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
    }
    // Copying is deleted so that only one object removes the directory.
    ArchiveTempDir(const ArchiveTempDir&) = delete;
    ArchiveTempDir& operator=(const ArchiveTempDir&) = delete;

    const std::filesystem::path& root() const { return root_; }

    // Writes a file under the root, making its directories.
    std::filesystem::path Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const
    {
        const std::filesystem::path path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        // The unnamed stream is closed at the end of the statement, so the file is complete when
        // its path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    static std::u16string Utf16(const std::filesystem::path& path) { return Kit_Utf8ToUtf16(path.string()); }

private:
    std::filesystem::path root_;
};

// A temporary game folder for the shell tests: created empty, made the
// working directory for the test's lifetime, removed afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

class TempGameDir {
public:
    TempGameDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmiran-shell-XXXXXX").string();
        root = mkdtemp(pattern.data());
        previous = std::filesystem::current_path();
        std::filesystem::current_path(root);
    }
    ~TempGameDir()
    {
        std::error_code error;
        std::filesystem::current_path(previous, error);
        std::filesystem::remove_all(root, error);
    }
    TempGameDir(const TempGameDir&) = delete;
    TempGameDir& operator=(const TempGameDir&) = delete;

    const std::filesystem::path& Root() const { return root; }

    // Writes bytes to a path relative to the folder, making its directories.
    void Write(const std::string& relativePath, const std::string& bytes) const
    {
        const std::filesystem::path path = root / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path root;
    std::filesystem::path previous;
};

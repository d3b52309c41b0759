// Scoped places on disk for tests that read and write files: a temporary
// directory removed with everything in it, a change of working directory
// undone on leaving, and a temporary game folder that is the working
// directory while it lives.
#pragma once

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include <stdlib.h>

class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmiran-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
        }
        root = pattern;
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Root() const { return root; }
    std::filesystem::path Path(std::string_view relative) const { return root / relative; }

    // Replaces the file at a path relative to the directory, making its
    // directories; returns the file's full path.
    std::filesystem::path Write(std::string_view relative, std::string_view bytes) const
    {
        const std::filesystem::path path = Path(relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    std::filesystem::path Write(std::string_view relative, std::span<const std::uint8_t> bytes) const
    {
        return Write(relative, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

private:
    std::filesystem::path root;
};

// Makes a directory the working directory; the previous one comes back when
// this goes out of scope, however the test leaves it.
class ScopedCurrentDir {
public:
    explicit ScopedCurrentDir(const std::filesystem::path& directory)
        : previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(directory);
    }
    ~ScopedCurrentDir()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
    }
    ScopedCurrentDir(const ScopedCurrentDir&) = delete;
    ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

private:
    std::filesystem::path previous;
};

// What a temporary game folder holds when it is made.
enum class GameFolder {
    Bare,        // nothing
    EmptySave,   // an empty Save folder, where the save file lands
};

// A temporary game folder that is the working directory while it lives.
class TempGameDir {
public:
    explicit TempGameDir(GameFolder contents = GameFolder::Bare)
        : current(Prepare(dir.Root(), nullptr, contents))
    {
    }
    // A copy of a whole game folder (test_paths::kGameDir: the one the build
    // assembles), with an empty Save folder.
    explicit TempGameDir(const std::filesystem::path& original)
        : current(Prepare(dir.Root(), &original, GameFolder::EmptySave))
    {
    }

    const std::filesystem::path& Root() const { return dir.Root(); }

    template <typename Bytes>
    std::filesystem::path Write(std::string_view relative, const Bytes& bytes) const
    {
        return dir.Write(relative, bytes);
    }

private:
    static const std::filesystem::path& Prepare(const std::filesystem::path& root,
                                                const std::filesystem::path* original, GameFolder contents)
    {
        if (original != nullptr) {
            std::filesystem::copy(*original, root, std::filesystem::copy_options::recursive);
        }
        if (contents == GameFolder::EmptySave) {
            std::filesystem::create_directories(root / "Save");
        }
        return root;
    }

    TempDir dir;                // made first, removed last
    ScopedCurrentDir current;   // left before the folder is removed
};

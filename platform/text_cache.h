// Rendered lines of text kept as textures, so that the strings the game
// draws every frame are rasterised once.  Lines are kept white; the colour
// is applied as a colour modulation when drawn.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

namespace kit {

class TextCache {
public:
    struct Line {
        SDL_Texture* texture;
        int width;
        int height;
    };

    explicit TextCache(std::size_t capacity) : capacity_(capacity) {}
    ~TextCache() { Clear(); }
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The line as last stored for the font, or null.
    const Line* Find(int fontHandle, const std::string& textUtf8);
    // Takes the texture; drops the least recently used line when full.
    const Line* Store(int fontHandle, const std::string& textUtf8, const Line& line);
    void ForgetFont(int fontHandle);
    void Clear();

private:
    struct Entry {
        std::string key;
        int fontHandle;
        Line line;
    };

    static std::string KeyOf(int fontHandle, const std::string& textUtf8);
    void Drop(std::list<Entry>::iterator entry);

    std::size_t capacity_;
    std::list<Entry> recent_;      // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace kit

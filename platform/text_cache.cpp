/*
 * Keeps rendered lines in a list ordered by use plus a map from key to list node: Find and Store
 * put a line at the front, and eviction takes from the back.
 */
#include "platform/text_cache.h"

namespace kit {

std::string TextCache::KeyOf(int fontHandle, const std::string& textUtf8)
{
    // The font handle's raw bytes form a fixed-width prefix, so text cannot run into another
    // font's key.
    std::string key(reinterpret_cast<const char*>(&fontHandle), sizeof fontHandle);
    key += textUtf8;
    return key;
}

const TextCache::Line* TextCache::Find(int fontHandle, const std::string& textUtf8)
{
    const auto found = index_.find(KeyOf(fontHandle, textUtf8));
    if (found == index_.end()) return nullptr;
    recent_.splice(recent_.begin(), recent_, found->second);
    return &found->second->line;
}

const TextCache::Line* TextCache::Store(int fontHandle, const std::string& textUtf8, const Line& line)
{
    std::string key = KeyOf(fontHandle, textUtf8);
    if (const auto old = index_.find(key); old != index_.end()) Drop(old->second);
    while (!recent_.empty() && recent_.size() >= capacity_) Drop(std::prev(recent_.end()));
    recent_.push_front(Entry{key, fontHandle, line});
    index_.emplace(std::move(key), recent_.begin());
    return &recent_.front().line;
}

void TextCache::ForgetFont(int fontHandle)
{
    for (auto entry = recent_.begin(); entry != recent_.end();) {
        // The next node is taken first because Drop invalidates this one.
        const auto next = std::next(entry);
        if (entry->fontHandle == fontHandle) Drop(entry);
        entry = next;
    }
}

void TextCache::Clear()
{
    while (!recent_.empty()) Drop(recent_.begin());
}

void TextCache::Drop(std::list<Entry>::iterator entry)
{
    SDL_DestroyTexture(entry->line.texture);
    index_.erase(entry->key);
    recent_.erase(entry);
}

}  // namespace kit

/*
 * Shares decoded images by file: KeyOf names a file, Keep wraps a new image in a shared pointer
 * whose deleter drops its map entry, and Find hands the image out again only while some handle
 * still holds it, since the map keeps only weak references.
 */
#include "platform/picture_cache.h"

#include <iterator>

#include "platform/kit_context.h"
#include "shell/kit.h"
#include "shell/stream_table.h"

namespace kit {
namespace {

constexpr std::size_t kPathUnits = 4096;

}  // namespace

std::u16string PictureCache::KeyOf(const char* shiftJisPath, bool inArchive)
{
    char16_t current[kPathUnits] = {};
    // The last unit is zeroed after the call in case the directory filled the buffer without a
    // terminator.
    StreamTable_GetCurrentDir(current, sizeof current);
    current[std::size(current) - 1] = u'\0';
    char16_t full[kPathUnits] = {};
    ToFullPath(Kit_ShiftJisToUtf16(shiftJisPath).c_str(), full, sizeof full, current);
    const std::u16string path(full);
    // A path that filled the buffer may have been cut, and two cut paths
    // could meet.
    if (path.size() + 1 >= kPathUnits) return std::u16string();
    // The prefix keeps a plain file and an archive entry of the same path under different keys.
    return (inArchive ? u"archive|" : u"file|") + path;
}

std::shared_ptr<PictureImage> PictureCache::Find(const std::u16string& key) const
{
    const auto found = images_.find(key);
    return found == images_.end() ? nullptr : found->second.lock();
}

std::shared_ptr<PictureImage> PictureCache::Keep(const std::u16string& key, std::unique_ptr<PictureImage> image)
{
    // An empty key is never stored, so each load of such a path decodes its own image.
    if (key.empty()) return std::shared_ptr<PictureImage>(std::move(image));
    // The kit's cache rather than this one: the deleter may run after a
    // shutdown has dropped it.
    std::shared_ptr<PictureImage> shared(image.release(), [key](PictureImage* released) {
        if (PictureCache* cache = Kit().pictureCache.get()) cache->Forget(key);
        delete released;
    });
    images_[key] = shared;
    return shared;
}

void PictureCache::Forget(const std::u16string& key)
{
    const auto found = images_.find(key);
    // Only an expired entry is erased, so an entry already holding a live image of the same file
    // stays.
    if (found != images_.end() && found->second.expired()) images_.erase(found);
}

PictureUsage PictureCache::Usage() const
{
    PictureUsage usage;
    for (const auto& entry : images_) {
        const std::shared_ptr<PictureImage> image = entry.second.lock();
        if (!image) continue;
        usage.textureBytes += image->TextureBytes();
        // A 640 by 480 picture adds 1,228,800 bytes once, however many handles share it.
        usage.decodedBytes += static_cast<std::size_t>(image->Width()) * image->Height() * 4;
        ++usage.files;
    }
    return usage;
}

}  // namespace kit

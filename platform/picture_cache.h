// The pictures decoded so far, by file, while any handle holds them: loading
// a file again hands out the image already decoded instead of reading and
// decoding it once more.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/picture.h"

namespace kit {

class PictureCache {
public:
    // A file is known by its absolute path as the file layer resolves it
    // and by where the file layer served it from, so that a plain file and
    // a file of the same path in an archive are never taken for each other.
    // Empty when the absolute path does not fit (such a file is not shared).
    static std::u16string KeyOf(const char* shiftJisPath, bool inArchive);

    // The image of the file while a handle holds it, or null.
    std::shared_ptr<PictureImage> Find(const std::u16string& key) const;
    // Takes the image and keeps it findable under the key (unless the key is
    // empty) until its last holder lets it go.
    std::shared_ptr<PictureImage> Keep(const std::u16string& key, std::unique_ptr<PictureImage> image);
    // The images it keeps (all but those of paths too long to share).
    PictureUsage Usage() const;

private:
    void Forget(const std::u16string& key);

    std::unordered_map<std::u16string, std::weak_ptr<PictureImage>> images_;
};

}  // namespace kit

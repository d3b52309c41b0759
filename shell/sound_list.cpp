#include "shell/sound_list.h"

#include <cstdlib>
#include <string>

#include "shell/kit.h"
#include "shell/list_file.h"

namespace {

constexpr std::size_t kSoundListFields = 2;
constexpr int kPlaybackBuffers = 3;

}  // namespace

void LoadSoundListInto(ListFile& list, const char* directory, std::unordered_map<int, int>& table)
{
    list.ForEachRecord(kSoundListFields, [&](const std::vector<std::string>& fields) {
        // The file name is taken exactly as written: a space after the comma
        // belongs to it.
        const std::string path = directory + fields[1];
        table[std::atoi(fields[0].c_str())] = LoadSoundHandle(path.c_str(), kPlaybackBuffers, -1);
    });
}

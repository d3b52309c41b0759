/*
 * Reads the face list as two-field records and maps each numeric id to the handle that LoadPicture
 * returns for its path.
 */
#include "script/face_graphic_list.h"

#include <string>
#include <vector>

#include "shell/kit.h"
#include "shell/list_file.h"
#include "script/token_reading.h"

namespace {

constexpr const char* kFaceGraphicListPath = "Data/FaceGraphic/FaceGraphicList.txt";
constexpr std::size_t kFaceGraphicFields = 2;

}  // namespace

void LoadFaceGraphicList(std::unordered_map<int, int>& faces)
{
    ListFile list(kFaceGraphicListPath);
    list.ForEachRecord(kFaceGraphicFields, [&faces](const std::vector<std::string>& fields) {
        faces[ReadNumberToken(fields[0])] = LoadPicture(fields[1].c_str(), 0);
    });
}

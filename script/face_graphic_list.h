// The face pictures of the character messages, by face id, read once at
// start-up from "Data/FaceGraphic/FaceGraphicList.txt" (lines of id and
// picture path).
#pragma once

#include <unordered_map>

// Adds one picture per line of two fields to faces; a later line with the
// same id replaces the handle.  A missing list adds nothing.
void LoadFaceGraphicList(std::unordered_map<int, int>& faces);

/*
 * Runs the endings grid of the gallery. LoadPictures must run before the first Draw, because it
 * loads every picture and moves each entry's button to its cell. Update finds the entry under the
 * mouse, Draw uses it to pick the description, and NextScene reads the clicks. A replay is started
 * by setting the shared LibraryEndingId and FieldStartScene before handing 3000 up, and Enter
 * reloads the save so that IsEndingSeen counts endings reached since.
 */
#include "screens/gl_state_selection.h"

#include <vector>

#include "screens/library_entry.h"
#include "shell/click_latch.h"
#include "shell/data_text.h"
#include "shell/font_handles.h"
#include "shell/kit.h"
#include "shell/save_data.h"
#include "shell/sound_table.h"

Button LibraryReturnButton("Data/SystemFiles/Return.png", "", 710, 20, 30, 30);

namespace {

constexpr int kTitleOffsetX = 105;
constexpr int kTitleOffsetY = 15;
constexpr int kInformationX = 50;
constexpr int kInformationY = 508;
constexpr int kDescriptionX = 60;
constexpr int kDescriptionY = 525;

unsigned Black()
{
    return MakeColor(0, 0, 0);
}

// The game reads these two globals to replay ending endingId instead of a free play; the title's
// StartGame sets them back to -1 and FreePlay.
void StartReplay(int endingId)
{
    LibraryEndingId = endingId;
    FieldStartScene = Scene::Replay;
    SystemSounds::Play(SystemSounds::ButtonEnter);
}

}  // namespace

void glStateSelection::LoadPictures()
{
    backgroundGraph = LoadPicture("Data/SystemFiles/LibraryWindow.png", 0);
    for (LibraryEntry& entry : LibraryEntries) {
        entry.thumbnailGraph = LoadPicture(entry.thumbnailPath.c_str(), 0);
        entry.button.LoadPictures();
        // Each button is placed once, at the same cell Draw uses for the thumbnail, so the hover
        // test in Update matches what is on screen.
        entry.button.x = LibraryCellX(entry.id);
        entry.button.y = LibraryCellY(entry.id);
    }
    lockGraph = LoadPicture("Data/SystemFiles/LibraryData/ThumbnailLock.png", 0);
    LibraryReturnButton.LoadPictures();
}

void glStateSelection::Update()
{
    // Stays -1 when the mouse is over no entry, which hides the description in Draw.
    hovered = -1;
    // The scan stops at the entry under the mouse: the ones after it keep
    // their hover flag for this frame.
    for (LibraryEntry& entry : LibraryEntries) {
        Button& button = entry.button;
        GetMousePosition(&button.mouseX, &button.mouseY);
        button.hover = false;
        if (button.Contains(button.mouseX, button.mouseY)) {
            button.hover = true;
            hovered = entry.id;
            break;
        }
    }
    // The cursor sound plays only on the frame the mouse reaches a different entry, not while it
    // stays on one and not when it leaves them all.
    if (hovered != lastHovered) {
        if (hovered != -1) {
            SystemSounds::Play(SystemSounds::ButtonCursol);
        }
        lastHovered = hovered;
    }
    GetMousePosition(&LibraryReturnButton.mouseX, &LibraryReturnButton.mouseY);
    LibraryReturnButton.hover = LibraryReturnButton.Contains(LibraryReturnButton.mouseX, LibraryReturnButton.mouseY);
}

void glStateSelection::Draw()
{
    DrawPicture(0, 0, backgroundGraph, 1);
    const int titleFont = FontHandles::OnePMedium(12);
    for (const LibraryEntry& entry : LibraryEntries) {
        const int x = LibraryCellX(entry.id);
        const int y = LibraryCellY(entry.id);
        // An unseen ending shows the lock instead of its thumbnail and title; its hover frame is
        // drawn either way.
        if (IsEndingSeen(entry.id)) {
            DrawPicture(x, y, entry.thumbnailGraph, 1);
            DrawDataText(x + kTitleOffsetX, y + kTitleOffsetY, Black(), titleFont, entry.title);
        } else {
            DrawPicture(x, y, lockGraph, 1);
        }
        entry.button.Draw();
    }
    DrawTextFormat(kInformationX, kInformationY, Black(), FontHandles::OnePMedium(14), "Information");
    // Indexing by the hovered id relies on LibraryEntries being in id order, so that ending k sits
    // at index k.
    if (hovered != -1 && IsEndingSeen(hovered)) {
        DrawDataText(kDescriptionX, kDescriptionY, Black(), FontHandles::OnePMedium(16),
                     LibraryEntries[static_cast<std::size_t>(hovered)].description);
    }
    LibraryReturnButton.Draw();
}

SceneId glStateSelection::NextScene()
{
    // Return or a right click is checked before the entries, so it wins over an entry click in the
    // same frame.
    if (LibraryReturnButton.IsClicked() || TakeRightClick()) {
        SystemSounds::Play(SystemSounds::ButtonEnter);
        return Scene::Title;
    }
    for (LibraryEntry& entry : LibraryEntries) {
        if (!entry.button.IsClicked()) {
            continue;
        }
        if (!IsEndingSeen(entry.id)) {
            // A locked ending sounds the error and keeps the grid (4100).
            SystemSounds::Play(SystemSounds::ButtonError);
            return Scene::EndingsGrid;
        }
        StartReplay(entry.id);
        return Scene::Game;
    }
    return Scene::EndingsGrid;
}

void glStateSelection::Enter()
{
    std::vector<int> list;
    // When the file cannot be read, the save data already in memory stays as it is.
    if (ReadSaveFile(list, SaveDataPath)) {
        SaveData::Deserialize(list);
    }
}

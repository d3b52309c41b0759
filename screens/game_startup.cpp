/*
 * Builds the record of start-up steps that WinMain runs. Each step is a plain function pointer,
 * and two of them are thin wrappers here that hand the play world's event and face-picture stores
 * to their loaders. FillSceneTable builds every top-level scene once, with the pause menu nested
 * inside the field and the field inside the game scene.
 */
#include "screens/game_startup.h"

#include <memory>

#include "field/field_context.h"
#include "field/g_state_field.h"
#include "field/m_state_game.h"
#include "screens/f_state_pause_main.h"
#include "screens/m_state_gallary.h"
#include "screens/m_state_logo.h"
#include "screens/m_state_title.h"
#include "script/command_creators.h"
#include "script/event_file_loader.h"
#include "script/face_graphic_list.h"

namespace {

void LoadGameEventFiles()
{
    LoadEventFileList();
    // The list of event files is read first, then the events are loaded into FieldContext::events.
    LoadEventFiles(FieldContext::events);
}

void LoadGameFaceGraphics()
{
    LoadFaceGraphicList(FieldContext::faceGraphics);
}

}  // namespace

void FillSceneTable(SceneTable& scenes)
{
    scenes[Scene::Logo] = std::make_unique<mStateLogo>();
    scenes[Scene::Title] = std::make_unique<mStateTitle>();
    // Each constructor takes ownership of the scene built inside it, so the game owns the field,
    // the field owns the pause menu, and all three live as long as the table entry.
    scenes[Scene::Game] =
        std::make_unique<mStateGame>(std::make_unique<gStateField>(std::make_unique<fStatePauseMain>()));
    scenes[Scene::Gallery] = std::make_unique<mStateGallary>();
}

GameStartup MakeGameStartup()
{
    GameStartup startup;
    startup.registerCommandCreators = RegisterCommandCreators;
    startup.createFieldObjects = CreateFieldObjects;
    startup.loadEventFiles = LoadGameEventFiles;
    startup.loadFaceGraphicList = LoadGameFaceGraphics;
    startup.fillSceneTable = FillSceneTable;
    return startup;
}

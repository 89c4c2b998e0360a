// The shared start of the adventure screen's panels.
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvScenePanel.h"

#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvCtrl.h"

// Gives a panel its scene and sets it up once: Init and AttachScene both end in SetUpFromScene,
// whose flag is raised before SetUpScene runs, so a repeated or nested call does nothing.
// AttachScene keeps a scene already held.
void UDaxMenuGuildAdvScenePanel::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    if (const UDaxMenuGuildAdvCtrl* Ctrl = DaxMenuGuildAdv_FindCtrl())
        UIScene = Ctrl->GetUIScene();
    SetUpFromScene();
}

void UDaxMenuGuildAdvScenePanel::AttachScene(UUIScene* InScene)
{
    if (!UIScene)
        UIScene = InScene;
    SetUpFromScene();
}

void UDaxMenuGuildAdvScenePanel::SetUpFromScene()
{
    if (bSetUp || !UIScene)
        return;
    bSetUp = true;
    SetUpScene();
}

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "EngineHooks/Editor/Vorl/VorlEditorStartup.h"

#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Development/Src/VFXEditor/Vorl/VorlEditorMode.h"
#include "Development/Src/VFXEditor/Vorl/WxVFXVorlEditor.h"
#include "Platform/Editor/EditorEngine.h"
// After the frame's headers, which order the engine's headers before wx.
#include "Development/Src/QuorGame/Field/Host/QuorBattleHost.h"

#include <memory>

namespace
{
// The editor program's timeline manager when no game start-up made one.
std::unique_ptr<FVFXVorlManager> GEditorVorlManager;
} // namespace

void VendrakeEd_TickVorl(float DeltaSeconds)
{
    if (FVFXVorlManager* Manager = FVFXVorlManager::Get())
        Manager->GameStep(DeltaSeconds);
}

void VendrakeEd_StartVorlEditor(wxWindow* MainFrame)
{
    if (!FVFXVorlManager::Get())
        GEditorVorlManager = std::make_unique<FVFXVorlManager>();
    // The manager's battle host view: the test battle runs the battle logic.
    QuorBattleHost_Install();
    RegisterVorlEditorMode(MainFrame);
    InstallVorlEditorWindowHooks();
    if (GEditor)
        GEditor->RegisterEditorTickable(&VendrakeEd_TickVorl);
}

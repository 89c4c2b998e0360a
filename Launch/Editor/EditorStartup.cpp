#include "Launch/Editor/EditorStartup.h"

#include "Development/Src/QuorEditor/Browser/QuorEditorClasses.h"
#include "EngineHooks/Render/VFXMaterialHooks.h"
#include "Platform/Core/Object/Object.h"
#include "Platform/Editor/FontImport.h"
#include "Platform/Editor/MeshImport.h"
#include "Platform/Editor/SoundImport.h"
#include "Platform/Engine/SoundCue.h"

void VendrakeEd_RegisterClasses()
{
    QuorEditor_RegisterClasses();
    UFontImportCommandlet::StaticClass();
    UMeshImportCommandlet::StaticClass();
    USoundImportCommandlet::StaticClass();
    appRegisterSoundClasses();
    InstallVFXMaterialEditorHooks();
    UObject::StaticInitClasses();
}

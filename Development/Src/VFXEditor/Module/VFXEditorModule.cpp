#include "Development/Src/VFXEditor/Module/VFXEditorModule.h"

#include "Development/Src/VFXEditor/Module/VFXEditorClassList.h"

// The built classes of the lists.
#include "Development/Src/QuorEditor/ContentTools/CurveScaler.h"
#include "Development/Src/QuorEditor/ContentTools/MaterialTools.h"
#include "Development/Src/VFX/Particle/VFXModuleLife.h"
#include "Development/Src/VFX/Particle/VFXModuleLocation.h"
#include "Development/Src/VFX/Particle/VFXParticleModuleMotion.h"
#include "Development/Src/VFXEditor/Browser/VFXEffectBrowserTypes.h"
#include "Development/Src/VFXEditor/VertexSet/VFXVertexSetPreview.h"

namespace
{

constexpr FClassListRow VFXEditorClasses[] = {
    VDK_VFXEDITOR_CLASS_LIST(VDK_CLASS_ROW_BUILT, VDK_CLASS_ROW_PENDING)};
constexpr FClassListRow VFXModuleClasses[] = {
    VDK_VFXEDITOR_VFX_MODULE_LIST(VDK_CLASS_ROW_BUILT, VDK_CLASS_ROW_PENDING)};

const FClassList ClassLists[] = {
    {TEXT("VFXEditor"), VFXEditorClasses},
    {TEXT("VFX"), VFXModuleClasses},
};
} // namespace

std::span<const FClassList> VFXEditor_GetClassLists()
{
    return ClassLists;
}

// The lists hold class rows only: no native lookup is appended, and the
// game module's RunClassList is not linked into the editor's libraries.
void RegisterVFXEditorClasses(int32&)
{
    RequestListedClasses(ClassLists[0]);
}

void RegisterVFXEditorClasses()
{
    int32 Count = int32(GetNativeLookups().size());
    RegisterVFXEditorClasses(Count);
}

void RegisterVFXEditorNames() {}

void RegisterVFXEditorNatives(int32&) {}

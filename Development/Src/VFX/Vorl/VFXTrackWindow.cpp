/*
 * Registers the window track's two curves as editable properties and makes its instance objects
 * through the same MakeTrackInstance helper as the nested timeline track.
 */
#include "Development/Src/VFX/Vorl/VFXTrackWindow.h"

#include "Platform/Core/Object/Class.h"

IMPLEMENT_CLASS(UVFXTrackWindow)
IMPLEMENT_CLASS(UVFXTrackInstanceWindow)

void UVFXTrackWindow::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackWindow, WindowCurveA, CPF_Edit);
    VDK_PROPERTY(UVFXTrackWindow, WindowCurveB, CPF_Edit);
}

UVFXTrackInstance* UVFXTrackWindow::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstanceWindow>(this, Outer);
}

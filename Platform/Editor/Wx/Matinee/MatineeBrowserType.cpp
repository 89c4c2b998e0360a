/*
 * Lists Matinee actions in the generic browser, opens the editor on a chosen one, and searches a
 * level's sequences for the first action to edit.
 */
#include "Platform/Editor/Wx/Matinee/MatineeBrowserType.h"

#include "Platform/Engine/Interp.h"
#include "Platform/Engine/World.h"

IMPLEMENT_CLASS(UGenericBrowserType_Matinee)

// ---- Browser type ----

void UGenericBrowserType_Matinee::Init()
{
    auto* Menu = MakeContextMenu<WxMBGenericBrowserContext>();
    Menu->Append(IDM_GB_OPEN_EDITOR, LocalizeUnrealEd(TEXT("EditUsingMatinee")));
    Menu->AppendCommonObjectItems();
    SupportInfo.push_back(FGenericSupportInfo(USeqAct_Interp::StaticClass(), FColor(255, 128, 0, 255), Menu));
}

bool UGenericBrowserType_Matinee::ShowObjectEditor(UObject* Object)
{
    return WxOpenMatinee(Cast<USeqAct_Interp>(Object));
}

// ---- The level's action ----

namespace
{
// Direct members are tried before sub-sequences, so an action here wins over a nested one listed
// earlier. Depths 0 to 32 are searched; the cap also ends the walk when sequences contain each
// other.
USeqAct_Interp* FindInSequence(USequence* Sequence, int32 Depth)
{
    if (!Sequence || Depth > 32)
        return nullptr;
    for (USequenceObject* Object : Sequence->SequenceObjects)
        if (auto* Interp = Cast<USeqAct_Interp>(Object))
            return Interp;
    for (USequenceObject* Object : Sequence->SequenceObjects)
        if (USeqAct_Interp* Found = FindInSequence(Cast<USequence>(Object), Depth + 1))
            return Found;
    return nullptr;
}
} // namespace

USeqAct_Interp* FindLevelMatineeAction(ULevel* Level)
{
    return Level ? FindInSequence(Cast<USequence>(Level->GameSequence), 0) : nullptr;
}

// The browser's type of Matinee actions and the level's action to edit.
#pragma once

#include "Platform/Editor/BrowserType.h"

class ULevel;
class USeqAct_Interp;

// The browser lists Matinee actions (USeqAct_Interp); opening one opens the
// Matinee editor on it.
class UGenericBrowserType_Matinee : public UGenericBrowserType
{
    DECLARE_CLASS(UGenericBrowserType_Matinee, UGenericBrowserType, CLASS_None, UnrealEd)

public:
    void Init() override;
    bool ShowObjectEditor(UObject* Object) override;
};

// The Matinee action of the level's sequences to edit: the first one found
// (depth first through sub-sequences); null when the level has none.
USeqAct_Interp* FindLevelMatineeAction(ULevel* Level);

// Opens the Matinee editor on the action (WxMatinee.h); false when none opened.
bool WxOpenMatinee(USeqAct_Interp* Interp);

// An editor engine for a test's fixture: made and started in SetUp, shut down
// and destroyed in TearDown with the engine that was there put back.
#pragma once

#include "Platform/Editor/EditorEngine.h"
#include "Platform/Engine/Engine.h"

struct FTestEditorEngine
{
    UEditorEngine* Editor = nullptr;
    UEngine* SavedEngine = nullptr;

    UEditorEngine* Start()
    {
        SavedEngine = GEngine;
        Editor = ConstructObject<UEditorEngine>();
        Editor->AddToRoot();
        Editor->Init();
        return Editor;
    }
    void Stop()
    {
        if (!Editor)
            return;
        Editor->PreExit();
        Editor->RemoveFromRoot();
        UObject::StaticDestroyObject(Editor);
        Editor = nullptr;
        GEngine = SavedEngine;
    }
};

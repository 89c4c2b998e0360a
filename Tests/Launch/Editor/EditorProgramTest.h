// A suite over the editor program's classes, registered as VendrakeEd
// registers them, run unattended (a box goes to the log).
#pragma once

#include "Launch/Editor/EditorStartup.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/Material.h"

#include <gtest/gtest.h>

class FEditorProgramTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        SavedUnattended = GIsUnattended;
        GIsUnattended = true;
        VendrakeEd_RegisterClasses();
    }
    static void TearDownTestSuite()
    {
        UMaterial::SetPostLoadHook(nullptr);
        GIsUnattended = SavedUnattended;
    }

private:
    static inline bool SavedUnattended = false;
};

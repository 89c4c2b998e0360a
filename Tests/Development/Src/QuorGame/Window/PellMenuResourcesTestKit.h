// The menu resources' tests: a scratch engine tree with a sheet set of the
// whole catalogue (no rows) installed, and makers of in-memory packages with
// textures, materials, cues, menu-data tables and UI scenes.
#pragma once

#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellMenuVoices.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/AsyncLoading.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"
#include "Tests/Development/Src/QuorGame/PlanData/PlanDataFixture.h"
#include "Tests/Platform/Engine/EngineTestTree.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

// Gives each test a scratch engine with its own object system, an installed sheet set and empty
// field links, and removes them again afterwards. SetUp registers the classes before it constructs
// the sheet set, then installs that set globally and points the Sheets builder at it, so values
// poked through the builder are what the code under test reads. The static makers place named
// objects in in-memory packages, where a later load by package and object name can find them.
class FPellMenuResourcesTest : public FEngineTreeTest
{
protected:
    void SetUp() override
    {
        FEngineTreeTest::SetUp();
        appRegisterEngineClasses();
        UPellMenuData::StaticClass();
        UObject::StaticInitClasses();
        Set = ConstructObject<UQuorPlanDataBase>(GetTransientPackage());
        // The fixture holds the set through a plain pointer, so rooting is what keeps it alive;
        // TearDown has to unroot it.
        Set->AddToRoot();
        PlanData_SetSheetSet(Set);
        Sheets.Set = Set;
        Sheets.AddCatalogue();
        PellMenu_GetFieldLinks() = {};
    }
    void TearDown() override
    {
        // Pending loads are cancelled first, so no completion runs against what the next steps
        // take down. The set is uninstalled before it is unrooted, and StaticExit ends the object
        // system last.
        appCancelAsyncLoading();
        ShutdownUISceneClient();
        PellMenu_GetFieldLinks() = {};
        PlanData_SetSheetSet(nullptr);
        Set->RemoveFromRoot();
        UObject::StaticExit();
        FEngineTreeTest::TearDown();
    }

    template <class T> static T* Make(const FString& Package, const FString& Name)
    {
        return ConstructObject<T>(T::StaticClass(), CreatePackage(Package), FName(*Name));
    }
    static UTexture2D* Texture(const FString& Package, const FString& Name)
    {
        return Make<UTexture2D>(Package, Name);
    }
    static UMaterialInstanceConstant* Material(const FString& Package, const FString& Name)
    {
        return Make<UMaterialInstanceConstant>(Package, Name);
    }
    static USoundCue* Cue(const FString& Package, const FString& Name)
    {
        return Make<USoundCue>(Package, Name);
    }

    // A menu-data table; each row its cells in column order.
    static UPellMenuData* Table(const FString& Package, const FString& Name,
                                std::initializer_list<std::vector<const char*>> Rows)
    {
        UPellMenuData* Data = Make<UPellMenuData>(Package, Name);
        // An empty row still advances the index, so {{}, {}, {"7"}} puts its cell in row 2.
        int32 Row = 0;
        for (const std::vector<const char*>& Cells : Rows)
        {
            for (size_t Column = 0; Column < Cells.size(); ++Column)
                Data->SetCell(Row, int32(Column), FString::FromUtf8(Cells[Column]));
            ++Row;
        }
        return Data;
    }

    // Empty scenes of the given names in a UI scene package in memory.
    static TArray<UUIScene*> Scenes(const FString& Package, std::initializer_list<const char*> Names)
    {
        std::string Text;
        // 2049 is 0x801, so each scene starts with flag 0x800 set beside 0x1.
        for (const char* Name : Names)
            Text += std::string("Begin Object Class=UIScene Name=") + Name +
                    "\n    SceneFlags=2049\nEnd Object\n";
        TArray<UUIScene*> Out;
        FString Error;
        EXPECT_TRUE(UUIScene::ImportScenesText(FString::FromUtf8(Text), Package, Out, Error))
            << Error.ToUtf8();
        return Out;
    }

    static std::string PathOf(const UObject* Object)
    {
        return Object ? Object->GetOutermost()->GetName().ToUtf8() + "." + Object->GetName().ToUtf8()
                      : "null";
    }

    UQuorPlanDataBase* Set = nullptr;
    // Starts with no set; SetUp hands it one before adding the catalogue.
    FPlanDataBuilder Sheets{nullptr};
};

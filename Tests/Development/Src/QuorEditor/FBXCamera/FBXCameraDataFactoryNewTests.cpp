// The new-asset factory of FBX camera data: how the dialog lists it and what
// it makes.
#include "Development/Src/QuorEditor/FBXCamera/FBXCameraDataFactoryNew.h"
#include "Development/Src/QuorGame/Anim/QvFBXCameraData.h"
#include "Platform/Core/Object/Package.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(FBXCameraDataFactoryNew, TheNewAssetDialogListsItUnderItsClassName)
{
    // The classes must be set up before the factory lists are asked for, since the test looks for
    // a factory by its class.
    UObject::StaticInitClasses();
    const TArray<UFactory*> Factories = GetNewAssetFactories();
    // Searched by class, so the test does not depend on the factory's place in the list.
    const auto It =
        std::find_if(Factories.begin(), Factories.end(),
                     [](UFactory* F) { return F->IsA(UQvFBXCameraDataFactoryNew::StaticClass()); });
    // Must stop the test here: the iterator is dereferenced next, and the end of the list holds no
    // factory.
    ASSERT_NE(It, Factories.end());
    const UFactory* Factory = *It;
    EXPECT_EQ(Factory->Description.ToUtf8(), "QvFBXCameraData");
    EXPECT_EQ(Factory->SupportedClass, UQvFBXCameraData::StaticClass());
    EXPECT_TRUE(Factory->bCreateNew);
    EXPECT_FALSE(Factory->bEditAfterNew);
    EXPECT_FALSE(Factory->bEditorImport);
    // Not an import factory: no file type leads to it.
    const TArray<UFactory*> Imports = GetImportFactories();
    EXPECT_EQ(std::count(Imports.begin(), Imports.end(), Factory), 0);
}

TEST(FBXCameraDataFactoryNew, MakesEmptyCameraDataInTheChosenGroup)
{
    UObject::StaticInitClasses();
    UPackage* Package = CreatePackage(TEXT("CAM_NEW_00"));
    // Packages hold no packages: a group is an object the package holds.
    UObject* Group =
        ConstructObject<UQvFBXCameraData>(Package, FName(TEXT("Shots")), RF_Public | RF_Standalone);
    // The factory lives in the transient package, apart from the package that receives the asset.
    UFactory* Factory = ConstructObject<UQvFBXCameraDataFactoryNew>(GetTransientPackage());
    // The group is passed as the outer object, which is what puts Shots between the package and
    // the asset in the path name below.
    UObject* Made = Factory->FactoryCreateNew(Factory->ResolveSupportedClass(), Group, FName(TEXT("Opening")),
                                              RF_Public | RF_Standalone, nullptr);
    UQvFBXCameraData* Data = Cast<UQvFBXCameraData>(Made);
    ASSERT_NE(Data, nullptr);
    EXPECT_EQ(Data->GetPathName().ToUtf8(), "CAM_NEW_00.Shots.Opening");
    EXPECT_TRUE(Data->HasAnyFlags(RF_Public));
    EXPECT_TRUE(Data->Models.empty());
    EXPECT_TRUE(Data->Cameras.empty());
    EXPECT_TRUE(Data->Curves.empty());
    EXPECT_TRUE(Data->Clips.empty());
    EXPECT_EQ(Data->StartTime, 0.0f);
    EXPECT_EQ(Data->EndTime, 0.0f);
    // The description is built even without models or clips: start and end are both 0, so it reads
    // 0 seconds and 0 frames.
    EXPECT_EQ(Data->GetDesc().ToUtf8(), "0.00 Sec/ 0 Frame");
    // Removes the named package so that it does not stay behind for later tests.
    UObject::StaticDestroyObject(Package);
}

/*
 * Checks how the asset browser presents and opens effect assets: their label texts, the browser
 * types with their double clicks, and the factories that make new assets. The fixture puts
 * recording callbacks into the global editor window hooks, so an opened editor shows up as a
 * pointer in one of two arrays. A test makes a browser type, hands it an object through
 * DoubleClick or ShowObjectEditor, then compares the arrays and the returned bool. The hooks are
 * global state, so they are filled after the base set-up and emptied before the base tear-down.
 */
#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Development/Src/VFXEditor/Browser/VFXEffectBrowserTypes.h"
#include "Tests/Development/Src/VFX/Particle/VFXTestKit.h"

#include <gtest/gtest.h>

namespace
{
class VFXEffectBrowserTypesTest : public FVFXTest
{
protected:
    void SetUp() override
    {
        FVFXTest::SetUp();
        FVFXEffectEditorWindowHooks& Hooks = GetVFXEffectEditorWindowHooks();
        // Both callbacks capture this and write into the fixture's arrays, so they must not
        // outlive it; TearDown empties the hooks while the fixture still exists.
        Hooks.OpenSpriteSetEditor = [this](UVFXSpriteSet* Set) { OpenedSprites.push_back(Set); };
        Hooks.OpenVertexSetEditor = [this](UVFXVertexSet* Set) { OpenedVertices.push_back(Set); };
    }
    void TearDown() override
    {
        GetVFXEffectEditorWindowHooks() = {};
        FVFXTest::TearDown();
    }
    template <class T> T* MakeType()
    {
        T* Type = Keep(Make<T>());
        Type->Init();
        return Type;
    }
    // Works on the renderer's class default object, so no renderer is constructed. BuildLabelList
    // fills Lines by reference.
    template <class T> static TArray<FString> Labels(UObject* Object)
    {
        TArray<FString> Lines;
        T::StaticClass()->template GetDefaultObject<T>()->BuildLabelList(Object, Lines);
        return Lines;
    }

    // Pointers in the order of opening, duplicates included: two double clicks on one set leave
    // two entries.
    TArray<UVFXSpriteSet*> OpenedSprites;
    TArray<UVFXVertexSet*> OpenedVertices;
};

TEST_F(VFXEffectBrowserTypesTest, LabelsNameTheAssetItsKindAndTheVertexCount)
{
    auto* Vertices = Keep(ConstructObject<UVFXVertexSet>(UVFXVertexSet::StaticClass(), GetTransientPackage(),
                                                         FName(TEXT("Plate"))));
    Vertices->Entries.resize(12);
    auto* Sprites = Keep(ConstructObject<UVFXSpriteSet>(UVFXSpriteSet::StaticClass(), GetTransientPackage(),
                                                        FName(TEXT("Flash"))));
    // The label texts are built while this table is initialised, before the loop starts. The
    // second line comes from the renderer, not from the object: a sprite set given to the vertex
    // set renderer reads Flash, VFXVertexSet. The "12 data" line appears for a real vertex set,
    // but not for null or an object of another class.
    const struct
    {
        const char* Name;
        TArray<FString> Got;
        std::vector<std::string> Want;
    } Cases[] = {
        {"vertex set", Labels<UVFXVertexSetLabelRenderer>(Vertices), {"Plate", "VFXVertexSet", "12 data"}},
        {"no object", Labels<UVFXVertexSetLabelRenderer>(nullptr), {"None", "VFXVertexSet"}},
        {"not a vertex set", Labels<UVFXVertexSetLabelRenderer>(Sprites), {"Flash", "VFXVertexSet"}},
        {"sprite set", Labels<UVFXSpriteSetLabelRenderer>(Sprites), {"Flash", "VFXSpriteSet"}},
        {"moca", Labels<UVFXMocaLabelRenderer>(Sprites), {"Flash", "VFXMoca"}},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        std::vector<std::string> Got;
        for (const FString& Line : C.Got)
            Got.push_back(Line.ToUtf8());
        EXPECT_EQ(Got, C.Want);
    }
}

TEST_F(VFXEffectBrowserTypesTest, EveryDoubleClickOpensANewEditor)
{
    auto* SpriteType = MakeType<UVFXGenericBrowserType_VFXSpriteSet>();
    auto* VertexType = MakeType<UVFXGenericBrowserType_VFXVertexSet>();
    auto* Sprites = Keep(Make<UVFXSpriteSet>());
    auto* Vertices = Keep(Make<UVFXVertexSet>());

    // Stops the test on an empty list, as the next line reads element 0.
    ASSERT_EQ(SpriteType->SupportInfo.size(), 1u);
    EXPECT_EQ(SpriteType->SupportInfo[0].Class, UVFXSpriteSet::StaticClass());
    EXPECT_EQ(SpriteType->GetBorderColor(Sprites), FColor(255, 128, 192, 255));
    EXPECT_NE(SpriteType->GetContextMenu(Sprites), nullptr);
    EXPECT_EQ(VertexType->GetBorderColor(Vertices), FColor(255, 128, 192, 255));
    EXPECT_FALSE(SpriteType->Supports(Vertices));

    SpriteType->DoubleClick(Sprites);
    SpriteType->DoubleClick(Sprites);
    VertexType->DoubleClick(Vertices);
    VertexType->DoubleClick(Vertices);
    EXPECT_EQ(OpenedSprites, (TArray<UVFXSpriteSet*>{Sprites, Sprites}));
    EXPECT_EQ(OpenedVertices, (TArray<UVFXVertexSet*>{Vertices, Vertices}));

    // Another class opens nothing.
    EXPECT_FALSE(SpriteType->ShowObjectEditor(Vertices));
    EXPECT_FALSE(VertexType->ShowObjectEditor(Sprites));
    EXPECT_EQ(OpenedSprites.size(), 2u);
    // Without a window layer nothing opens either.
    GetVFXEffectEditorWindowHooks() = {};
    EXPECT_FALSE(SpriteType->ShowObjectEditor(Sprites));
}

TEST_F(VFXEffectBrowserTypesTest, TheExcelDataAndMocaTypesListNothingAndOpenNothing)
{
    auto* Excel = MakeType<UVFXGenericBrowserType_VFXExcelData>();
    auto* Moca = MakeType<UVFXGenericBrowserType_VFXMoca>();
    auto* Sprites = Keep(Make<UVFXSpriteSet>());
    for (UGenericBrowserType* Type :
         {static_cast<UGenericBrowserType*>(Excel), static_cast<UGenericBrowserType*>(Moca)})
    {
        EXPECT_TRUE(Type->SupportInfo.empty());
        EXPECT_FALSE(Type->Supports(Sprites));
        // True comes back here although nothing opens, even for null. The sprite and vertex types
        // return false for an object of another class.
        EXPECT_TRUE(Type->ShowObjectEditor(Sprites));
        EXPECT_TRUE(Type->ShowObjectEditor(nullptr));
    }
    Excel->InvokeCustomCommand(1, Sprites);
    EXPECT_TRUE(OpenedSprites.empty());
    EXPECT_TRUE(OpenedVertices.empty());
}

TEST_F(VFXEffectBrowserTypesTest, FactoriesMakeEmptySetsThatOpenInTheirEditor)
{
    // The returned pointers are not needed: the loop gets its type back through
    // FindBrowserTypeFor.
    MakeType<UVFXGenericBrowserType_VFXSpriteSet>();
    MakeType<UVFXGenericBrowserType_VFXVertexSet>();
    struct FCase
    {
        UFactory* Factory;
        UClass* Class;
        const char* Description;
    };
    const FCase Cases[] = {
        {UVFXSpriteSetFactoryNew::StaticClass()->GetDefaultObject<UVFXSpriteSetFactoryNew>(),
         UVFXSpriteSet::StaticClass(), "VFXSpriteSet"},
        {UVFXVertexSetFactoryNew::StaticClass()->GetDefaultObject<UVFXVertexSetFactoryNew>(),
         UVFXVertexSet::StaticClass(), "VFXVertexSet"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Description);
        EXPECT_EQ(C.Factory->SupportedClass, C.Class);
        EXPECT_EQ(C.Factory->Description.ToUtf8(), C.Description);
        EXPECT_TRUE(C.Factory->bCreateNew);
        EXPECT_TRUE(C.Factory->bEditAfterNew);
        // Builds a name per case, for instance NewVFXSpriteSet, which the made object must carry
        // unchanged.
        FString Name(TEXT("New"));
        Name += C.Factory->Description;
        UObject* Made =
            C.Factory->FactoryCreateNew(C.Class, GetTransientPackage(), FName(Name), RF_Public, nullptr);
        ASSERT_NE(Made, nullptr);
        Keep(Made);
        EXPECT_EQ(Made->GetClass(), C.Class);
        EXPECT_EQ(Made->GetName(), Name);
        UGenericBrowserType* Type = FindBrowserTypeFor(Made);
        ASSERT_NE(Type, nullptr);
        EXPECT_TRUE(Type->ShowObjectEditor(Made));
    }
    EXPECT_EQ(OpenedSprites.size(), 1u);
    EXPECT_EQ(OpenedVertices.size(), 1u);
    // Guards the reads of element 0 below.
    ASSERT_EQ(OpenedSprites.size(), 1u);
    EXPECT_TRUE(OpenedSprites[0]->Layers.empty());
    EXPECT_EQ(OpenedSprites[0]->LengthFrames, 0);
}
} // namespace

#include "Platform/Editor/BrowserType.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Editor/Thumbnails.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/Object/Package.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
class UBrowserTestAsset : public UObject
{
    DECLARE_CLASS(UBrowserTestAsset, UObject, CLASS_None, EditorTests)
};

class UBrowserTestAssetChild : public UBrowserTestAsset
{
    DECLARE_CLASS(UBrowserTestAssetChild, UBrowserTestAsset, CLASS_None, EditorTests)
};

class UBrowserTestOther : public UObject
{
    DECLARE_CLASS(UBrowserTestOther, UObject, CLASS_None, EditorTests)
};

// Listed only when public.
class UBrowserTestPublicOnly : public UObject
{
    DECLARE_CLASS(UBrowserTestPublicOnly, UObject, CLASS_None, EditorTests)
};

int32 GTestTypeInits = 0;
TArray<UObject*> GOpened;

class WxMBGenericBrowserContext_BrowserTest : public WxMBGenericBrowserContext
{
public:
    WxMBGenericBrowserContext_BrowserTest()
    {
        Append(IDM_GB_OPEN_EDITOR, TEXT("BrowserTest"));
        AppendCommonObjectItems();
    }
};

class UBrowserTestType : public UGenericBrowserType
{
    DECLARE_CLASS(UBrowserTestType, UGenericBrowserType, CLASS_None, EditorTests)

public:
    void Init() override
    {
        ++GTestTypeInits;
        SupportInfo.emplace_back(UBrowserTestAsset::StaticClass(), FColor(255, 128, 192, 255),
                                 MakeContextMenu<WxMBGenericBrowserContext_BrowserTest>());
        SupportInfo.emplace_back(UBrowserTestPublicOnly::StaticClass(), FColor(1, 2, 3, 255),
                                 MakeContextMenu<WxMBGenericBrowserContext>(), RF_Public);
    }
    bool ShowObjectEditor(UObject* Object) override
    {
        GOpened.push_back(Object);
        return true;
    }
};

// Like a type whose set-up adds nothing: it lists no object.
class UBrowserTestEmptyType : public UGenericBrowserType
{
    DECLARE_CLASS(UBrowserTestEmptyType, UGenericBrowserType, CLASS_None, EditorTests)
};

class UBrowserTestAbstractType : public UGenericBrowserType
{
    DECLARE_CLASS(UBrowserTestAbstractType, UGenericBrowserType, CLASS_Abstract, EditorTests)
};

class UBrowserTestLabelRenderer : public UThumbnailLabelRenderer
{
    DECLARE_CLASS(UBrowserTestLabelRenderer, UThumbnailLabelRenderer, CLASS_None, EditorTests)

public:
    void BuildLabelList(UObject* Object, TArray<FString>& OutLabels) const override
    {
        OutLabels.push_back(Object ? Object->GetName() : FString(TEXT("None")));
        OutLabels.push_back(TEXT("BrowserTest"));
    }
};
} // namespace

IMPLEMENT_CLASS(UBrowserTestAsset)
IMPLEMENT_CLASS(UBrowserTestAssetChild)
IMPLEMENT_CLASS(UBrowserTestOther)
IMPLEMENT_CLASS(UBrowserTestPublicOnly)
IMPLEMENT_CLASS(UBrowserTestType)
IMPLEMENT_CLASS(UBrowserTestEmptyType)
IMPLEMENT_CLASS(UBrowserTestAbstractType)
IMPLEMENT_CLASS(UBrowserTestLabelRenderer)

namespace
{
class BrowserTypeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UObject::StaticInitClasses();
        GTestTypeInits = 0;
        GOpened.clear();
        ResetGenericBrowserTypes();
        appClearScriptedAnswers();
    }
    void TearDown() override
    {
        appSetGenericBrowserSelectionSource(nullptr);
        appClearScriptedAnswers();
        GOpenPropertyWindowFrame = nullptr;
        UObject::StaticExit();
    }

    template <class T> T* Make(const TCHAR* Name, EObjectFlags Flags = RF_NoFlags)
    {
        return ConstructObject<T>(CreatePackage(TEXT("BrowserTestPkg")), FName(Name), Flags);
    }
    static UGenericBrowserType* TypeOf(UClass* Class)
    {
        for (UGenericBrowserType* Type : GetGenericBrowserTypes())
            if (Type->GetClass() == Class)
                return Type;
        return nullptr;
    }
};

TEST_F(BrowserTypeTest, EveryConcreteTypeIsMadeAndSetUpOnce)
{
    const TArray<UGenericBrowserType*> First = GetGenericBrowserTypes();
    const TArray<UGenericBrowserType*> Second = GetGenericBrowserTypes();
    EXPECT_EQ(First, Second);
    EXPECT_EQ(GTestTypeInits, 1);
    int32 Mine = 0, Empty = 0;
    for (UGenericBrowserType* Type : First)
    {
        EXPECT_FALSE(Type->GetClass()->HasAnyClassFlags(CLASS_Abstract));
        Mine += Type->GetClass() == UBrowserTestType::StaticClass();
        Empty += Type->GetClass() == UBrowserTestEmptyType::StaticClass();
        EXPECT_TRUE(Type->IsIn(GetTransientPackage()));
    }
    EXPECT_EQ(Mine, 1);
    EXPECT_EQ(Empty, 1);
    EXPECT_EQ(TypeOf(UBrowserTestAbstractType::StaticClass()), nullptr);

    // The collector keeps them.
    UObject::CollectGarbage();
    EXPECT_EQ(GetGenericBrowserTypes(), First);
    EXPECT_EQ(GTestTypeInits, 1);
}

TEST_F(BrowserTypeTest, TypesAreMadeAgainAfterTheObjectTableWasEmptied)
{
    ASSERT_NE(TypeOf(UBrowserTestType::StaticClass()), nullptr);
    UObject::StaticExit();
    UObject::StaticInitClasses();
    UGenericBrowserType* Again = TypeOf(UBrowserTestType::StaticClass());
    ASSERT_NE(Again, nullptr);
    EXPECT_EQ(GTestTypeInits, 2);
    EXPECT_TRUE(Again->Supports(Make<UBrowserTestAsset>(TEXT("A"))));
}

TEST_F(BrowserTypeTest, SupportEntriesGiveBorderAndMenuPerObject)
{
    UGenericBrowserType* Type = TypeOf(UBrowserTestType::StaticClass());
    ASSERT_NE(Type, nullptr);
    ASSERT_EQ(Type->SupportInfo.size(), 2u);
    EXPECT_EQ(Type->SupportInfo[0].Flags, 0u);
    EXPECT_EQ(Type->SupportInfo[0].Reserved0, 0);
    EXPECT_EQ(Type->SupportInfo[0].Reserved1, 0);

    const FColor Pink(255, 128, 192, 255), White(255, 255, 255, 255);
    struct FCase
    {
        const char* What;
        UObject* Object;
        bool bSupported;
        FColor Border;
    };
    const FCase Cases[] = {
        {"asset", Make<UBrowserTestAsset>(TEXT("Asset")), true, Pink},
        {"subclass", Make<UBrowserTestAssetChild>(TEXT("Child")), true, Pink},
        {"other class", Make<UBrowserTestOther>(TEXT("Other")), false, White},
        {"flag missing", Make<UBrowserTestPublicOnly>(TEXT("Private")), false, White},
        {"flag present", Make<UBrowserTestPublicOnly>(TEXT("Public"), RF_Public), true, FColor(1, 2, 3, 255)},
        {"none", nullptr, false, White},
    };
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(Type->Supports(C.Object), C.bSupported) << C.What;
        EXPECT_EQ(Type->GetBorderColor(C.Object), C.Border) << C.What;
        EXPECT_EQ(Type->GetContextMenu(C.Object) != nullptr, C.bSupported) << C.What;
        EXPECT_EQ(FindBrowserTypeFor(C.Object), C.bSupported ? Type : nullptr) << C.What;
    }
    const WxMBGenericBrowserContext* Menu = Type->GetContextMenu(Cases[1].Object);
    ASSERT_NE(Menu, nullptr);
    EXPECT_EQ(Menu->GetItems()[0].Id, IDM_GB_OPEN_EDITOR);

    UGenericBrowserType* Empty = TypeOf(UBrowserTestEmptyType::StaticClass());
    ASSERT_NE(Empty, nullptr);
    EXPECT_TRUE(Empty->SupportInfo.empty());
    EXPECT_FALSE(Empty->Supports(Cases[0].Object));
    EXPECT_FALSE(Empty->ShowObjectEditor(Cases[0].Object));
}

TEST_F(BrowserTypeTest, OpeningMoreThanFourObjectsAsksFirst)
{
    UGenericBrowserType* Type = TypeOf(UBrowserTestType::StaticClass());
    ASSERT_NE(Type, nullptr);
    struct FCase
    {
        int32 Selected;
        int32 Answer; // -1: none queued
        bool bAsked;
        int32 Opened;
    };
    const FCase Cases[] = {
        {1, -1, false, 1},    {4, AMA_No, false, 4}, {5, AMA_Yes, true, 5},
        {5, AMA_No, true, 0}, {6, -1, true, 0},
    };
    int32 Serial = 0;
    for (const FCase& C : Cases)
    {
        appClearScriptedAnswers();
        GOpened.clear();
        TArray<UObject*> Selection;
        for (int32 I = 0; I < C.Selected; ++I)
            Selection.push_back(Make<UBrowserTestAsset>(*FString::Printf(TEXT("Sel%d"), Serial++)));
        if (C.Answer >= 0)
            appPushMessageAnswer(C.Answer);
        FLogCapture Log(AnyLogCategory, ELogEcho::Mute);
        const bool bHandled = appOpenObjectEditorForSelection(Type, Selection);
        const std::string Trace = "selected " + std::to_string(C.Selected);
        EXPECT_EQ(bHandled, C.Opened > 0) << Trace;
        EXPECT_EQ(int32(GOpened.size()), C.Opened) << Trace;
        // The unattended box logs its question.
        EXPECT_EQ(Log.Contains("Message: "), C.bAsked) << Trace;
        // An answer not asked for stays queued.
        EXPECT_EQ(appNumMessageAnswers(), C.Answer >= 0 && !C.bAsked ? 1 : 0) << Trace;
    }
}

TEST_F(BrowserTypeTest, OpeningSkipsObjectsNoTypeSupports)
{
    UBrowserTestAsset* A = Make<UBrowserTestAsset>(TEXT("A"));
    UBrowserTestOther* B = Make<UBrowserTestOther>(TEXT("B"));
    UBrowserTestAssetChild* C = Make<UBrowserTestAssetChild>(TEXT("C"));
    // Without a type each object's own type opens it.
    EXPECT_TRUE(appOpenObjectEditorForSelection(nullptr, {A, B, C}));
    EXPECT_EQ(GOpened, (TArray<UObject*>{A, C}));
    GOpened.clear();
    EXPECT_FALSE(appOpenObjectEditorForSelection(TypeOf(UBrowserTestType::StaticClass()), {B}));
    EXPECT_FALSE(appOpenObjectEditorForSelection(nullptr, {}));
    EXPECT_TRUE(GOpened.empty());
}

TEST_F(BrowserTypeTest, SelectionCommandsActOnTheSupportedSelectedObjects)
{
    UGenericBrowserType* Type = TypeOf(UBrowserTestType::StaticClass());
    ASSERT_NE(Type, nullptr);
    UBrowserTestAsset* A = Make<UBrowserTestAsset>(TEXT("A"));
    UBrowserTestOther* B = Make<UBrowserTestOther>(TEXT("B"));
    appSetGenericBrowserSelectionSource([&] { return TArray<UObject*>{B, A}; });

    EXPECT_TRUE(Type->ShowObjectEditor());
    EXPECT_EQ(GOpened, TArray<UObject*>{A});

    GOpened.clear();
    Type->DoubleClick(B);
    Type->DoubleClick(A);
    EXPECT_EQ(GOpened, TArray<UObject*>{A});

    // Properties go through the window layer's opener; without one nothing opens.
    EXPECT_FALSE(Type->ShowObjectProperties());
    TArray<UObject*> Shown;
    GOpenPropertyWindowFrame = [&](UObject* Object) { Shown.push_back(Object); };
    EXPECT_TRUE(Type->ShowObjectProperties());
    EXPECT_EQ(Shown, TArray<UObject*>{A});
    EXPECT_TRUE(Type->NotifyPreDeleteObject(A));
}

TEST_F(BrowserTypeTest, DefaultLabelsAreNameAndClass)
{
    UThumbnailLabelRenderer* Renderer = ConstructObject<UThumbnailLabelRenderer>();
    ASSERT_NE(Renderer, nullptr);
    struct FCase
    {
        UObject* Object;
        TArray<FString> Lines;
    };
    const FCase Cases[] = {
        {Make<UBrowserTestAsset>(TEXT("Rock_01")), {TEXT("Rock_01"), TEXT("BrowserTestAsset")}},
        {Make<UBrowserTestAssetChild>(TEXT("岩")), {TEXT("岩"), TEXT("BrowserTestAssetChild")}},
        {nullptr, {TEXT("None")}},
    };
    for (const FCase& C : Cases)
    {
        TArray<FString> Lines{TEXT("kept")};
        Renderer->BuildLabelList(C.Object, Lines);
        TArray<FString> Expected{TEXT("kept")};
        Expected.insert(Expected.end(), C.Lines.begin(), C.Lines.end());
        EXPECT_EQ(Lines, Expected);
    }
    int32 W = 0, H = 0;
    Renderer->GetLabelSize(Cases[0].Object, 7, 12, W, H);
    EXPECT_EQ(W, 7 * 16); // "BrowserTestAsset"
    EXPECT_EQ(H, 2 * 12);
}

class ThumbnailManagerTest : public BrowserTypeTest
{
protected:
    void SetUp() override
    {
        BrowserTypeTest::SetUp();
        SavedIni = GEditorIni;
        GEditorIni = FString::FromUtf8((Scratch.Path / "Editor.ini").string());
        GetThumbnailManager().Reset();
    }
    void TearDown() override
    {
        GetThumbnailManager().Reset();
        GConfig->UnloadFile(GEditorIni);
        GEditorIni = SavedIni;
        BrowserTypeTest::TearDown();
    }
    void SetEntries(const TArray<FString>& Lines, const FString& DefaultIcon = FString())
    {
        GConfig->SetArray(TEXT("ThumbnailManager"), TEXT("RenderableThumbnailTypes"), Lines, GEditorIni);
        if (!DefaultIcon.IsEmpty())
            GConfig->SetString(TEXT("ThumbnailManager"), TEXT("DefaultIconName"), DefaultIcon, GEditorIni);
    }

    FTestScratchDir Scratch;
    FString SavedIni;
};

TEST_F(ThumbnailManagerTest, EntriesComeFromTheEditorIniPerClassWithTheNearestSuperAndADefault)
{
    SetEntries(
        {TEXT("(ClassNeedingThumbnailName=\"BrowserTestAsset\",RendererClassName=\"IconThumbnailRenderer\","
              "LabelRendererClassName=\"BrowserTestLabelRenderer\",IconName=\"AssetIcon\")"),
         TEXT("(ClassNeedingThumbnailName=\"NoSuchClass\",RendererClassName=\"IconThumbnailRenderer\")"),
         TEXT("(ClassNeedingThumbnailName=\"BrowserTestOther\",RendererClassName="
              "\"BrowserTestLabelRenderer\")"),
         TEXT("(ClassNeedingThumbnailName=\"BrowserTestOther\",LabelRendererClassName=\"BrowserTestAsset\")"),
         TEXT("(ClassNeedingThumbnailName=BrowserTestPublicOnly,IconName=Plain)")},
        TEXT("DefaultIcon"));
    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
    FThumbnailManager& Manager = GetThumbnailManager();
    ASSERT_EQ(Manager.GetEntries().size(), 2u);
    EXPECT_EQ(Warnings.Lines.size(), 3u);

    const FThumbnailRenderingInfo* Asset = Manager.FindRenderingInfo(Make<UBrowserTestAsset>(TEXT("A")));
    ASSERT_NE(Asset, nullptr);
    ASSERT_NE(Cast<UIconThumbnailRenderer>(Asset->Renderer), nullptr);
    EXPECT_EQ(Cast<UIconThumbnailRenderer>(Asset->Renderer)->GetIconName(nullptr), TEXT("AssetIcon"));
    ASSERT_NE(Cast<UBrowserTestLabelRenderer>(Asset->LabelRenderer), nullptr);

    // A subclass without its own line takes its super's.
    EXPECT_EQ(Manager.FindRenderingInfo(Make<UBrowserTestAssetChild>(TEXT("C"))), Asset);

    // An entry without renderers takes the plain label renderer and the default icon renderer.
    const FThumbnailRenderingInfo* Plain = Manager.FindRenderingInfo(Make<UBrowserTestPublicOnly>(TEXT("P")));
    ASSERT_NE(Plain, Asset);
    EXPECT_EQ(Plain->IconName, TEXT("Plain"));
    EXPECT_EQ(Plain->LabelRenderer->GetClass(), UThumbnailLabelRenderer::StaticClass());

    // Unlisted classes (and bad lines) fall back to the default.
    for (UObject* Object :
         {static_cast<UObject*>(Make<UBrowserTestOther>(TEXT("O"))), static_cast<UObject*>(nullptr)})
    {
        const FThumbnailRenderingInfo* Info = Manager.FindRenderingInfo(Object);
        ASSERT_EQ(Info, &Manager.GetDefaultInfo());
        EXPECT_EQ(Cast<UIconThumbnailRenderer>(Info->Renderer)->IconName, TEXT("DefaultIcon"));
        EXPECT_EQ(Info->LabelRenderer->GetClass(), UThumbnailLabelRenderer::StaticClass());
    }
}

TEST_F(ThumbnailManagerTest, RenderersAreMadeAgainAfterTheObjectTableWasEmptied)
{
    SetEntries({TEXT("(ClassNeedingThumbnailName=\"BrowserTestAsset\",LabelRendererClassName="
                     "\"BrowserTestLabelRenderer\")")});
    ASSERT_EQ(GetThumbnailManager().GetEntries().size(), 1u);
    UObject::StaticExit();
    UObject::StaticInitClasses();
    const FThumbnailRenderingInfo* Info =
        GetThumbnailManager().FindRenderingInfo(Make<UBrowserTestAsset>(TEXT("A")));
    ASSERT_NE(Info->LabelRenderer, nullptr);
    TArray<FString> Lines;
    Info->LabelRenderer->BuildLabelList(nullptr, Lines);
    EXPECT_EQ(Lines, (TArray<FString>{TEXT("None"), TEXT("BrowserTest")}));
}
} // namespace

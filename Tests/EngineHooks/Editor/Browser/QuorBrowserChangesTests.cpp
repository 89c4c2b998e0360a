// The game's changes to the generic browser and the property window, run
// through the browser's and the window's own menu paths under Xvfb.
// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/QuorEditor/Commandlets/GenericBrowserFileCommands.h"
#include "Development/Src/QuorEditor/PlanCompiler/PlanDataText.h"
#include "Development/Src/QuorGame/Anim/AnimExpression.h"
#include "Development/Src/VFX/Particle/VFXClasses.h"
#include "Development/Src/VFX/Particle/VFXDistributions.h"
#include "EngineHooks/Editor/Browser/QuorBrowserChanges.h"
#include "Platform/Editor/BrowserType.h"
#include "Platform/Engine/Distribution.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/ParticleModule.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Tests/Platform/Editor/Wx/WxBrowserTestKit.h"
#include "Platform/Editor/Wx/WxDialogs.h"
#include "Platform/Editor/Wx/WxMenus.h"
#include "Platform/Editor/Wx/WxPropertyWindow.h"

#include <wx/timer.h>

#include <string>
#include <vector>

namespace
{
// Counts the live objects of Class and of classes derived from it, skipping those pending kill.
// Callers compare a count from before a command with one from after it, so objects left by earlier
// steps do not matter.
size_t GetObjectCountOf(UClass* Class)
{
    size_t Count = 0;
    for (TObjectIterator<UObject> It; It; ++It)
        if (It->IsA(Class) && !It->IsPendingKill())
            ++Count;
    return Count;
}

class QuorBrowserChangesTest : public FBrowserWindowTest
{
protected:
    void SetUp() override
    {
        // The particle and effect classes are registered before StaticInitClasses runs, and the
        // hooks go in before the browser types are reset and the editor starts, so the browser
        // under test is opened with the game's changes in place.
        FBrowserWindowTest::SetUp();
        appRegisterParticleClasses();
        RegisterVFXClasses();
        UObject::StaticInitClasses();
        InstallQuorGenericBrowserHooks();
        ResetGenericBrowserTypes();
        StartEditorWithPackage(TEXT("QuorBrowserTest"));
    }
    void TearDown() override
    {
        // The three hook tables are globals that outlive the test, so each is put back to its
        // default-constructed state. The browser is closed first, while the hooks it was opened
        // with are still set, and the types are reset once they are gone.
        CloseBrowserAndPackage();
        GetGenericBrowserHooks() = FGenericBrowserHooks();
        GetGenericBrowserTypeHooks() = FGenericBrowserTypeHooks();
        GetPropertyWindowHooks() = FPropertyWindowHooks();
        ResetGenericBrowserTypes();
        UObject::CollectGarbage();
        FBrowserWindowTest::TearDown();
    }

    // Outer may be a package or an ordinary asset. The tests build groups the second way: an asset
    // "G" in the package, used as Outer for "Grouped", gives the path Package.G.Grouped.
    template <class T> T* Make(UObject* Outer, const TCHAR* Name)
    {
        return ConstructObject<T>(T::StaticClass(), Outer, FName(Name), RF_Public | RF_Standalone);
    }

    // A menu choice as wx sends it: the item must be in the menu made from
    // Menu, and its event goes to the browser.
    void Choose(const FEditorMenu& Menu, int32 Id)
    {
        // The wx menu is built only to prove that the item is in it, and is deleted before the
        // event is sent. A failed ASSERT leaves just this function: the event is not sent, but the
        // calling test goes on.
        wxMenu* Made = WxMakeMenu(Menu);
        ASSERT_NE(Made->FindItem(Id), nullptr) << Id;
        delete Made;
        wxCommandEvent Event(wxEVT_MENU, Id);
        Browser->GetEventHandler()->ProcessEvent(Event);
    }

    // Answers the next modal dialog of type TDialog with Act (in its loop).
    template <class TDialog> struct FAnswer
    {
        // Must be constructed before the command that opens the dialog. That command blocks in the
        // dialog's modal loop, and the timer ticks inside that loop. The handler captures this, so
        // the answer has to live until the command returns.
        explicit FAnswer(std::function<void(TDialog&)> InAct) : Act(std::move(InAct))
        {
            Timer.Bind(wxEVT_TIMER,
                       [this](wxTimerEvent&)
                       {
                           // Other top-level windows, such as the browser frame, fail the cast or
                           // the modal test and are passed over. The loop returns after the first
                           // match because Act may close the dialog and so change the list being
                           // walked.
                           for (wxWindow* Window : wxTopLevelWindows)
                               if (auto* Dialog = dynamic_cast<TDialog*>(Window); Dialog && Dialog->IsModal())
                               {
                                   // Counts the ticks that found a dialog. If Act left it open,
                                   // the next tick would count it again, so a test that expects 1
                                   // also checks that the first answer closed it.
                                   ++Asked;
                                   Title = FromWx(Dialog->GetTitle());
                                   Act(*Dialog);
                                   return;
                               }
                       });
            // Repeats every 50 ms until this object is destroyed; ticks that come before the
            // dialog is up find nothing and do nothing.
            Timer.Start(50);
        }
        std::function<void(TDialog&)> Act;
        wxTimer Timer;
        int Asked = 0;
        FString Title;
    };

    // TitleKey goes through LocalizeUnrealEd first, so a test names the menu by its key and not by
    // the title shown on screen.
    const FEditorMenu& Menu(const TCHAR* TitleKey)
    {
        const FEditorMenu* Found = Browser->GetMenuBar().FindMenu(LocalizeUnrealEd(TitleKey));
        EXPECT_NE(Found, nullptr);
        return *Found;
    }
};

// The rule is exactly twelve characters, not at most twelve: 11 and 13 are both refused.
// Characters are counted, not bytes, since the twelve Japanese ones take 36 bytes in UTF-8 and
// still pass.
TEST_F(QuorBrowserChangesTest, PackageRenameTakesOnlyTwelveCharacterNames)
{
    struct FCase
    {
        const char* Label;
        std::u16string Typed;
        bool bMoved;
        const char* Message; // the one message shown, or null
    };
    const FCase Cases[] = {
        {"11 characters", u"ABCDEFGHIJK", false, "パッケージネームが12文字じゃない"},
        {"13 characters", u"ABCDEFGHIJKLM", false, "パッケージネームが12文字じゃない"},
        {"12 characters", u"ABCDEFGHIJKL", true, nullptr},
        {"12 Japanese characters", u"あいうえおかきくけこさし", true, nullptr},
    };
    for (const FCase& C : Cases)
    {
        // Each row gets its own package, Src0 to Src3 by its index in the table, so that a rename
        // in one row cannot affect the next.
        UPackage* From = CreatePackage(FString::Printf(TEXT("Src%d"), int32(&C - Cases)));
        // The root reference keeps the package from garbage collection while the test holds it by
        // a raw pointer; it is dropped at the end of the row.
        From->AddToRoot();
        UObject* Loose = Make<UAnimExpressionAsset>(From, TEXT("Loose"));
        UObject* Group = Make<UAnimExpressionAsset>(From, TEXT("G"));
        UObject* Grouped = Make<UAnimExpressionAsset>(Group, TEXT("Grouped"));
        // The browser is opened once, after the first package exists, and is reused by the later
        // rows.
        if (!Frame)
            OpenBrowser();
        ASSERT_TRUE(Browser->SelectNode(From));
        Messages.clear();
        FAnswer<WxDlgGenericStringEntry> Answer(
            [&](WxDlgGenericStringEntry& Dialog)
            {
                Dialog.GetStringEntry()->SetValue(ToWx(FString(C.Typed)));
                Click(&Dialog, wxID_OK);
            });
        Choose(Menu(TEXT("Package")), IDM_GB_PACKAGE_RENAME);
        EXPECT_EQ(Answer.Asked, 1) << C.Label;
        EXPECT_EQ(Answer.Title.ToUtf8(), "Input New Package Name");
        const std::string NewPath = FString(C.Typed).ToUtf8();
        // A rename moves the objects into a package of the typed name, while From keeps its own
        // name. Typing ABCDEFGHIJKL turns Src2.Loose into ABCDEFGHIJKL.Loose and Src2.G.Grouped
        // into ABCDEFGHIJKL.G.Grouped, so the group survives the move.
        EXPECT_EQ(Loose->GetPathName().ToUtf8(), C.bMoved ? NewPath + ".Loose" : From->GetName().ToUtf8() + ".Loose")
            << C.Label;
        EXPECT_EQ(Grouped->GetPathName().ToUtf8(),
                  C.bMoved ? NewPath + ".G.Grouped" : From->GetName().ToUtf8() + ".G.Grouped")
            << C.Label;
        ASSERT_EQ(Messages.size(), C.Message ? 1u : 0u) << C.Label;
        // A refused name is explained by its message. An accepted one shows none, and the browser
        // must then have selected the package the objects moved to.
        if (C.Message)
            EXPECT_EQ(Messages[0], C.Message);
        else
            EXPECT_EQ(Browser->GetSelectedPackage(), Loose->GetOutermost()) << C.Label;
        From->RemoveFromRoot();
    }
}

// The move is made object by object and is not rolled back: Same stays behind because its name is
// taken in the target, while Other still moves.
TEST_F(QuorBrowserChangesTest, APackageRenameClashLeavesTheClashingObjectAndSaysSo)
{
    // The name is twelve characters long, so it passes the length rule and the rename gets as far
    // as the clash.
    UPackage* Into = CreatePackage(TEXT("TAKEN_NAME12"));
    Into->AddToRoot();
    UObject* There = Make<UAnimExpressionAsset>(Into, TEXT("Same"));
    UObject* Same = Make<UAnimExpressionAsset>(Package, TEXT("Same"));
    UObject* Other = Make<UAnimExpressionAsset>(Package, TEXT("Other"));
    OpenBrowser();
    FAnswer<WxDlgGenericStringEntry> Answer(
        [](WxDlgGenericStringEntry& Dialog)
        {
            Dialog.GetStringEntry()->SetValue(wxT("TAKEN_NAME12"));
            Click(&Dialog, wxID_OK);
        });
    Choose(Menu(TEXT("Package")), IDM_GB_PACKAGE_RENAME);
    EXPECT_EQ(Same->GetOuter(), Package);
    EXPECT_EQ(There->GetOuter(), Into);
    EXPECT_EQ(Other->GetOuter(), Into);
    ASSERT_EQ(Messages.size(), 1u);
    // The message gives the path of the object already in the target, not that of the one that
    // could not move.
    EXPECT_EQ(Messages[0], "An object of that name already exists: TAKEN_NAME12.Same");
    Into->RemoveFromRoot();
}

TEST_F(QuorBrowserChangesTest, TheFileMenuRunsTheBattleDataItemsByTheirIds)
{
    OpenBrowser();
    const FEditorMenu& File = Menu(TEXT("&File"));
    // After "ExportE" and its separator, before nothing else of the engine's.
    std::vector<int32> Ids;
    // The ids are gathered in display order, so the comparison below fixes the position of the
    // items and separators as well as their presence. The menu order is not the numeric one: 16249
    // comes before 16248.
    for (const FEditorMenuItem& Item : File.GetItems())
        Ids.push_back(Item.Id);
    const int32 Sep = FEditorMenu::SeparatorId;
    const std::vector<int32> Expected = {IDM_GB_NEW_ASSET, IDM_GB_IMPORT, IDM_GB_SAVE_PACKAGE, IDM_GB_EXPORT, Sep,
                                         16249, Sep, 16248, 16250, Sep};
    EXPECT_EQ(Ids, Expected);
    EXPECT_EQ(File.FindItem(16249)->Label.ToUtf8(), "Import Battle Script");
    EXPECT_EQ(File.FindItem(16248)->Label.ToUtf8(), "Make Battle Headers");
    EXPECT_EQ(File.FindItem(16250)->Label.ToUtf8(), "Test Battle Script");

    // Each item runs its own work: the scratch tree has no sources, so the
    // header generation and the script import each stop at their first
    // file; the test item does nothing.
    std::vector<std::string> Said;
    // The sink holds a reference to Said, a local, so it has to be cleared before the test
    // returns.
    appSetEditorMessageSink([&Said](const FString& Text) { Said.push_back(Text.ToUtf8()); });
    struct FCase
    {
        int32 Id;
        std::string Said; // empty: nothing
    };
    // The expected paths are asked from the same functions that list the sources, at index 0, so
    // the rows hold when the list changes.
    const FCase Cases[] = {
        {16248, "cannot open " + PlanData_GetSourcePath(0).ToUtf8()},
        {16249, "cannot open " + PlanScript_GetSourcePath(0).ToUtf8()},
        {16250, ""},
    };
    for (const FCase& C : Cases)
    {
        Said.clear();
        Choose(File, C.Id);
        // The whole list is compared, so a second message from work that went on after the first
        // missing file would fail the row.
        EXPECT_EQ(Said, C.Said.empty() ? std::vector<std::string>{} : std::vector<std::string>{C.Said}) << C.Id;
    }
    appSetEditorMessageSink(nullptr);
    // These errors go to the message sink and none of them opens a message box.
    EXPECT_TRUE(Messages.empty());
}

TEST_F(QuorBrowserChangesTest, CreateNewAnimExpressionAssetProposesTheMeshPlaceAndRefusesATakenName)
{
    // Groups are objects that hold others.
    UObject* GroupG = Make<UAnimExpressionAsset>(Package, TEXT("G"));
    UObject* GroupH = Make<UAnimExpressionAsset>(GroupG, TEXT("H"));
    // The mesh's path is QuorBrowserTest.G.H.Hero, from which the dialog should propose package
    // QuorBrowserTest, group G.H and name Hero_Expr.
    USkeletalMesh* Mesh = Make<USkeletalMesh>(GroupH, TEXT("Hero"));
    UObject* Taken = Make<UAnimExpressionAsset>(Package, TEXT("Taken_Expr"));
    OpenBrowser();
    UGenericBrowserType* Type = FindBrowserTypeFor(Mesh);
    ASSERT_NE(Type, nullptr);
    ASSERT_TRUE(Type->IsA<UGenericBrowserType_SkeletalMesh>());
    const FEditorMenuItem* Item = Type->GetContextMenu(Mesh)->FindItem(IDM_GB_QUOR_CREATE_ANIM_EXPRESSION);
    ASSERT_NE(Item, nullptr);
    EXPECT_EQ(Item->Label.ToUtf8(), "Create New AnimExpression Asset");
    // The commands below carry no object, so the mesh they work on has to be selected first.
    Browser->SelectObject(Mesh);

    struct FCase
    {
        const char* Label;
        int32 Command;
        const wxChar* Group; // typed over the proposal (null: kept)
        const wxChar* Name;
        const char* MadePath; // null: nothing made
        size_t Messages;
    };
    // Three command ids are used, and each must open the same dialog. Objects made by one row stay
    // for the next, yet the proposal remains Hero_Expr after the first row has made one: it is not
    // changed to avoid a clash. A group that does not exist is refused, not created.
    const FCase Cases[] = {
        {"the proposal", 13116, nullptr, nullptr, "QuorBrowserTest.G.H.Hero_Expr", 0},
        {"group cleared", 13126, wxT(""), nullptr, "QuorBrowserTest.Hero_Expr", 0},
        {"another group", 13120, wxT("G"), wxT("Other"), "QuorBrowserTest.G.Other", 0},
        {"a group not there", 13116, wxT("Missing"), nullptr, nullptr, 1},
        {"a taken name", 13116, wxT(""), wxT("Taken_Expr"), nullptr, 1},
    };
    for (const FCase& C : Cases)
    {
        Messages.clear();
        FString Proposed;
        FAnswer<WxDlgPackageGroupName> Answer(
            [&](WxDlgPackageGroupName& Dialog)
            {
                // The proposal is read before any field is typed over, so each row checks it
                // untouched, whatever the row enters afterwards.
                Proposed = FromWx(Dialog.GetPackageEntry()->GetValue()) + TEXT("|") +
                           FromWx(Dialog.GetGroupEntry()->GetValue()) + TEXT("|") +
                           FromWx(Dialog.GetNameEntry()->GetValue());
                if (C.Group)
                    Dialog.GetGroupEntry()->SetValue(C.Group);
                if (C.Name)
                    Dialog.GetNameEntry()->SetValue(C.Name);
                Click(&Dialog, wxID_OK);
            });
        // Counted anew in each row, because the groups, Taken and the assets made by earlier rows
        // are of this class too.
        const size_t Before = GetObjectCountOf(UAnimExpressionAsset::StaticClass());
        Browser->ProcessCommand(C.Command);
        EXPECT_EQ(Answer.Asked, 1) << C.Label;
        EXPECT_EQ(Proposed.ToUtf8(), "QuorBrowserTest|G.H|Hero_Expr") << C.Label;
        EXPECT_EQ(Messages.size(), C.Messages) << C.Label;
        EXPECT_EQ(GetObjectCountOf(UAnimExpressionAsset::StaticClass()), Before + (C.MadePath ? 1 : 0)) << C.Label;
        if (C.MadePath)
        {
            auto* Made = FindObject<UAnimExpressionAsset>(nullptr, FString::FromUtf8(C.MadePath));
            ASSERT_NE(Made, nullptr) << C.Label;
            EXPECT_TRUE(Made->HasAllFlags(RF_Public | RF_Standalone | RF_Transactional));
            EXPECT_TRUE(Made->Expressions.empty());
        }
    }
    // The refused name must leave the existing object where it was, neither replaced nor moved.
    EXPECT_EQ(Taken->GetOuter(), Package);
}

TEST_F(QuorBrowserChangesTest, TheNewObjectMenuOfADistributionOffersItsOwnFamily)
{
    // The filter on its own: engine and effect raw distributions, custom controls.
    FProperty Object;
    // The properties are built by hand so that the filter can be called without a window. Object
    // stands for the distribution pointer, and the two struct properties for the raw distribution
    // that encloses it.
    Object.Type = EPropertyType::Object;
    Object.PropertyClass = UDistributionFloat::StaticClass();
    FProperty EngineStruct, EffectStruct;
    EngineStruct.Type = EffectStruct.Type = EPropertyType::Struct;
    EngineStruct.Struct = FRawDistributionFloat::StaticStruct();
    EffectStruct.Struct = FVFXRawDistributionFloat::StaticStruct();
    FProperty Texture;
    Texture.Type = EPropertyType::Object;
    Texture.PropertyClass = UObject::StaticClass();
    struct FCase
    {
        const char* Label;
        FProperty* Property;
        FProperty* Parent;
        bool bCustom;
        bool bEngineKept; // UDistributionFloatConstant
        bool bEffectKept; // UVFXDistributionFloatConstantCurve
    };
    // The enclosing struct picks the family: an engine raw distribution keeps engine classes and
    // an effect one keeps effect classes. Custom controls turn an engine struct to the effect
    // family but do nothing when no struct is above. A property whose class is not a distribution
    // is not filtered, so both classes stay.
    const FCase Cases[] = {
        {"engine raw distribution", &Object, &EngineStruct, false, true, false},
        {"effect raw distribution", &Object, &EffectStruct, false, false, true},
        {"engine struct, custom controls", &Object, &EngineStruct, true, false, true},
        {"no struct above, custom controls", &Object, nullptr, true, true, false},
        {"not a distribution", &Texture, &EffectStruct, false, true, true},
    };
    for (const FCase& C : Cases)
    {
        const FNewObjectMenuContext Context{C.Property, C.Parent, C.bCustom};
        EXPECT_EQ(QuorKeepsNewObjectClass(Context, UDistributionFloatConstant::StaticClass()), C.bEngineKept)
            << C.Label;
        EXPECT_EQ(QuorKeepsNewObjectClass(Context, UVFXDistributionFloatConstantCurve::StaticClass()), C.bEffectKept)
            << C.Label;
    }

    // In a property window on an engine module: the engine's classes from
    // 12818 on, and the chosen one made in place.
    auto* Module = Make<UParticleModuleLifetime>(Package, TEXT("Life"));
    auto* Window = new wxFrame(nullptr, wxID_ANY, wxT("Properties"));
    auto* Properties = new WxPropertyWindow(Window, wxID_ANY);
    Properties->SetObject(Module, true, false, true);
    // The path leads through the Lifetime struct to its Distribution pointer, so the struct
    // becomes the parent that the filter looks at.
    const FString Row = TEXT("Lifetime.Distribution");
    const FEditorMenu Menu = Properties->MakeNewObjectMenu(Row);
    ASSERT_FALSE(Menu.IsEmpty());
    // Receives the id of the DistributionFloatUniform item, found by its label so that the test
    // does not rely on its place in the menu. Zero means that it was not offered.
    int32 ConstantId = 0;
    for (const FEditorMenuItem& Item : Menu.GetItems())
    {
        // Matching from the start of the label also keeps the effect classes out, since theirs
        // begin with VFXDistribution.
        EXPECT_TRUE(Item.Label.StartsWith(TEXT("Distribution"))) << Item.Label.ToUtf8();
        if (Item.Label.Equals(TEXT("DistributionFloatUniform")))
            ConstantId = Item.Id;
    }
    EXPECT_EQ(Menu.GetItems()[0].Id, IDM_PROPWINDOW_NEW_OBJECT_FIRST);
    ASSERT_NE(ConstantId, 0);
    FString Error;
    // Creating the object also stores it in the property, with the edited module as its outer.
    UObject* Made = Properties->CreateNewObject(Row, ConstantId, Error);
    ASSERT_NE(Made, nullptr) << Error.ToUtf8();
    EXPECT_EQ(Module->Lifetime.Distribution, Made);
    EXPECT_TRUE(Made->IsA<UDistributionFloatUniform>());
    EXPECT_EQ(Made->GetOuter(), Module);
    // With custom controls switched on, only the effect classes.
    Properties->SetSupportsCustomControls(true);
    // The menu is built again because the one above was made before custom controls were switched
    // on.
    const FEditorMenu Custom = Properties->MakeNewObjectMenu(Row);
    EXPECT_FALSE(Custom.IsEmpty());
    for (const FEditorMenuItem& Item : Custom.GetItems())
        EXPECT_TRUE(Item.Label.StartsWith(TEXT("VFXDistribution"))) << Item.Label.ToUtf8();
    // An id far past the last class offered must give null and not some other class.
    EXPECT_EQ(Properties->CreateNewObject(Row, IDM_PROPWINDOW_NEW_OBJECT_FIRST + 999, Error), nullptr);
    Window->Destroy();
    // wx deletes a destroyed top-level window later, from the event loop, so the pending events
    // are run here before the test ends.
    WxEditor_ProcessEvents(0);
}
} // namespace

// Engine headers and the test classes before wx headers: wx has DECLARE_CLASS
// and IMPLEMENT_CLASS macros of its own.
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Editor/BrowserType.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/Factory.h"
#include "Platform/Editor/Thumbnails.h"
#include "Tests/Support/TestSupport.h"

#include <cwchar>

namespace
{
// The asset that the browser tests list, rename, import and delete. Its label in the browser is
// the class name without the U, "WxBrowserAsset".
class UWxBrowserAsset : public UObject
{
    DECLARE_CLASS(UWxBrowserAsset, UObject, CLASS_None, EditorTests)

public:
    static void StaticRegisterProperties(UClass*) { VDK_PROPERTY(UWxBrowserAsset, Value, CPF_Edit); }
    int32 Value = 0;
};

// Listed by no browser type.
class UWxBrowserHidden : public UObject
{
    DECLARE_CLASS(UWxBrowserHidden, UObject, CLASS_None, EditorTests)
};

constexpr int32 IDM_TEST_CUSTOM = 16900;

// Lists UWxBrowserAsset and, in place of opening editors, writes down what the browser asked for.
// The records are static because the tests hold no pointer to the instance the browser uses.
class UWxBrowserTestType : public UGenericBrowserType
{
    DECLARE_CLASS(UWxBrowserTestType, UGenericBrowserType, CLASS_None, EditorTests)

public:
    void Init() override
    {
        // The test item is appended before the common ones, so it is at position 0, where the menu
        // test looks for it.
        auto* Menu = MakeContextMenu<WxMBGenericBrowserContext>();
        Menu->Append(IDM_TEST_CUSTOM, TEXT("test item"));
        Menu->AppendCommonObjectItems();
        SupportInfo.push_back(
            FGenericSupportInfo(UWxBrowserAsset::StaticClass(), FColor(255, 128, 192, 255), Menu));
    }
    bool ShowObjectEditor(UObject* Object) override
    {
        // Returning true reports the object as handled; no window opens.
        Opened.push_back(Object);
        return true;
    }
    void InvokeCustomCommand(int32 Command, UObject* Object) override { Custom.push_back({Command, Object}); }
    static inline TArray<UObject*> Opened;
    static inline TArray<std::pair<int32, UObject*>> Custom;
};

// Reads "*.wbt" files holding one number.
class UWxBrowserTestFactory : public UFactory
{
    DECLARE_CLASS(UWxBrowserTestFactory, UFactory, CLASS_None, EditorTests)

public:
    // The part of the format before the semicolon is the file extension, the rest its description.
    // bText goes with CreateFromText, the creation method this class overrides.
    UWxBrowserTestFactory()
    {
        SupportedClass = UWxBrowserAsset::StaticClass();
        Formats.push_back(TEXT("wbt;Browser test asset"));
        bEditorImport = true;
        bText = true;
        Description = TEXT("Browser test asset");
    }
    UObject* CreateFromText(UClass* Class, UObject* InParent, FName Name, EObjectFlags Flags, UObject*,
                            const TCHAR*, const TCHAR* Buffer, const TCHAR* BufferEnd) override
    {
        // The text runs from Buffer up to, but not including, BufferEnd, so the length comes from
        // the two pointers.
        const FString Text(std::u16string_view(Buffer, size_t(BufferEnd - Buffer)));
        // An empty or blank file gives no object, and the null tells the caller that the import
        // failed. A file holding "7" and a line end is trimmed to "7" and gives Value 7.
        if (Text.Trim().IsEmpty())
            return nullptr;
        // Class comes from the caller; if it made something other than a UWxBrowserAsset, the cast
        // gives null and so does the method.
        auto* Asset = Cast<UWxBrowserAsset>(StaticConstructObject(Class, InParent, Name, Flags));
        if (Asset)
            Asset->Value = Text.Trim().ToInt();
        return Asset;
    }
};

// Overrides no creation method, so the new object comes from what UFactory does itself.
// bEditAfterNew is what makes a new asset turn up in UWxBrowserTestType::Opened.
class UWxBrowserTestNewFactory : public UFactory
{
    DECLARE_CLASS(UWxBrowserTestNewFactory, UFactory, CLASS_None, EditorTests)

public:
    UWxBrowserTestNewFactory()
    {
        SupportedClass = UWxBrowserAsset::StaticClass();
        bCreateNew = true;
        bEditAfterNew = true;
        Description = TEXT("New browser test asset");
    }
};
} // namespace

// These must stay above the include of the browser kit, which brings in the wx macros of the same
// name.
IMPLEMENT_CLASS(UWxBrowserAsset)
IMPLEMENT_CLASS(UWxBrowserHidden)
IMPLEMENT_CLASS(UWxBrowserTestType)
IMPLEMENT_CLASS(UWxBrowserTestFactory)
IMPLEMENT_CLASS(UWxBrowserTestNewFactory)

#include "Tests/Platform/Editor/Wx/WxBrowserTestKit.h"
#include "Platform/Editor/Wx/WxDialogs.h"

#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

namespace
{
// Puts two listed assets and one hidden object into the package and opens the browser on it. The
// order in SetUp matters: classes first, then the engine and package, then the objects, and the
// browser last so that its first list already holds them.
class WxBrowserTest : public FBrowserWindowTest
{
protected:
    void SetUp() override
    {
        FDialogTest::SetUp();
        UObject::StaticInitClasses();
        StartEditorWithPackage(TEXT("WxBrowserPkg"));
        // Crate is made before Barrel, so a list that starts with Barrel is sorted and not in
        // order of creation. RF_Standalone keeps the objects through a collection although nothing
        // refers to them; CloseBrowserAndPackage clears it again.
        for (const TCHAR* Name : {TEXT("Crate"), TEXT("Barrel")})
            ConstructObject<UWxBrowserAsset>(Package, FName(Name),
                                             RF_Public | RF_Standalone | RF_Transactional);
        ConstructObject<UWxBrowserHidden>(Package, FName(TEXT("Secret")), RF_Public | RF_Standalone);
        // The records are static and would carry over from the test before.
        UWxBrowserTestType::Opened.clear();
        UWxBrowserTestType::Custom.clear();
        OpenBrowser();
    }
    void TearDown() override
    {
        CloseBrowserAndPackage();
        // CloseBrowserAndPackage merely releases the package and its objects; this collection
        // frees them before the next test makes a package of the same name.
        UObject::CollectGarbage();
        FDialogTest::TearDown();
    }
    // Puts a space after each name, the last one too, so two objects read "Barrel Crate ".
    std::string ListedNames() const
    {
        std::string S;
        for (UObject* Object : Browser->GetListedObjects())
            S += Object->GetName().ToUtf8() + " ";
        return S;
    }
    // Looks inside the test package and gives null when the name is not there, which the import
    // test uses to show that nothing was made.
    UObject* Find(const TCHAR* Name) { return StaticFindObject(nullptr, Package, FString(Name)); }
};

TEST_F(WxBrowserTest, ListsThePackagesSupportedObjectsWithLabelsBorderAndMenu)
{
    EXPECT_EQ(ListedNames(), "Barrel Crate ");
    UObject* Crate = Find(TEXT("Crate"));
    const TArray<FString> Lines = WxGenericBrowser::GetLabelLines(Crate);
    ASSERT_EQ(Lines.size(), 2u);
    EXPECT_EQ(Lines[0].ToUtf8(), "Crate");
    EXPECT_EQ(Lines[1].ToUtf8(), "WxBrowserAsset");
    const FColor Border = WxGenericBrowser::GetBorderColor(Crate);
    EXPECT_EQ((std::array<int, 4>{Border.R, Border.G, Border.B, Border.A}),
              (std::array<int, 4>{255, 128, 192, 255}));

    // The menu is not attached to a window, so wx does not delete it and the test has to own it.
    std::unique_ptr<wxMenu> Menu(Browser->MakeContextMenu(Crate));
    ASSERT_NE(Menu, nullptr);
    EXPECT_EQ(FromWx(Menu->FindItemByPosition(0)->GetItemLabelText()).ToUtf8(), "test item");
    EXPECT_NE(Menu->FindItem(IDM_GB_RENAME), nullptr);
    // No browser type supports the hidden class, so there is no menu to give.
    EXPECT_EQ(Browser->MakeContextMenu(Find(TEXT("Secret"))), nullptr);

    // Selection goes into the editor's selected objects and back.
    Browser->SelectObject(Crate);
    // The true adds to the selection; without it, Barrel would replace Crate.
    Browser->SelectObject(Find(TEXT("Barrel")), true);
    EXPECT_EQ(Editor->GetSelectedObjects()->Num(), 2);
    EXPECT_EQ(Browser->GetSelection().size(), 2u);
    // A new object shows once the editor asks for a refresh.
    ConstructObject<UWxBrowserAsset>(Package, FName(TEXT("Anvil")), RF_Public | RF_Standalone);
    GCallbackEvent().Send(CALLBACK_RefreshEditor);
    WxEditor_ProcessEvents(20);
    EXPECT_EQ(ListedNames(), "Anvil Barrel Crate ");
    // Back to one selected object, so the picture does not depend on the steps above.
    Editor->GetSelectedObjects()->DeselectAll();
    Browser->SelectObject(Crate);
    Frame->Refresh();
    WxEditor_ProcessEvents(200);
    EXPECT_TRUE(MatchesShot(Frame, "WxBrowserList.png"));
}

TEST_F(WxBrowserTest, CommandsOpenEditorsRenameCopyAndDelete)
{
    UObject* Crate = Find(TEXT("Crate"));
    Browser->SelectObject(Crate);
    Browser->ProcessCommand(IDM_GB_OPEN_EDITOR);
    EXPECT_EQ(UWxBrowserTestType::Opened, TArray<UObject*>{Crate});
    EXPECT_TRUE(Messages.empty());             // one object: no question
    Browser->OpenObject(Find(TEXT("Barrel"))); // double-click
    EXPECT_EQ(UWxBrowserTestType::Opened, (TArray<UObject*>{Crate, Find(TEXT("Barrel"))}));
    // An id that belongs to the type's own menu goes to InvokeCustomCommand with the selected
    // object. That is still Crate: opening Barrel by double-click did not change the selection.
    Browser->ProcessCommand(IDM_TEST_CUSTOM);
    ASSERT_EQ(UWxBrowserTestType::Custom.size(), 1u);
    EXPECT_EQ(UWxBrowserTestType::Custom[0].second, Crate);

    Browser->ProcessCommand(IDM_GB_COPY_REFERENCE);
    EXPECT_EQ(Browser->GetLastCopiedReference().ToUtf8(), "WxBrowserAsset'WxBrowserPkg.Crate'");

    struct FCase
    {
        const char* NewName;
        bool bOk;
    };
    // The first case succeeds and the other four must leave the name "Gate": one name is taken,
    // one has a space, one has a dot and one is empty.
    const FCase Cases[] = {
        {"Gate", true}, {"Barrel", false}, {"two words", false}, {"a.b", false}, {"", false}};
    for (const FCase& C : Cases)
    {
        // A new string for each case, so an error cannot linger from the case before.
        FString Error;
        EXPECT_EQ(Browser->RenameObject(Crate, FString::FromUtf8(C.NewName), Error), C.bOk) << C.NewName;
        EXPECT_EQ(Error.IsEmpty(), C.bOk) << C.NewName;
    }
    EXPECT_EQ(Crate->GetName().ToUtf8(), "Gate");
    EXPECT_EQ(ListedNames(), "Barrel Gate ");

    // Delete asks, then the object leaves the list and the selection.
    Browser->ProcessCommand(IDM_GB_DELETE);
    ASSERT_EQ(Messages.size(), 1u);
    // The object is marked but no collection has run yet, so Crate may still be read here.
    EXPECT_TRUE(Crate->IsPendingKill());
    EXPECT_EQ(ListedNames(), "Barrel ");
    EXPECT_EQ(Editor->GetSelectedObjects()->Num(), 0);
}

TEST_F(WxBrowserTest, FiveSelectedAskBeforeOpeningEditors)
{
    // Three boxes with Crate and Barrel make the five selected objects; the hidden one is not
    // listed and does not count.
    for (int32 I = 0; I < 3; ++I)
        ConstructObject<UWxBrowserAsset>(Package, FName(*FString::Printf(TEXT("Box%d"), I)),
                                         RF_Public | RF_Standalone);
    Browser->RefreshBrowser();
    for (UObject* Object : Browser->GetListedObjects())
        Browser->SelectObject(Object, true);
    ASSERT_EQ(Browser->GetSelection().size(), 5u);
    // Takes the place of the handler set before, to check that the question is a yes/no one and to
    // answer it with 0, which is No.
    appSetMessageBoxHandler(
        [this](EAppMsgType Type, const FString&, const FString& Text)
        {
            Messages.push_back(Text.ToUtf8());
            EXPECT_EQ(Type, AMT_YesNo);
            return int32(0);
        });
    Browser->ProcessCommand(IDM_GB_OPEN_EDITOR);
    EXPECT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(UWxBrowserTestType::Opened.empty());
}

TEST_F(WxBrowserTest, ImportsAFileChosenInTheFileDialog)
{
    namespace fs = std::filesystem;
    const fs::path Source = Tree.Path / "Door.wbt";
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // import reads it.
    std::ofstream(Source) << "7\n";
    appPushFileDialogAnswer(FString::FromUtf8(Source.string()));
    ASSERT_TRUE(Browser->Import());
    // The object takes its name from the file, without the extension.
    auto* Door = Cast<UWxBrowserAsset>(Find(TEXT("Door")));
    ASSERT_NE(Door, nullptr);
    EXPECT_EQ(Door->Value, 7);
    EXPECT_EQ(ListedNames(), "Barrel Crate Door ");
    // The imported object replaces the selection, so the user finds it at once.
    EXPECT_EQ(Browser->GetSelection(), TArray<UObject*>{Door});

    // What no factory reads, an empty file, a cancelled dialog: a message (or nothing) and nothing made.
    const fs::path Other = Tree.Path / "Door.xyz";
    std::ofstream(Other) << "1\n";
    const fs::path Empty = Tree.Path / "Hollow.wbt";
    std::ofstream(Empty) << "";
    // Door.xyz has an extension no factory lists. Hollow.wbt has the right one but no text, for
    // which the factory returns null. Messages is cleared in each round, so each file must bring
    // exactly one message.
    for (const fs::path& Path : {Other, Empty})
    {
        Messages.clear();
        appPushFileDialogAnswer(FString::FromUtf8(Path.string()));
        EXPECT_FALSE(Browser->Import()) << Path;
        EXPECT_EQ(Messages.size(), 1u) << Path;
    }
    EXPECT_EQ(Find(TEXT("Hollow")), nullptr);
    Messages.clear();
    appPushFileDialogAnswer(FString());
    EXPECT_FALSE(Browser->Import());
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(ListedNames(), "Barrel Crate Door ");
}

TEST_F(WxBrowserTest, NewAssetOpensItsEditorAndSaveWritesThePackageFile)
{
    FString Error;
    UFactory* Factory = nullptr;
    // Other factories may be in the list, so the one wanted is picked by class.
    for (UFactory* F : GetNewAssetFactories())
        if (F->IsA<UWxBrowserTestNewFactory>())
            Factory = F;
    ASSERT_NE(Factory, nullptr);
    UObject* Made = Browser->CreateNewAsset(Factory, Package, TEXT("Lid"), Error);
    ASSERT_NE(Made, nullptr) << Error.ToUtf8();
    EXPECT_EQ(UWxBrowserTestType::Opened, TArray<UObject*>{Made});                     // edit after new
    EXPECT_EQ(Browser->CreateNewAsset(Factory, Package, TEXT("Lid"), Error), nullptr); // the name is taken
    EXPECT_FALSE(Error.IsEmpty());

    TArray<UObject*> Saved;
    // The callback writes to the local Saved, so it is unregistered before the test ends.
    const int32 Handle =
        GCallbackEvent().Register(CALLBACK_PackageSaved, [&](UObject* O) { Saved.push_back(O); });
    // Saves the package that OpenBrowser selected in the tree. On failure the first message, if
    // there is one, is printed.
    ASSERT_TRUE(Browser->SaveSelectedPackage()) << (Messages.empty() ? "" : Messages[0]);
    const std::string Native = GFileManager->ToNativePath(Package->GetFileName());
    EXPECT_TRUE(std::filesystem::exists(Native)) << Native;
    EXPECT_EQ(Saved, TArray<UObject*>{Package});

    // A place that cannot be written: a message, the old file kept.
    std::ofstream(Tree.Path / "Blocker") << "x";
    const FString Good = Package->GetFileName();
    // Blocker is a plain file, so a path that uses it as a folder cannot be written.
    Package->SetFileName(TEXT("..\\Blocker\\WxBrowserPkg.upk"));
    EXPECT_FALSE(Browser->SaveSelectedPackage());
    EXPECT_EQ(Messages.size(), 1u);
    // Still the one entry from the first save: a failed save does not send the callback.
    EXPECT_EQ(Saved.size(), 1u);
    GCallbackEvent().Unregister(Handle);
    EXPECT_TRUE(std::filesystem::exists(Native));
    Package->SetFileName(Good);
}
TEST_F(WxBrowserTest, RenameCommandAsksForTheNewName)
{
    UObject* Crate = Find(TEXT("Crate"));
    Browser->SelectObject(Crate);
    struct FAnswer
    {
        const char* Typed;
        int EndWith;
        const char* After;
        size_t Messages;
    };
    // The rows build on each other: the first renames Crate to Gate, the second is cancelled and
    // the third asks for a name that is taken. Messages is not cleared between them, so the last
    // column is the running total.
    const FAnswer Answers[] = {
        {"Gate", wxID_OK, "Gate", 0}, {"Other", wxID_CANCEL, "Gate", 0}, {"Barrel", wxID_OK, "Gate", 1}};
    for (const FAnswer& A : Answers)
    {
        // The second function runs while the dialog is open and checks that it starts with the
        // current name: Crate in the first round, Gate in the next two. The result tells whether
        // the dialog came up.
        const bool bAsked = AnswerStringEntry(A.Typed, A.EndWith, [&] { Browser->ProcessCommand(IDM_GB_RENAME); },
                                              [&](WxDlgGenericStringEntry& Dialog)
                                              {
                                                  EXPECT_EQ(FromWx(Dialog.GetStringEntry()->GetValue()).ToUtf8(),
                                                            Crate->GetName().ToUtf8());
                                              });
        EXPECT_TRUE(bAsked) << A.Typed;
        EXPECT_EQ(Crate->GetName().ToUtf8(), A.After) << A.Typed;
        EXPECT_EQ(Messages.size(), A.Messages) << A.Typed;
    }
}
} // namespace

// The editor from its start to a saved package, each step played by an event
// script from Tests/Fixtures/EditorScripts: open on TST_0010, import a
// message file and a battle script through the browser into a new package,
// open a map with a package name standing for another, write the jump-line
// table, save the package and read it back from its file. The saved file is
// kept as Tests/Fixtures/Editor/EDT_E2E_MSG_JA.upk, which the game's run of
// the imports loads.

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/QuorEditor/Browser/QuorBattleScriptFactory.h"
#include "Development/Src/QuorEditor/Field/FieldTableImport.h"
#include "Development/Src/QuorEditor/Field/JumpLineExport.h"
#include "Development/Src/QuorEditor/Message/MessageListing.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Kismet/QuorKismet.h"
#include "Development/Src/QuorGame/Script/BuiltinTable.h"
#include "Development/Src/QuorGame/Script/QuorBattleScript.h"
#include "Development/Src/QuorGame/Script/QuorMessageResource.h"
#include "Launch/Editor/EditorStartup.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/EditorViewportClient.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/SoundAmbient.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/World.h"
#include "Tests/Development/Src/VFXEditor/BattleScriptImageTestKit.h"

#include "Tests/EngineHooks/Editor/EditorEndToEndTestKit.h"
#include "EngineHooks/Editor/EditorFrameAdditions.h"
#include "Platform/Editor/Wx/WxGenericBrowser.h"
#include "Platform/Editor/Wx/WxViewport.h"
#include "Tests/Platform/Editor/Wx/Support/WxTestSupport.h"

#include <wx/mdi.h>

#include <algorithm>

namespace
{
namespace fs = std::filesystem;

// The message file: two messages compiled by the listing compiler.
std::vector<uint8> MessageFileBytes()
{
    FMessageListing Listing;
    FString Error;
    EXPECT_TRUE(MessageListing_Read("Resource EDT_E2E_MSG\n"
                                    "Message EDT_E2E_MSG_0001\n"
                                    "Text ようこそ、編集者。\n"
                                    "Message EDT_E2E_MSG_0002\n"
                                    "Text Second line<lt>2<gt>\n",
                                    Listing, Error))
        << Error.ToUtf8();
    const TArray<uint8> Block = MessageListing_BuildBlock(Listing);
    return std::vector<uint8>(Block.begin(), Block.end());
}

// The battle script: E2E_Main prints the label of the message it shows,
// opens the system message box on it and answers 1. The block keeps its
// entries in the order of their labels' hashes: EDT_E2E_MSG_0001 is entry 1.
FBattleScriptImageContent ScriptContent()
{
    FBattleScriptImageContent S;
    const char Label[] = "EDT_E2E_MSG_0001";
    S.Blob.assign(Label, Label + sizeof(Label));
    S.Add(JXOP_Enter, S.Halves(0, 0));
    S.Add(JXOP_Print, 0); // the label, with no values
    S.Add(JXOP_Nop, 0);
    for (int32 Value : {1, 1, 0, 0}) // entry 1, waiting for a button, kind 0, no background
        S.Add(JXOP_PushConst, Value);
    S.Add(JXOP_CallBuiltin, S.Halves(int32(EBuiltin::_PellMenu_SystemMessage), 4));
    S.Add(JXOP_Pop, 0);
    S.Add(JXOP_PushConst, 1);
    S.Add(JXOP_Return, int32(1u << 24));
    S.Strings = {u"e2e.jx"};
    S.Functions = {{0, u"E2E_Main"}};
    return S;
}

std::vector<std::string> Utf8All(const TArray<FString>& Texts)
{
    std::vector<std::string> Out;
    for (const FString& T : Texts)
        Out.push_back(T.ToUtf8());
    return Out;
}
} // namespace

class EditorEndToEndTest : public FEditorEndToEndTest
{
protected:
    void SetUp() override
    {
        FEditorEndToEndTest::SetUp();
        for (const char* Dir : {"QuorGame/Maps", "QuorGame/CookedPC", "Import"})
            fs::create_directories(Tree.Path / Dir);
        const fs::path Map = fs::path(VDK_SOURCE_DIR) / "Content/Maps/TST_0010_MP0.umap";
        fs::copy_file(Map, Tree.Path / "QuorGame/Maps/TST_0010_MP0.umap");
        // A second map of the same location whose sound names a package "E2E_SE" that no file holds.
        {
            std::ofstream Out(Tree.Path / "QuorGame/Maps/TST_0010_SP0.umap", std::ios::binary);
            Out << std::ifstream(Map, std::ios::binary).rdbuf();
            Out << "Begin Object Class=AmbientSound Name=TST_0010_Cursor\n"
                   "    SoundCue=SoundCue'E2E_SE.SE_SYS_CURSOR'\n"
                   "    bAutoPlay=False\n"
                   "End Object\n";
        }
        ResetPackageSearchPaths();
        WxSetEditorBitmapFolder(FString::FromUtf8(VDK_SOURCE_DIR "/Content/Editor/Bitmaps"));
        VendrakeEd_RegisterClasses();
    }
    void TearDown() override
    {
        CloseEditor();
        GetDummyPreviewSlots() = FQuorDummyPreviewSlots();
        SetPackageNameRedirector(nullptr);
        GQuorField = nullptr;
        GWorld = nullptr;
        UObject::StaticExit();
        WxSetEditorBitmapFolder(FString());
        FEditorEndToEndTest::TearDown();
    }

    std::string ReadTree(const char* Rel)
    {
        std::ifstream In(Tree.Path / Rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(In), {});
    }
};

TEST_F(EditorEndToEndTest, ScriptedWalkFromTheStartToASavedPackage)
{
    const std::vector<uint8> MessageFile = MessageFileBytes();
    const std::vector<uint8> ScriptFile = BuildBattleScriptImage(ScriptContent());
    ASSERT_TRUE(MatchesEditorFixture(MessageFile, "EDT_E2E_MSG.msg"));
    ASSERT_TRUE(MatchesEditorFixture(ScriptFile, "EDT_E2E_SCRIPT.jxx"));
    for (const char* Name : {"EDT_E2E_MSG.msg", "EDT_E2E_SCRIPT.jxx"})
        fs::copy_file(fs::path(VDK_FIXTURE_DIR) / "Editor" / Name, Tree.Path / "Import" / Name);
    FBattleScriptImage Image;
    FString Error;
    ASSERT_TRUE(BattleScriptImage_Read(ScriptFile.data(), int64(ScriptFile.size()), Image, Error))
        << Error.ToUtf8();

    // The package the second map's name stands for, on disk only.
    {
        UPackage* Sounds = CreatePackage(TEXT("SE_SYSTEM_00"));
        ConstructObject<USoundCue>(USoundCue::StaticClass(), Sounds, FName(TEXT("SE_SYS_CURSOR")),
                                   RF_Public | RF_Standalone);
        ASSERT_TRUE(SavePackage(Sounds, TEXT("..\\QuorGame\\CookedPC\\SE_SYSTEM_00.upk"), SAVE_None, &Error))
            << Error.ToUtf8();
        UObject::StaticDestroyObject(Sounds);
        ASSERT_EQ(InMemory(TEXT("SE_SYSTEM_00")), nullptr);
    }
    // The field data with the location row of TST_0010 (the jump-line table needs it).
    std::ofstream(Tree.Path / "P_FIELD_DATA.tbl")
        << "Table DATA_LOCA\nColumn int ID\nColumn text LABEL\nRow 1 \"TST_0010\"\nEnd\n";
    ASSERT_TRUE(FieldTable_CompilePackage(FString::FromUtf8((Tree.Path / "P_FIELD_DATA.tbl").string()),
                                          TEXT("..\\QuorGame\\CookedPC\\P_FIELD_DATA.upk"), Error))
        << Error.ToUtf8();

    // 1. The program's start on the map.
    ASSERT_TRUE(VendrakeEd_OpenEditor(TEXT("-map=TST_0010_MP0")));
    wxWindow* Frame = GetEditorFrame();
    ASSERT_NE(Frame, nullptr);
    Frame->SetSize(0, 0, 960, 600);
    ASSERT_NE(GEditor->GetEditorWorld(), nullptr);
    EXPECT_EQ(GEditor->GetEditorWorld()->GetOutermost()->GetName().ToUtf8(), "TST_0010_MP0");
    ASSERT_NE(Browser(), nullptr) << "the start opens the browser";
    // The map's tab in front for the first picture, looking down on the dummies.
    auto* Viewport = dynamic_cast<WxLevelViewportWindow*>(GetEditorFrame()->GetLevelViewport());
    ASSERT_NE(Viewport, nullptr);
    auto* MapTab = dynamic_cast<wxMDIChildFrame*>(Viewport->GetParent());
    ASSERT_NE(MapTab, nullptr);
    WxEditor_ProcessEvents(50); // the browser's tab, added last, comes to the front first
    MapTab->Activate();
    FEditorLevelViewportClient* Client = Viewport->GetClient();
    Client->ViewLocation = FVector(300.0f, 200.0f, 900.0f);
    Client->ViewRotation = FRotator(-8192, 0, 0);
    GEditor->RedrawLevelEditingViewports();
    ASSERT_TRUE(Play("EndToEndOpen"));
    EXPECT_TRUE(ShotMatches("EditorEndToEndOpen"));

    // 2. Both files imported through the browser into a new package.
    ASSERT_TRUE(Play("EndToEndImport"));
    EXPECT_TRUE(ShotMatches("EditorEndToEndImportNames"));
    EXPECT_TRUE(ShotMatches("EditorEndToEndImported"));
    UPackage* Package = InMemory(TEXT("EDT_E2E_MSG_JA"));
    ASSERT_NE(Package, nullptr);
    auto* Message = FindObject<UQuorMessageResource>(Package, TEXT("EDT_E2E_MSG"));
    auto* Script = FindObject<UQuorBattleScript>(Package, QuorBattleScriptAssetName);
    ASSERT_NE(Message, nullptr);
    ASSERT_NE(Script, nullptr) << "the script is the package's QUOR_PLAN_SCRIPT whatever the file's name";
    EXPECT_EQ(Browser()->GetSelectedPackage(), Package);
    TArray<UObject*> Listed = Browser()->GetListedObjects();
    std::sort(Listed.begin(), Listed.end());
    TArray<UObject*> Both = {Message, Script};
    std::sort(Both.begin(), Both.end());
    EXPECT_EQ(Listed, Both);

    // 3. The map opened with the pair typed; the named package is loaded by its stand-in's name.
    ASSERT_TRUE(Play("EndToEndPackagePairs"));
    EXPECT_TRUE(ShotMatches("EditorEndToEndPackagePairs"));
    UWorld* World = GEditor->GetEditorWorld();
    ASSERT_NE(World, nullptr);
    EXPECT_EQ(World->GetOutermost()->GetName().ToUtf8(), "TST_0010_SP0");
    ASSERT_NE(InMemory(TEXT("SE_SYSTEM_00")), nullptr);
    EXPECT_EQ(InMemory(TEXT("E2E_SE")), nullptr);
    AAmbientSound* Sound = nullptr;
    for (TObjectIterator<AAmbientSound> It; It; ++It)
        if (It->GetOutermost() == World->GetOutermost())
            Sound = *It;
    ASSERT_NE(Sound, nullptr);
    ASSERT_NE(Sound->SoundCue, nullptr);
    EXPECT_EQ(Sound->SoundCue->GetPathName().ToUtf8(), "SE_SYSTEM_00.SE_SYS_CURSOR");
    EXPECT_FALSE(GEngine->SpecPackageActive) << "the pairs hold only while the open runs";
    EXPECT_EQ(GEngine->SpecPackageCount, 0);
    EXPECT_EQ(Utf8All(GEngine->SpecPackageSrcNames), std::vector<std::string>{"E2E_SE"});
    EXPECT_EQ(InMemory(TEXT("EDT_E2E_MSG_JA")), Package) << "the imports outlive the map change";

    // 4. The jump-line table of the open map, as the export writes it.
    auto* Volume = Cast<AQuorDirectionalVolume>(World->SpawnActor(AQuorDirectionalVolume::StaticClass()));
    ASSERT_NE(Volume, nullptr);
    Volume->VolumeID = 7;
    Volume->JumpLabel = TEXT("TST_0020");
    FBrushPoly Face;
    Face.Vertices = {FVector(0, -100, 0), FVector(0, 100, 0), FVector(50, 0, 0)};
    Volume->BrushPolys = {Face};
    ASSERT_TRUE(Play("EndToEndJumpline"));
    const std::string FromMenu = ReadTree("QuorGame/Jumpline/TST_0010.csv");
    EXPECT_NE(FromMenu.find("\r\nTST_0010,7,TST_0020,"), std::string::npos) << FromMenu;
    fs::remove(Tree.Path / "QuorGame/Jumpline/TST_0010.csv");
    ASSERT_TRUE(Editor_ExportJumpLines(World));
    EXPECT_EQ(ReadTree("QuorGame/Jumpline/TST_0010.csv"), FromMenu);

    // 5. Saved through the browser into the game tree.
    ASSERT_TRUE(Play("EndToEndSave"));
    const fs::path Saved = Tree.Path / "QuorGame/CookedPC/EDT_E2E_MSG_JA.upk";
    ASSERT_TRUE(fs::exists(Saved));
    // The game's run of the imports starts from this file.
    EXPECT_TRUE(MatchesEditorFixture(ReadFileBytes(Saved), "EDT_E2E_MSG_JA.upk"));
    EXPECT_TRUE(Messages.empty()) << Messages[0];

    // Read back from the file alone: the package leaves memory with the editor.
    GetEditorFrame()->Destroy();
    WxEditor_ProcessEvents(0);
    ASSERT_EQ(VendrakeEd_CloseEditor(), 0);
    UObject::StaticDestroyObject(Package);
    ASSERT_EQ(InMemory(TEXT("EDT_E2E_MSG_JA")), nullptr);
    UPackage* Loaded = LoadPackage(TEXT("EDT_E2E_MSG_JA"), &Error);
    ASSERT_NE(Loaded, nullptr) << Error.ToUtf8();
    Message = FindObject<UQuorMessageResource>(Loaded, TEXT("EDT_E2E_MSG"));
    Script = FindObject<UQuorBattleScript>(Loaded, QuorBattleScriptAssetName);
    ASSERT_NE(Message, nullptr);
    ASSERT_NE(Script, nullptr);
    EXPECT_EQ(std::vector<uint8>(Message->MessageData.begin(), Message->MessageData.end()), MessageFile);
    ASSERT_EQ(Script->Instructions.size(), Image.Instructions.size());
    for (size_t I = 0; I < Image.Instructions.size(); ++I)
    {
        SCOPED_TRACE(I);
        const JxInstruction& A = Script->Instructions[I];
        const JxInstruction& B = Image.Instructions[I];
        EXPECT_EQ(std::tuple(A.Opcode, A.File, A.Line, A.Operand),
                  std::tuple(B.Opcode, B.File, B.Line, B.Operand));
    }
    EXPECT_EQ(Utf8All(Script->Strings), Utf8All(Image.Strings));
    ASSERT_EQ(Script->Functions.size(), Image.Functions.size());
    for (size_t I = 0; I < Image.Functions.size(); ++I)
    {
        EXPECT_EQ(Script->Functions[I].Entry, Image.Functions[I].Entry) << I;
        EXPECT_EQ(Script->Functions[I].Name.ToUtf8(), Image.Functions[I].Name.ToUtf8()) << I;
    }
    EXPECT_EQ(Script->InstructionCount, int32(Image.Instructions.size()));
    EXPECT_EQ(Script->StringCount, int32(Image.Strings.size()));
    EXPECT_EQ(Script->FunctionCount, int32(Image.Functions.size()));
}

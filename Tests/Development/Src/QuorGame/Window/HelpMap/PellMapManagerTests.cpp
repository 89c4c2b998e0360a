// The map manager: its life and place in the frame, the debug commands and
// the font dump, and its reach into the menu save data.
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellCameraActor.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellCityMap.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellLocationNaviMap.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapManager.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellWorldMap.h"
#include "Development/Src/QuorGame/Window/PellMenuSaveData.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Font.h"
#include "Platform/Engine/World.h"
#include "Tests/Support/TestSupport.h"

#include <cstring>
#include <string>
#include <vector>

// What the held maps were asked to do, in order.
std::vector<std::string> GCalls;

// Held maps that only say what they were asked: "<name> <call>".
#define VDK_SPY_MAP(TClass, TSuper)                                                                          \
    class TClass : public TSuper                                                                             \
    {                                                                                                        \
        DECLARE_CLASS(TClass, TSuper, CLASS_Transient, QuorGame)                                             \
                                                                                                             \
    public:                                                                                                  \
        void Open(const FString& Name) override { Say("open " + Name.ToUtf8()); }                            \
        void Close() override { Say("close"); }                                                              \
        void Tick(float) override { Say("tick"); }                                                           \
        void Draw(FCanvas*) override { Say("draw"); }                                                        \
        void SetMode(int32 NewMode) override                                                                 \
        {                                                                                                    \
            Mode = uint32(NewMode);                                                                          \
            Say("mode " + std::to_string(NewMode));                                                          \
        }                                                                                                    \
        void BeginDestroy() override                                                                         \
        {                                                                                                    \
            Say("destroy");                                                                                  \
            Super::BeginDestroy();                                                                           \
        }                                                                                                    \
        void Say(const std::string& Call) { GCalls.push_back(SpyName + " " + Call); }                        \
        std::string SpyName;                                                                                 \
    };
// Both spies replace opening, closing, ticking and drawing without calling the real map, so no
// content is needed and GCalls holds the exact order of calls. SetMode has to store the mode
// itself, because the result is only given out in the result mode. The other behaviour, such as
// GetResult, is inherited and real.
VDK_SPY_MAP(USpyWorldMap, UPellWorldMap)
VDK_SPY_MAP(USpyCityMap, UPellCityMap)
#undef VDK_SPY_MAP

class USpyNaviMap : public APellLocationNaviMap
{
    DECLARE_CLASS(USpyNaviMap, APellLocationNaviMap, CLASS_Transient, QuorGame)

public:
    // Only the frame calls and the destruction are recorded. Visibility, sizes, position and
    // rotation keep the real code, which the command tests read back.
    void TickNavi(float) override { GCalls.push_back("navi tick"); }
    void DrawNavi(FCanvas*) override { GCalls.push_back("navi draw"); }
    // The call is noted first and then passed on, since the engine's own clean-up in the base
    // class must still run.
    void BeginDestroy() override
    {
        GCalls.push_back("navi destroy");
        Super::BeginDestroy();
    }
};

IMPLEMENT_CLASS(USpyWorldMap)
IMPLEMENT_CLASS(USpyCityMap)
IMPLEMENT_CLASS(USpyNaviMap)

namespace
{
// The fixture gives each test a fresh manager in an empty world and ways to put spies into its
// fields. The links the manager answers through are global, so they are copied before it is
// created and restored after it is destroyed.
class PellMapManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UObject::StaticInitClasses();
        SavedWorld = GWorld;
        SavedField = GetFieldLinks();
        SavedPlayer = GetPlayerLinks();
        SavedMapLinks = PellMenu_GetMapLinks();
        World = ConstructObject<UWorld>();
        ASSERT_NE(World, nullptr);
        World->AddToRoot();
        GWorld = World;
        Manager = UPellMapManager::CreateInstance();
        ASSERT_NE(Manager, nullptr);
        // The list is global and outlives a test. Spies destroyed at the end of the test before
        // still write to it, so it is emptied here.
        GCalls.clear();
        GLog->Suppress(NAME_Warning); // maps open without their content
    }
    // The manager is destroyed while the world it may be registered with still stands. StaticExit
    // comes last, since it ends the life of the objects used above.
    void TearDown() override
    {
        GLog->Suppress(NAME_Warning, false);
        UPellMapManager::DestroyInstance();
        GWorld = SavedWorld;
        World->RemoveFromRoot();
        GetFieldLinks() = SavedField;
        GetPlayerLinks() = SavedPlayer;
        PellMenu_GetMapLinks() = SavedMapLinks;
        UObject::StaticExit();
    }

    // The spy is not rooted. It lives through garbage collection only while a field of the manager
    // refers to it, so the callers store it at once.
    template <class TSpy> TSpy* Spy(const char* Name)
    {
        TSpy* Map = ConstructObject<TSpy>(GetTransientPackage());
        Map->SpyName = Name;
        return Map;
    }
    // The spy goes straight into the manager's field, past OpenMap. That leaves no open call in
    // the list and closes nothing else, which lets a test hold a world map and a city map
    // together, something OpenMap does not allow. A map already in the field is overwritten
    // without being closed.
    USpyWorldMap* HoldWorld()
    {
        USpyWorldMap* Map = Spy<USpyWorldMap>("world");
        Manager->WorldMap = Map;
        return Map;
    }
    USpyCityMap* HoldCity()
    {
        USpyCityMap* Map = Spy<USpyCityMap>("city");
        Manager->CityMap = Map;
        return Map;
    }
    USpyNaviMap* HoldNavi()
    {
        USpyNaviMap* Map = ConstructObject<USpyNaviMap>(GetTransientPackage());
        Manager->LocationNaviMap = Map;
        return Map;
    }

    UWorld* SavedWorld = nullptr;
    FQuorFieldLinks SavedField;
    FQuorPlayerLinks SavedPlayer;
    FPellMenuMapLinks SavedMapLinks;
    UWorld* World = nullptr;
    UPellMapManager* Manager = nullptr;
};

// The test follows the manager from creation through Start to its end. A second creation returns
// the existing instance. Releasing and destroying are separate steps: the first gives up the
// global pointer and the root flag, the second takes the manager out of the frame.
TEST_F(PellMapManagerTest, OneRootedInstanceTalkAllowedDrawnInSlotZeroAndTickedFirst)
{
    EXPECT_EQ(UPellMapManager::CreateInstance(), Manager);
    EXPECT_EQ(GPellMapManager, Manager);
    EXPECT_TRUE(Manager->HasAnyFlags(RF_RootSet));
    EXPECT_EQ(Manager->GetOuter(), static_cast<UObject*>(GetTransientPackage()));
    EXPECT_EQ(Manager->Flags, uint32(PMMF_TalkAllowed));
    EXPECT_EQ(Manager->SavedCurrentLocation, -1);
    EXPECT_EQ(Manager->SavedHomeLocation, -1);

    // This object exists before Start is called. Finding the manager's part at index 0 afterwards
    // shows that it is put in front of earlier objects and not added at the end.
    struct FOther : FTickableObject
    {
        void Tick(float) override {}
    } Earlier;
    Manager->Start();
    EXPECT_EQ(World->GetDrawable(0), static_cast<FWorldDrawable*>(Manager));
    EXPECT_EQ(World->GetDrawable(1), nullptr);
    ASSERT_FALSE(FTickableObject::GetTickableObjects().empty());
    // What ticks is a part owned by the manager, not the manager object itself, so the addresses
    // compared are those of the part.
    EXPECT_EQ(FTickableObject::GetTickableObjects()[0], &Manager->GetTickPart());
    EXPECT_TRUE(Manager->GetTickPart().IsTickable());
    // Nothing held: a frame does nothing.
    FTickableObject::TickObjects(0.1f);
    // The null canvas is harmless here, because with no map held nothing is drawn on it.
    Manager->Draw(nullptr);

    UPellMapManager::ReleaseInstance();
    EXPECT_EQ(GPellMapManager, nullptr);
    // The manager is still alive after the release, so the kept pointer may be read until it is
    // destroyed below.
    EXPECT_FALSE(Manager->HasAnyFlags(RF_RootSet));
    // Gone, it leaves the frame and the drawable table.
    Manager->ConditionalDestroy();
    EXPECT_EQ(World->GetDrawable(0), nullptr);
    EXPECT_FALSE(Manager->GetTickPart().IsRegistered());
}

// The links are set as soon as the manager exists, so holding no map has to be a normal answer:
// the poll says false, the title request is refused, and closing or cleaning up does nothing.
TEST_F(PellMapManagerTest, WithNothingHeldTheLinksAnswerNoMapAndTheSaveCarriesMinusOne)
{
    FQuorMapScreenChoice Choice;
    ASSERT_TRUE(GetFieldLinks().PollMapScreen);
    EXPECT_FALSE(GetFieldLinks().PollMapScreen(Choice));
    ASSERT_TRUE(GetPlayerLinks().EndHeldMapForTitle);
    EXPECT_FALSE(GetPlayerLinks().EndHeldMapForTitle()) << "the controller requests the title jump itself";
    EXPECT_FALSE(Manager->GetMapResult().IsDecided());
    Manager->CloseMaps();
    Manager->Cleanup();
    Manager->SetNaviMapVisible(true);

    // A save with no map open keeps -1 and -1; a load gives its two indices
    // to the next map.
    FPellMenuSystemData Data;
    std::vector<uint8> Bytes(PELL_MENU_SYSTEM_DATA_SIZE);
    ASSERT_EQ(Data.SaveSystemData(Bytes), 1);
    int32 Stored[2];
    // The two indices lie next to each other in the saved block, so one copy of eight bytes
    // starting at MapValueA takes both. The bytes are copied because the buffer is untyped.
    std::memcpy(Stored, &Bytes[offsetof(FPellSystemDataBlock, MapValueA)], sizeof(Stored));
    EXPECT_EQ(Stored[0], -1);
    EXPECT_EQ(Stored[1], -1);
    const int32 Indices[2] = {4, 2};
    // Only these eight bytes of a block just saved are changed, so the rest still loads as valid
    // data. The first value becomes the current location and the second the home location.
    std::memcpy(&Bytes[offsetof(FPellSystemDataBlock, MapValueA)], Indices, sizeof(Indices));
    ASSERT_EQ(Data.LoadSystemData(Bytes), 1);
    EXPECT_EQ(Manager->SavedCurrentLocation, 4);
    EXPECT_EQ(Manager->SavedHomeLocation, 2);

    // Without the manager the links do nothing.
    UPellMapManager::DestroyInstance();
    // The links are still called after the manager is gone. The poll must then answer false, and
    // loading and saving must still succeed, instead of reaching for the missing manager.
    EXPECT_FALSE(GetFieldLinks().PollMapScreen(Choice));
    ASSERT_EQ(Data.LoadSystemData(Bytes), 1);
    ASSERT_EQ(Data.SaveSystemData(Bytes), 1);
}

// A font in memory as the package "QUOR_FONT_00" + Suffix holds it: codes
// 0 to Count - 1, each Code % 7 + 1 texels wide; the codes in Missing have no
// height.
UFont* MakeDumpFont(const TCHAR* Suffix, const TCHAR* Name, uint32 Count, std::vector<uint32> Missing)
{
    UPackage* Package = CreatePackage(FString(TEXT("QUOR_FONT_00")) + Suffix);
    UFont* Font = ConstructObject<UFont>(Package, FName(Name), RF_Public | RF_Standalone);
    Font->Characters.resize(Count);
    for (uint32 Code = 0; Code < Count; ++Code)
    {
        // Widths run from 1 to 7 and differ between neighbouring codes, so a line that took its
        // width from the next character would be noticed. Code 32 gives 32 % 7 + 1 = 5.
        Font->Characters[Code].USize = int32(Code % 7 + 1);
        Font->Characters[Code].VSize = 10;
    }
    // A height of 0 marks a character as absent while its width stays set. The listed codes index
    // the array directly, so they must be below Count.
    for (uint32 Code : Missing)
        Font->Characters[Code].VSize = 0;
    return Font;
}

// Builds the line expected for one character: the code in at least four small hex digits, the
// character itself as UTF-8 and the width, with tabs between. Code 0x20 with width 5 gives "0020",
// a space and "5".
std::string DumpLine(uint32 Code, uint32 Width)
{
    char Buffer[64];
    std::snprintf(Buffer, sizeof(Buffer), "%04x\t%s\t%u", Code,
                  FString::Printf(TEXT("%c"), Code).ToUtf8().c_str(), Width);
    return Buffer;
}

TEST_F(PellMapManagerTest, TheFontDumpWritesEveryPresentCodeBelowTheLanguagesLastCode)
{
    // The font has 144 characters, more than the "us" range uses, so the dump must stop at 125
    // because of the language and not because the table ends.
    MakeDumpFont(TEXT("_US"), TEXT("Latin"), 0x90, {65});
    UFont* Remapped = MakeDumpFont(TEXT("_US"), TEXT("Mapped"), 8, {3});
    // With the remap on, a code first goes through CharRemap and the result indexes the eight
    // characters. 0x20 becomes 1, with width 2, and 0x2014 becomes 2, with width 3. 0x2020 leads
    // to the absent character 3 and 0x41 to 9, outside the table. 0x2030 leads to a character that
    // is present but still gives no line, as it lies past the language's range.
    Remapped->IsRemapped = true;
    Remapped->CharRemap = {
        {uint16(0x20), 1}, {uint16(0x2014), 2}, {uint16(0x2020), 3}, {uint16(0x2030), 7}, {uint16(0x41), 9}};
    // The last code in this font is 0x3042, so the count expected for it is 12355 - 32 = 12323
    // lines.
    MakeDumpFont(TEXT("_JA"), TEXT("Kana"), 0x3043, {});

    struct FDumpCase
    {
        const char* Label;
        const TCHAR* Command;
        // The exact number of lines catches extra output that the two lists below do not name.
        size_t Lines;
        std::vector<std::string> Has;
        std::vector<std::string> HasNot;
    };
    const std::vector<FDumpCase> Cases = {
        {"us: 32 to 125 but the missing 65",
         TEXT("OFD us Latin"),
         125 - 32 + 1 - 1,
         {DumpLine(0x20, 0x20 % 7 + 1), DumpLine(0x7D, 0x7D % 7 + 1)},
         {DumpLine(0x7E, 0x7E % 7 + 1), DumpLine(0x41, 0x41 % 7 + 1), DumpLine(0x1F, 0x1F % 7 + 1)}},
        {"pl through the remap table: unmapped, missing and out-of-table codes skipped",
         TEXT("outputfontdata PL Mapped"),
         2,
         {DumpLine(0x20, 2), DumpLine(0x2014, 3)},
         {}},
        {"jp reads the _JA package",
         TEXT("OFD jp Kana"),
         0x3043 - 32,
         {DumpLine(0x3042, 0x3042 % 7 + 1)},
         {}},
        {"a font of the other package is not found", TEXT("OFD us Kana"), 0, {}, {}},
        {"an unknown font", TEXT("OFD us Nothing"), 0, {}, {}},
        {"no font name", TEXT("OFD us"), 0, {}, {}},
    };
    for (const FDumpCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        // Only lines of this log name are counted, and they are muted because the largest case
        // writes over twelve thousand.
        FLogCapture Lines(FName(TEXT("MapFontDump")), ELogEcho::Mute);
        // The command returns 0 even when the dump succeeds, so the return value cannot tell
        // success from failure. The captured lines are the only evidence.
        EXPECT_EQ(Manager->Exec(C.Command), 0) << "nothing after the dump is handled";
        EXPECT_EQ(Lines.Lines.size(), C.Lines);
        for (const std::string& Line : C.Has)
            EXPECT_TRUE(Lines.Has(Line)) << Line;
        for (const std::string& Line : C.HasNot)
            EXPECT_FALSE(Lines.Has(Line)) << Line;
    }
}

struct FExecCase
{
    const char* Label;
    const TCHAR* Command;
    // The value expected from Exec: 1 when the command was carried out, 0 when it is left for
    // another handler.
    int32 Handled;
};

// A known first word is not enough to count as handled. The rest must be complete and its target
// must be held, and the language has to be a word of its own: "usLatin" is not read as "us"
// followed by a font name.
TEST_F(PellMapManagerTest, CommandsThatFindNothingToWorkOnAreLeftToOtherHandlers)
{
    const std::vector<FExecCase> Cases = {
        {"an unknown word", TEXT("Teleport home"), 0},
        {"an unknown language", TEXT("OFD fr Latin"), 0},
        {"a language word run together", TEXT("OFD usLatin"), 0},
        {"a camera height with no world map", TEXT("WM cam 3"), 0},
        {"a world map word alone", TEXT("WorldMap"), 0},
        {"a city map word alone", TEXT("CM"), 0},
        {"a navigation map word with none held", TEXT("LNM ON"), 0},
        {"a navigation map word alone", TEXT("LocationNaviMap"), 0},
        {"no text", TEXT(""), 0},
    };
    for (const FExecCase& C : Cases)
        EXPECT_EQ(Manager->Exec(C.Command), C.Handled) << C.Label;
    // A null command is accepted and treated like an empty one.
    EXPECT_EQ(Manager->Exec(nullptr), 0);
}

using FCalls = std::vector<std::string>;

// The prefix is three characters with the underscore and must stand at the very start, so "wm",
// "cmx_Brg" and "_wm_x" open nothing. These are real maps and not spies, since OpenMap creates
// them itself.
TEST_F(PellMapManagerTest, OpenMapPicksTheMapByItsPrefixInAnyCase)
{
    struct FOpenCase
    {
        const TCHAR* Name;
        bool bWorld;
        bool bCity;
    };
    const std::vector<FOpenCase> Cases = {
        {TEXT("wm_world"), true, false}, {TEXT("WM_WORLD"), true, false}, {TEXT("Cm_Brg"), false, true},
        {TEXT("cmx_Brg"), false, false}, {TEXT("wm"), false, false},      {TEXT("_wm_x"), false, false},
        {TEXT(""), false, false},
    };
    for (const FOpenCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Name).ToUtf8());
        Manager->OpenMap(C.Name);
        EXPECT_EQ(Manager->WorldMap != nullptr, C.bWorld);
        EXPECT_EQ(Manager->CityMap != nullptr, C.bCity);
        // The two fields have different types, so one is cast to the common base to let the
        // conditional pick either. It is null when neither map is open.
        UPellMapBase* Opened =
            Manager->WorldMap ? static_cast<UPellMapBase*>(Manager->WorldMap) : Manager->CityMap;
        if (Opened)
        {
            EXPECT_EQ(Opened->OpenedName.ToUtf8(), FString(C.Name).ToUtf8()) << "opened with the whole name";
            EXPECT_EQ(Opened->GetOuter(), static_cast<UObject*>(GetTransientPackage()));
            // The map is not rooted; the manager's reference alone keeps it alive.
            EXPECT_FALSE(Opened->HasAnyFlags(RF_RootSet));
        }
        // Without this the second case would be ignored, because a world map would still be held
        // from the first.
        Manager->CloseMaps();
        EXPECT_EQ(Manager->WorldMap, nullptr);
        EXPECT_EQ(Manager->CityMap, nullptr);
    }
}

TEST_F(PellMapManagerTest, OpeningTheOtherKindClosesAndDestroysTheHeldMapFirstTheSameKindIsIgnored)
{
    // This local is the held spy and hides the fixture's world of the same name for the rest of
    // the test.
    USpyWorldMap* World = HoldWorld();
    Manager->OpenMap(TEXT("wm_other"));
    EXPECT_EQ(Manager->WorldMap, World) << "a held world map stays";
    EXPECT_TRUE(GCalls.empty()) << "and is not opened again";

    Manager->OpenMap(TEXT("cm_BRG"));
    // Closing comes before destroying, so the map can still let go of what it holds. The new city
    // map is a real one and adds nothing to the list.
    EXPECT_EQ(GCalls, (FCalls{"world close", "world destroy"}));
    EXPECT_EQ(Manager->WorldMap, nullptr);
    ASSERT_NE(Manager->CityMap, nullptr);
    EXPECT_EQ(Manager->CityMap->OpenedName.ToUtf8(), "cm_BRG");

    // And the other way: the world map's debug word opens it by name.
    Manager->CloseCityMap();
    USpyCityMap* City = HoldCity();
    GCalls.clear();
    // A city map is already held, so this call does nothing. The comparison below proves it, as no
    // second open appears there.
    Manager->OpenCityMap(TEXT("cm_next"));
    EXPECT_EQ(Manager->CityMap, City);
    // The debug word follows the same rule as OpenMap: the held map of the other kind is closed
    // and destroyed, and the new one gets the text after "Open" as its name.
    EXPECT_EQ(Manager->Exec(TEXT("WM Open wm_debug")), 1);
    EXPECT_EQ(GCalls, (FCalls{"city close", "city destroy"}));
    ASSERT_NE(Manager->WorldMap, nullptr);
    EXPECT_EQ(Manager->WorldMap->OpenedName.ToUtf8(), "wm_debug");
    EXPECT_EQ(Manager->CityMap, nullptr);
}

// Closing calls Close and then destroys, one map after the other, world first. Clean-up skips
// Close and destroys all three kinds, the navigation map included, so whatever a map does only in
// Close does not happen there.
TEST_F(PellMapManagerTest, CloseClosesWhatItDropsCleanupOnlyDestroys)
{
    HoldWorld();
    HoldCity();
    Manager->CloseMaps();
    EXPECT_EQ(GCalls, (FCalls{"world close", "world destroy", "city close", "city destroy"}));

    struct FCloseCase
    {
        const char* Label;
        // A plain function pointer is enough, because the lambdas in the table capture nothing and
        // receive the manager as an argument.
        void (*Close)(UPellMapManager&);
        FCalls Calls;
        bool bWorldLeft, bCityLeft, bNaviLeft;
    };
    const std::vector<FCloseCase> Cases = {
        {"world only",
         [](UPellMapManager& M) { M.CloseWorldMap(); },
         {"world close", "world destroy"},
         false,
         true,
         true},
        {"city only",
         [](UPellMapManager& M) { M.CloseCityMap(); },
         {"city close", "city destroy"},
         true,
         false,
         true},
        {"clean-up",
         [](UPellMapManager& M) { M.Cleanup(); },
         {"world destroy", "city destroy", "navi destroy"},
         false,
         false,
         false},
    };
    for (const FCloseCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        // Empties the fields before they are filled again, since the holders overwrite a pointer
        // without destroying the old map. The calls this causes are cleared below.
        Manager->Cleanup();
        HoldWorld();
        HoldCity();
        HoldNavi();
        GCalls.clear();
        C.Close(*Manager);
        // The whole list is compared, so a call to a map that should have been left alone fails
        // the case too.
        EXPECT_EQ(GCalls, C.Calls);
        EXPECT_EQ(Manager->WorldMap != nullptr, C.bWorldLeft);
        EXPECT_EQ(Manager->CityMap != nullptr, C.bCityLeft);
        EXPECT_EQ(Manager->LocationNaviMap != nullptr, C.bNaviLeft);
    }
}

// The city map is put in before the world map on purpose. The order seen is then the manager's own
// and not the order in which the maps were stored.
TEST_F(PellMapManagerTest, AFrameTicksAndDrawsWorldCityThenNavigationMapAndKeepsThemFromTheCollector)
{
    HoldCity();
    HoldWorld();
    HoldNavi();
    // Start enters the manager for both ticking and drawing; the two calls that follow run one
    // frame by hand.
    Manager->Start();
    FTickableObject::TickObjects(0.25f);
    World->DrawDrawables(nullptr);
    EXPECT_EQ(GCalls,
              (FCalls{"world tick", "city tick", "navi tick", "world draw", "city draw", "navi draw"}));

    GCalls.clear();
    // None of the spies is rooted. They survive because the manager is, and the collector follows
    // its fields.
    UObject::CollectGarbage();
    EXPECT_TRUE(GCalls.empty()) << "the manager's fields keep its maps";
    UPellMapManager::DestroyInstance();
    UObject::CollectGarbage();
    // Only the number is checked, since the order in which the collector destroys unreferenced
    // objects is not something to rely on.
    EXPECT_EQ(GCalls.size(), 3u) << "unreferenced, the maps go with the collector";
}

TEST_F(PellMapManagerTest, TheResultIsTheWorldMapsElseTheCityMapsWithOnlyItsTwoFlags)
{
    USpyCityMap* City = HoldCity();
    City->Mode = PMAPMODE_Result;
    // The extra bits 0xF0 must not come out of GetMapResult, which passes on only the two known
    // flags.
    City->Result.Flags = PMRF_Decided | 0xF0u;
    City->Result.MapName = TEXT("BRG_0100");
    City->Result.JumpValue = 3.0f;
    City->Result.FadeKind = 2;
    City->Result.JumpKind = 4;
    City->Result.Option = 0;
    FPellMapResult Got = Manager->GetMapResult();
    EXPECT_EQ(Got.Flags, uint32(PMRF_Decided));
    EXPECT_EQ(Got.MapName.ToUtf8(), "BRG_0100");

    // What the field's poll makes of it.
    FQuorMapScreenChoice Choice;
    ASSERT_TRUE(GetFieldLinks().PollMapScreen(Choice));
    EXPECT_EQ(Choice.Map.ToUtf8(), "BRG_0100");
    // The jump value is a float in the result and a whole number in the choice, so 3.0 becomes
    // entry 3. The fade kind is handed over as Type and the jump kind as LoadingKind.
    EXPECT_EQ(Choice.Entry, 3);
    EXPECT_EQ(Choice.Type, 2);
    EXPECT_EQ(Choice.LoadingKind, 4);
    EXPECT_FALSE(Choice.bOption);
    // The field closes through its link as well, which drops the city map from the manager.
    GetFieldLinks().CloseMapScreen();
    EXPECT_EQ(Manager->CityMap, nullptr);

    // A world map held with the city map answers for both; undecided polls on.
    HoldCity()->Mode = PMAPMODE_Result;
    Manager->CityMap->Result.Flags = PMRF_Decided;
    // The city map is decided, yet the world map alone is asked. Being undecided does not pass the
    // question on to the city map.
    USpyWorldMap* WorldMap = HoldWorld();
    WorldMap->Mode = PMAPMODE_Normal;
    WorldMap->Result.Flags = PMRF_Decided | PMRF_ViaWorldJump;
    // The decided flag is already set, but a result counts only in the result mode, so the poll
    // keeps waiting.
    EXPECT_FALSE(Manager->GetMapResult().IsDecided()) << "not in its result mode";
    EXPECT_FALSE(GetFieldLinks().PollMapScreen(Choice));
    WorldMap->Mode = PMAPMODE_Result;
    Got = Manager->GetMapResult();
    EXPECT_EQ(Got.Flags, uint32(PMRF_Decided | PMRF_ViaWorldJump));

    // The field opens through its link.
    Manager->Cleanup();
    // The link takes the same name as OpenMap and picks the kind by its prefix.
    GetFieldLinks().OpenMapScreen(TEXT("wm_field"));
    ASSERT_NE(Manager->WorldMap, nullptr);
    EXPECT_EQ(Manager->WorldMap->OpenedName.ToUtf8(), "wm_field");
}

// The result is first filled with values that differ from the title jump, so a field that was not
// overwritten would show. The flags are replaced and not added to: the world-jump bit has to
// disappear.
TEST_F(PellMapManagerTest, TheReturnToTheTitleMakesTheHeldMapsResultTheTitleJump)
{
    USpyWorldMap* Map = HoldWorld();
    Map->Result.Flags = PMRF_ViaWorldJump;
    Map->Result.MapName = TEXT("wm_BRG");
    Map->Result.StartName = TEXT("wm_BRG");
    Map->Result.JumpValue = 7.0f;
    Map->Result.Option = 0;
    ASSERT_TRUE(GetPlayerLinks().EndHeldMapForTitle());
    // The map is switched to mode 3 and nothing else is asked of it. It is not closed here, since
    // the field still has to read the result.
    EXPECT_EQ(GCalls, (FCalls{"world mode 3"}));
    const FPellMapResult& R = Map->Result;
    EXPECT_EQ(R.Flags, uint32(PMRF_Decided));
    EXPECT_EQ(R.MapName.ToUtf8(), "TTL_0000");
    EXPECT_EQ(R.JumpValue, 0.0f);
    EXPECT_EQ(R.FadeKind, 1);
    EXPECT_EQ(R.JumpKind, 2);
    EXPECT_EQ(R.Option, 1u);

    FQuorMapScreenChoice Choice;
    // The poll works only because the mode was changed with the result; in another mode it would
    // answer false and the title jump would never be made.
    ASSERT_TRUE(GetFieldLinks().PollMapScreen(Choice));
    EXPECT_EQ(Choice.Map.ToUtf8(), "TTL_0000");
    EXPECT_EQ(Choice.Entry, 0);
    EXPECT_EQ(Choice.Type, 1);
    EXPECT_EQ(Choice.LoadingKind, 2);
    EXPECT_TRUE(Choice.bOption);
}

// With both maps held, the two indices come from the same map: 0 and 9 from the world map, never
// one from each. A current location of 0 is a real index and does not make the save turn to the
// city map.
TEST_F(PellMapManagerTest, TheSaveKeepsTheOpenWorldMapsIndicesElseTheCityMaps)
{
    FPellMenuSystemData Data;
    std::vector<uint8> Bytes(PELL_MENU_SYSTEM_DATA_SIZE);
    auto SavedIndices = [&]
    {
        // EXPECT is used because ASSERT returns without a value, which a lambda that returns the
        // indices cannot do.
        EXPECT_EQ(Data.SaveSystemData(Bytes), 1);
        std::array<int32, 2> Out{};
        std::memcpy(Out.data(), &Bytes[offsetof(FPellSystemDataBlock, MapValueA)], sizeof(Out));
        return Out;
    };
    USpyCityMap* City = HoldCity();
    City->m_CurLocationNo = 6;
    City->HomeLocation = 1;
    EXPECT_EQ(SavedIndices(), (std::array<int32, 2>{6, 1}));
    USpyWorldMap* WorldMap = HoldWorld();
    WorldMap->m_CurLocationNo = 0;
    WorldMap->HomeLocation = 9;
    EXPECT_EQ(SavedIndices(), (std::array<int32, 2>{0, 9}));
}

// Each case compares every setting, not only the one its command names, so a command that is
// refused must leave all of them as they were. A size command with one good number and one missing
// or -1 changes neither side. For the position, other negative numbers such as -5.5 are taken as
// they are.
TEST_F(PellMapManagerTest, NavigationMapCommandsDriveTheHeldMap)
{
    struct FNaviCase
    {
        const char* Label;
        const TCHAR* Command;
        // What Exec should return: 1 if the command was carried out, 0 if its argument was missing
        // or unknown.
        int32 Handled;
        bool bVisible;
        float IconSize;
        float Size[2];
        float Position[2];
        uint8 RotateMode;
    };
    // Every case starts from: visible, icon 16, size 100 x 80 at (10, 20), fixed.
    const std::vector<FNaviCase> Cases = {
        {"OFF", TEXT("LNM OFF"), 1, false, 16, {100, 80}, {10, 20}, 0},
        {"ON, long word, any case", TEXT("locationnavimap on"), 1, true, 16, {100, 80}, {10, 20}, 0},
        {"OnOff inverts", TEXT("LNM OnOff"), 1, false, 16, {100, 80}, {10, 20}, 0},
        {"icon size", TEXT("LNM IconSize 24.5"), 1, true, 24.5f, {100, 80}, {10, 20}, 0},
        {"icon size without a number", TEXT("LNM IconSize"), 0, true, 16, {100, 80}, {10, 20}, 0},
        {"icon size -1 counts as absent", TEXT("LNM IconSize -1"), 0, true, 16, {100, 80}, {10, 20}, 0},
        {"icon size not a number", TEXT("LNM IconSize big"), 0, true, 16, {100, 80}, {10, 20}, 0},
        {"map size", TEXT("LNM MapSize 200 150"), 1, true, 16, {200, 150}, {10, 20}, 0},
        {"map size with one number", TEXT("LNM MapSize 200"), 0, true, 16, {100, 80}, {10, 20}, 0},
        {"map size -1", TEXT("LNM MapSize 200 -1"), 0, true, 16, {100, 80}, {10, 20}, 0},
        {"map position", TEXT("LNM MapPosition 0 -5.5"), 1, true, 16, {100, 80}, {0, -5.5f}, 0},
        {"map position with none", TEXT("LNM MapPosition"), 0, true, 16, {100, 80}, {10, 20}, 0},
        {"rotate", TEXT("LNM Mode Rotate"), 1, true, 16, {100, 80}, {10, 20}, 1},
        {"fix", TEXT("LNM Mode Fix"), 1, true, 16, {100, 80}, {10, 20}, 0},
        {"another mode", TEXT("LNM Mode Spin"), 0, true, 16, {100, 80}, {10, 20}, 0},
        {"another word", TEXT("LNM Hide"), 0, true, 16, {100, 80}, {10, 20}, 0},
    };
    for (const FNaviCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        // The navigation map of the case before is destroyed, so each command meets a fresh one
        // with the same starting values.
        Manager->Cleanup();
        USpyNaviMap* Navi = HoldNavi();
        Navi->SetVisible(true);
        Navi->SetIconSize(16);
        Navi->SetMapSize(100, 80);
        Navi->SetMapPosition(10, 20);
        // The "Fix" case starts from rotating, because from fixed its expected 0 would prove
        // nothing. The command is compared through a string view so that the text counts and not
        // the pointer.
        Navi->SetRotateMode(C.RotateMode == 0 && C.Command == std::u16string_view(u"LNM Mode Fix") ? 1 : 0);
        EXPECT_EQ(Manager->Exec(C.Command), C.Handled);
        EXPECT_EQ(Navi->IsVisible(), C.bVisible);
        EXPECT_EQ(Navi->IconSize, C.IconSize);
        EXPECT_EQ(Navi->MapWidth, C.Size[0]);
        EXPECT_EQ(Navi->MapHeight, C.Size[1]);
        EXPECT_EQ(Navi->MapX, C.Position[0]);
        EXPECT_EQ(Navi->MapY, C.Position[1]);
        EXPECT_EQ(Navi->RotateMode, C.RotateMode);
    }

    // Close destroys it; the save data's visible switch reaches a held map only.
    Manager->Cleanup();
    HoldNavi();
    GCalls.clear();
    EXPECT_EQ(Manager->Exec(TEXT("LNM Close")), 1);
    EXPECT_EQ(GCalls, (FCalls{"navi destroy"}));
    EXPECT_EQ(Manager->LocationNaviMap, nullptr);
    // The same command that worked on a held map now returns 0, because Close has emptied the
    // field.
    EXPECT_EQ(Manager->Exec(TEXT("LNM ON")), 0);
    USpyNaviMap* Navi = HoldNavi();
    FPellMenuSystemData Data;
    // The switch in the save data is stated as hidden, so false means visible. It reaches the map
    // through the manager, and both directions are tried in turn.
    Data.SetNaviMapHidden(false);
    EXPECT_TRUE(Navi->IsVisible());
    Data.SetNaviMapHidden(true);
    EXPECT_FALSE(Navi->IsVisible());
}

// The camera is checked right after the command, with no frame between, so the height must not be
// approached step by step.
TEST_F(PellMapManagerTest, TheCameraWordSetsTheWorldMapCameraHeightAtOnce)
{
    USpyWorldMap* Map = HoldWorld();
    APellCameraActor* Camera = World->SpawnActor<APellCameraActor>();
    ASSERT_NE(Camera, nullptr);
    Camera->SetLocation(FVector(120.0f, -40.0f, 3600.0f));
    Map->Camera = Camera;
    // The number is not the height itself: 200 gives 1800, nine times as much. X and Y are kept,
    // so the view stays over the same spot.
    EXPECT_EQ(Manager->Exec(TEXT("WorldMap cam 200")), 1);
    EXPECT_EQ(Camera->Location, FVector(120.0f, -40.0f, 1800.0f));
    EXPECT_EQ(Manager->Exec(TEXT("WM cam")), 1) << "no number reads 0";
    EXPECT_EQ(Camera->Location, FVector(120.0f, -40.0f, 0.0f));
    // The camera is taken from the map while the map stays held, which separates this refusal from
    // the one for having no world map.
    Map->Camera = nullptr;
    EXPECT_EQ(Manager->Exec(TEXT("WM cam 2")), 0) << "a world map without a camera";
}
} // namespace

/*
 * Holds the world map, the city map and the navigation map behind one global instance, and fills
 * function slots through which the field, the player controller and the menu save data reach it.
 * CreateInstance roots the object and fills the slots; Start then joins it to the tick and to the
 * world's drawing. Through the slots the field opens a map by name, polls for a decided result and
 * closes the maps. Opening one large map drops the other, so the result, the indices and the title
 * jump work on whichever HeldMap finds. Exec drives the same calls from debug text.
 */
#include "Development/Src/QuorGame/Window/HelpMap/PellMapManager.h"

#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellCameraActor.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellCityMap.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellLocationNaviMap.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellWorldMap.h"
#include "Development/Src/QuorGame/Window/PellMenuSaveData.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/Parse.h"
#include "Platform/Engine/Font.h"
#include "Platform/Engine/World.h"

#include <cstdlib>

IMPLEMENT_CLASS(UPellMapManager)

UPellMapManager* GPellMapManager = nullptr;

namespace
{
// Where the font dump writes its lines.
const FName NAME_MapFontDump(TEXT("MapFontDump"));

// A map made in the transient package, or null.
template <class TMap> TMap* _MakeMap()
{
    return ConstructObject<TMap>(GetTransientPackage());
}

// Closes (when asked), destroys and forgets a held map.
template <class TMap> void _DropMap(TMap*& Map, bool bClose)
{
    // Close has to run before ConditionalDestroy, on a live object. The caller's pointer is then
    // cleared so that nothing ticks, draws or reports the destroyed map; a null pointer makes the
    // call do nothing.
    if (UPellMapBase* Held = Map)
    {
        if (bClose)
            Held->Close();
        Held->ConditionalDestroy();
        Map = nullptr;
    }
}

// The next word of the command text ("%s"); empty at its end.
FString _ReadWord(const TCHAR*& Str)
{
    FString Word;
    if (!ParseToken(Str, Word))
        return FString();
    return Word;
}

// The next number of the command text ("%f"); Default when the next word is
// missing or does not begin with a number (the word is left unread then).
float _ReadNumber(const TCHAR*& Str, float Default)
{
    const TCHAR* Start = Str;
    FString Word;
    if (!ParseToken(Str, Word))
        return Default;
    const std::string Text = Word.ToUtf8();
    char* End = nullptr;
    // strtof leaves End at the start of the text when it finds no number, which tells "abc" from a
    // real 0. A word such as "12abc" still reads as 12 and is consumed whole.
    const float Value = std::strtof(Text.c_str(), &End);
    if (End == Text.c_str())
    {
        Str = Start;
        return Default;
    }
    return Value;
}

// The font dump's language words: package suffix and the code it stops before.
struct FFontDumpLanguage
{
    const TCHAR* Word;
    const TCHAR* Suffix;
    uint32 LastCode;
};
// The us range ends with code 0x7D, so the tilde at 0x7E is not written. us and pl read the same
// package and differ in range alone.
constexpr FFontDumpLanguage FontDumpLanguages[] = {
    {TEXT("us"), TEXT("_US"), 0x7E},
    {TEXT("pl"), TEXT("_US"), 0x202D},
    {TEXT("jp"), TEXT("_JA"), 0xFFEE},
};

// One line per present character from 32 up to (not including) LastCode:
// code, character and width in texels.
void _DumpFont(const UFont& Font, uint32 LastCode)
{
    for (uint32 Code = 32; Code < LastCode; ++Code)
    {
        // Without a remap table the code is itself the index into Characters; with one, a code
        // missing from CharRemap is skipped.
        uint32 Index = Code;
        if (Font.IsRemapped)
        {
            const auto It = Font.CharRemap.find(uint16(Code));
            if (It == Font.CharRemap.end())
                continue;
            Index = It->second;
        }
        // The bound is tested before the entry is read, as a remapped index may lie past the
        // table; a height of 0 counts as absent.
        if (Index >= Font.Characters.size() || Font.Characters[Index].VSize == 0)
            continue;
        // A log line carries no line feed; 255 characters at most.
        const FString Line = FString::Printf(TEXT("%0.4x\t%c\t%d"), Code, Code, Font.Characters[Index].USize);
        // Code 65 with a width of 12 gives "0041", "A" and "12", separated by tabs.
        GLog->Log(NAME_MapFontDump, Line.Left(255));
    }
}

// The field's and the player controller's reach into the maps, and the
// menu save data's; every slot goes through the instance of the moment.
void _InstallLinks()
{
    // The lambdas capture nothing and look GPellMapManager up when called, so they may outlive the
    // instance. Filling the slots again just overwrites them, which lets both CreateInstance and
    // Start do it.
    FPellMenuMapLinks& Save = PellMenu_GetMapLinks();
    Save.GetOpenMapIndices = [](int32& OutCurrent, int32& OutHome)
    { return GPellMapManager && GPellMapManager->GetOpenMapIndices(OutCurrent, OutHome); };
    Save.SetSavedMapIndices = [](int32 Current, int32 Home)
    {
        if (GPellMapManager)
        {
            GPellMapManager->SavedCurrentLocation = Current;
            GPellMapManager->SavedHomeLocation = Home;
        }
    };
    Save.SetNaviMapVisible = [](bool bVisible)
    {
        if (GPellMapManager)
            GPellMapManager->SetNaviMapVisible(bVisible);
    };
    Save.SetNaviMapRotateMode = [](uint8 Mode)
    {
        if (GPellMapManager && GPellMapManager->LocationNaviMap)
            GPellMapManager->LocationNaviMap->SetRotateMode(Mode);
    };

    FQuorFieldLinks& Field = GetFieldLinks();
    Field.OpenMapScreen = [](const FString& Name)
    {
        if (!GPellMapManager)
            return;
        GPellMapManager->OpenMap(Name);
        if (!GPellMapManager->WorldMap && !GPellMapManager->CityMap)
            warnf(TEXT("Map screen \"%s\": the name begins neither \"wm_\" nor \"cm_\"; no map opens"),
                  *Name);
    };
    // With no map open (a name that opened none) the field's choice ends.
    Field.PollMapScreen = [](FQuorMapScreenChoice& Out)
    {
        if (!GPellMapManager || (!GPellMapManager->WorldMap && !GPellMapManager->CityMap))
        {
            Out.bNoScreen = true;
            return false;
        }
        // Out keeps its old values until the result is decided, so polling can be repeated.
        // JumpValue is a float cut to a whole entry number: 3.0 becomes 3.
        const FPellMapResult Result = GPellMapManager->GetMapResult();
        if (!Result.IsDecided())
            return false;
        Out.Map = Result.MapName;
        Out.Entry = int32(Result.JumpValue);
        Out.Type = Result.FadeKind;
        Out.LoadingKind = Result.JumpKind;
        Out.bOption = Result.Option != 0;
        return true;
    };
    Field.CloseMapScreen = []
    {
        if (GPellMapManager)
            GPellMapManager->CloseMaps();
    };

    FQuorPlayerLinks& Player = GetPlayerLinks();
    Player.IsMapScreenHeld = []
    { return GPellMapManager && (GPellMapManager->WorldMap || GPellMapManager->CityMap); };
    Player.EndHeldMapForTitle = [] { return GPellMapManager && GPellMapManager->EndHeldMapForTitle(); };
}
} // namespace

// ---- Life ----

UPellMapManager::UPellMapManager() : TickPart(this) {}

UPellMapManager::~UPellMapManager()
{
    // BeginDestroy does the same earlier; repeating it covers an object that dies without it.
    // Comparing with this keeps a newer instance from being forgotten.
    TickPart.Unregister();
    if (GPellMapManager == this)
        GPellMapManager = nullptr;
}

void UPellMapManager::BeginDestroy()
{
    TickPart.Unregister();
    if (GPellMapManager == this)
        GPellMapManager = nullptr;
    // Every slot is searched, not just the slot 0 that Start takes, so no drawable entry of this
    // world keeps pointing at the dying manager.
    if (GWorld)
        for (int32 Slot = 0; Slot < UWorld::NumDrawableSlots; ++Slot)
            if (GWorld->GetDrawable(Slot) == this)
                GWorld->SetDrawable(Slot, nullptr);
    Super::BeginDestroy();
}

void UPellMapManager::AddReferencedObjects(TArray<UObject*>& Out)
{
    // This class does not root the maps it holds, so they are reported here to keep the collector
    // from freeing them. A further map pointer in the class would need the same entry.
    Super::AddReferencedObjects(Out);
    if (WorldMap)
        Out.push_back(WorldMap);
    if (CityMap)
        Out.push_back(CityMap);
    if (LocationNaviMap)
        Out.push_back(LocationNaviMap);
}

UPellMapManager* UPellMapManager::GetInstance()
{
    return GPellMapManager;
}

UPellMapManager* UPellMapManager::CreateInstance()
{
    if (!GPellMapManager)
    {
        GPellMapManager = ConstructObject<UPellMapManager>(GetTransientPackage());
        if (GPellMapManager)
        {
            GPellMapManager->AddToRoot();
            GPellMapManager->Flags |= PMMF_TalkAllowed;
            _InstallLinks();
        }
    }
    return GPellMapManager;
}

void UPellMapManager::ReleaseInstance()
{
    if (GPellMapManager)
    {
        GPellMapManager->RemoveFromRoot();
        GPellMapManager = nullptr;
    }
}

void UPellMapManager::DestroyInstance()
{
    // ReleaseInstance clears the global, so a local keeps the pointer for the destroy that
    // follows.
    if (UPellMapManager* Manager = GPellMapManager)
    {
        ReleaseInstance();
        Manager->ConditionalDestroy();
    }
}

void UPellMapManager::Start()
{
    TickPart.Register(0);
    // Without a world the tick is registered but no draw slot is taken, so the world has to exist
    // before this call if the maps are to be drawn.
    if (GWorld)
        GWorld->SetDrawable(0, this);
    _InstallLinks();
}

// ---- Maps ----

void UPellMapManager::OpenMap(const FString& MapName)
{
    // "wm_0100" gives "wm_"; a name shorter than three characters matches neither prefix.
    const FString Prefix = MapName.Left(3);
    if (Prefix.Equals(TEXT("wm_")))
        OpenWorldMap(MapName);
    else if (Prefix.Equals(TEXT("cm_")))
        OpenCityMap(MapName);
}

void UPellMapManager::OpenWorldMap(const FString& MapName)
{
    // The city map goes even when a world map is already held, so this call leaves at most one of
    // the two. A held world map ignores the new name and has to be closed before another can open.
    _DropMap(CityMap, true);
    if (WorldMap)
        return;
    WorldMap = _MakeMap<UPellWorldMap>();
    if (WorldMap)
        WorldMap->Open(MapName);
}

void UPellMapManager::OpenCityMap(const FString& MapName)
{
    _DropMap(WorldMap, true);
    if (CityMap)
        return;
    CityMap = _MakeMap<UPellCityMap>();
    if (CityMap)
        CityMap->Open(MapName);
}

FPellMapResult UPellMapManager::GetMapResult() const
{
    const UPellMapBase* Map = HeldMap();
    if (!Map)
        return FPellMapResult();
    FPellMapResult Out = Map->GetResult();
    // The mask works on the copy, so the map's own flags stay whole.
    Out.Flags &= PMRF_Decided | PMRF_ViaWorldJump;
    return Out;
}

void UPellMapManager::CloseMaps()
{
    _DropMap(WorldMap, true);
    _DropMap(CityMap, true);
}

void UPellMapManager::CloseWorldMap()
{
    _DropMap(WorldMap, true);
}

void UPellMapManager::CloseCityMap()
{
    _DropMap(CityMap, true);
}

void UPellMapManager::SetNaviMapVisible(bool bVisible)
{
    if (LocationNaviMap)
        LocationNaviMap->SetVisible(bVisible);
}

void UPellMapManager::Cleanup()
{
    _DropMap(WorldMap, false);
    _DropMap(CityMap, false);
    if (APellLocationNaviMap* Navi = LocationNaviMap)
    {
        // The member is cleared before the destroy, so nothing that runs during it can reach the
        // dying map through the manager.
        LocationNaviMap = nullptr;
        Navi->ConditionalDestroy();
    }
}

UPellMapBase* UPellMapManager::HeldMap() const
{
    // The cast gives the conditional a common base type; two different derived pointers would not
    // compile. The world map wins if both are set.
    return WorldMap ? static_cast<UPellMapBase*>(WorldMap) : CityMap;
}

bool UPellMapManager::GetOpenMapIndices(int32& OutCurrent, int32& OutHome) const
{
    const UPellMapBase* Map = HeldMap();
    OutCurrent = Map ? Map->m_CurLocationNo : -1;
    OutHome = Map ? Map->HomeLocation : -1;
    return Map != nullptr;
}

bool UPellMapManager::EndHeldMapForTitle()
{
    UPellMapBase* Map = HeldMap();
    if (!Map)
        return false;
    // The reference changes the map's own result, unlike the copy from GetMapResult. Once the
    // decided bit is set, a poll hands the field the name TTL_0000 with entry 0 and bOption true.
    FPellMapResult& Result = Map->Result;
    Result.MapName = TEXT("TTL_0000");
    Result.JumpValue = 0.0f;
    Result.FadeKind = 1;
    Result.JumpKind = 2;
    Result.Flags = (Result.Flags | PMRF_Decided) & ~uint32(PMRF_ViaWorldJump);
    Result.Option = 1;
    // The mode changes last, so code that runs on entering it finds the result complete.
    Map->SetMode(PMAPMODE_Result);
    return true;
}

// ---- Frame ----

void UPellMapManager::Tick(float DeltaSeconds)
{
    if (WorldMap)
        WorldMap->Tick(DeltaSeconds);
    if (CityMap)
        CityMap->Tick(DeltaSeconds);
    if (LocationNaviMap)
        LocationNaviMap->TickNavi(DeltaSeconds);
}

void UPellMapManager::Draw(FCanvas* Canvas)
{
    // The navigation map comes after the large maps and so can cover them.
    if (WorldMap)
        static_cast<FPellWorldDrawable*>(WorldMap)->Draw(Canvas);
    if (CityMap)
        static_cast<FPellWorldDrawable*>(CityMap)->Draw(Canvas);
    if (LocationNaviMap)
        LocationNaviMap->DrawNavi(Canvas);
}

// ---- Debug commands ----

int32 UPellMapManager::Exec(const TCHAR* Command)
{
    // A null command becomes empty text and ends in 0. Each ParseCommand that matches moves Str
    // past its word, so the nested tests read the words that follow.
    const TCHAR* Str = Command ? Command : TEXT("");

    if (ParseCommand(Str, TEXT("OutputFontData")) || ParseCommand(Str, TEXT("OFD")))
    {
        const FFontDumpLanguage* Language = nullptr;
        for (const FFontDumpLanguage& Entry : FontDumpLanguages)
            if (ParseCommand(Str, Entry.Word))
            {
                Language = &Entry;
                break;
            }
        if (!Language)
            return 0;
        // "OFD us Name" looks for Name in QUOR_FONT_00_US and dumps codes 32 to 125.
        const FString FontName = _ReadWord(Str);
        const FString Package = FString(TEXT("QUOR_FONT_00")) + Language->Suffix;
        if (!FontName.IsEmpty())
            if (const UFont* Font = UFont::Load(*Package, *FontName))
                _DumpFont(*Font, Language->LastCode);
    }

    if (ParseCommand(Str, TEXT("WorldMap")) || ParseCommand(Str, TEXT("WM")))
    {
        if (ParseCommand(Str, TEXT("Open")))
        {
            OpenWorldMap(_ReadWord(Str));
            return 1;
        }
        if (ParseCommand(Str, TEXT("cam")))
        {
            const float Height = _ReadNumber(Str, 0.0f);
            if (WorldMap && WorldMap->Camera)
            {
                APellCameraActor* Camera = WorldMap->Camera;
                // X and Y stay and the height is scaled by nine: "WM cam 100" puts the camera at Z
                // 900, and a missing number puts it at 0.
                Camera->SetLocation(FVector(Camera->Location.X, Camera->Location.Y, 9.0f * Height));
                return 1;
            }
        }
    }

    if (ParseCommand(Str, TEXT("OpenCityMap")) || ParseCommand(Str, TEXT("CM")))
    {
        if (ParseCommand(Str, TEXT("Open")))
        {
            OpenCityMap(_ReadWord(Str));
            return 1;
        }
    }

    if (!ParseCommand(Str, TEXT("LocationNaviMap")) && !ParseCommand(Str, TEXT("LNM")))
        return 0;
    APellLocationNaviMap* Navi = LocationNaviMap;
    if (!Navi)
        return 0;
    if (ParseCommand(Str, TEXT("ON")))
    {
        Navi->SetVisible(true);
        return 1;
    }
    if (ParseCommand(Str, TEXT("OFF")))
    {
        Navi->SetVisible(false);
        return 1;
    }
    if (ParseCommand(Str, TEXT("OnOff")))
    {
        Navi->SetVisible(!Navi->IsVisible());
        return 1;
    }
    if (ParseCommand(Str, TEXT("Close")))
    {
        // The icons are released while the map is still whole. The local Navi keeps the pointer
        // for the destroy after the member is cleared.
        LocationNaviMap->ReleaseIcons();
        LocationNaviMap = nullptr;
        Navi->ConditionalDestroy();
        return 1;
    }
    // A number that reads -1 counts as absent.
    if (ParseCommand(Str, TEXT("IconSize")))
    {
        const float Size = _ReadNumber(Str, -1.0f);
        if (Size == -1.0f)
            return 0;
        Navi->SetIconSize(Size);
        return 1;
    }
    const bool bSize = ParseCommand(Str, TEXT("MapSize"));
    if (bSize || ParseCommand(Str, TEXT("MapPosition")))
    {
        // Both numbers are read before either is used: "LNM MapSize 200" leaves Y at -1 and
        // returns 0 with the size unchanged.
        const float X = _ReadNumber(Str, -1.0f);
        const float Y = _ReadNumber(Str, -1.0f);
        if (X == -1.0f || Y == -1.0f)
            return 0;
        if (bSize)
            Navi->SetMapSize(X, Y);
        else
            Navi->SetMapPosition(X, Y);
        return 1;
    }
    if (ParseCommand(Str, TEXT("Mode")))
    {
        if (ParseCommand(Str, TEXT("Fix")))
        {
            LocationNaviMap->SetRotateMode(0);
            return 1;
        }
        if (ParseCommand(Str, TEXT("Rotate")))
        {
            LocationNaviMap->SetRotateMode(1);
            return 1;
        }
    }
    return 0;
}

// The menu manager: the one object that owns the menu controllers, the
// windows of no controller (pause menu, battle link counter, sub-menu mask),
// the menu sounds, the menu enable table and the three menu lights, and
// holds what the text engine's inline codes read.
#pragma once

#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuField.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildOps.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyOps.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloop.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Development/Src/QuorGame/Window/PellManagerTick.h"
#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellMenuSaveData.h"
#include "Development/Src/QuorGame/Window/PellMenuVoices.h"
#include "Development/Src/QuorGame/Window/PellWorldDrawable.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopMenu.h"
#include "Platform/Core/Object/ObjectModel.h"

#include <array>
#include <functional>
#include <memory>

class AActor;
class ADirectionalLight;
class FSceneInterface;
class UAudioComponent;
class UMaterialInstanceConstant;
class UPellWindow;
class USoundCue;
class UTexture2D;

// The labels of the name slots, in slot order.
inline constexpr std::array<const TCHAR*, 10> PELL_NAME_SLOT_LABELS = {
    u"eqonly_name", u"union_name", u"skill_name", u"char_name", u"formation_name",
    u"item_name",   u"param_name", u"location_name", u"area_name", u"ptalk_embed"};

// What the menu manager asks of the game around it (the start map, the
// effects' canvas scene) without depending on those libraries; filled by the
// code that owns each. Empty: not the benchmark map, no canvas scene.
struct FPellMenuManagerLinks
{
    std::function<bool()> IsBenchmarkMap;
    // The effect manager's canvas scene, null when none.
    std::function<FSceneInterface*()> GetCanvasScene;
};
FPellMenuManagerLinks& PellMenuManager_GetLinks();

// The menu enable table's size and defaults at initialisation: entries 1-10
// (the field menu's entries) start disabled.
inline constexpr int32 PELLMENU_ENABLE_ENTRIES = 24;
inline constexpr int32 PELLMENU_LIGHTS = 3;

class UPellMenuManager : public UObject, public FPellWorldDrawable
{
    DECLARE_CLASS(UPellMenuManager, UObject, CLASS_Transient, QuorGame)

public:
    UPellMenuManager();
    ~UPellMenuManager() override;
    void BeginDestroy() override;
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // The one instance (GPellMenuManager), or nullptr while none exists.
    static UPellMenuManager* GetInstance();
    // Makes the instance in the transient package and roots it (once).
    static UPellMenuManager* CreateInstance();
    // Unroots the instance and forgets it; the collector frees it later.
    static void ReleaseInstance();
    // Destroys the instance at once (tests and exit).
    static void DestroyInstance();

    // Once, right after construction: packages (none on the benchmark map),
    // caches, the enable table, the audio owner.
    void Init();
    bool IsInitialized() const { return bInitialized; }
    // Joins the frame: the tick is registered with the engine and the draw
    // in slot 1 of the current world's drawable table.
    void Start();
    void Tick(float DeltaSeconds);
    void Draw(FCanvas* Canvas) override;
    FTickableObject& GetTickPart() { return TickPart; }

    // ---- Menu controllers ----
    // Makes the shop menu controller (an object of the class named
    // "PellShopMenu", rooted) and opens it on the shop; nothing while one
    // exists (a second name is ignored) or when no library registered it.
    void CreateShopMenu(const FString& ShopName);
    // Closes every window of the shop, destroys the controller and asks the
    // world for a garbage collection; nothing without a shop.
    void ReleaseShopMenu();
    // Its end state (0 running, 1 left), -2 when there is no shop menu.
    int32 GetShopMenuState() const;
    // The shop menu controller (m_ShopMenu), null while none is open.
    UObject* GetShopMenu() const { return ShopMenuObject; }
    void CreateCustomizeShop(const FString& Text);
    void ReleaseCustomizeShop();
    // 1 when not busy, 0 when busy, -2 when there is none.
    int32 GetCustomizeShopState() const;
    // m_CustomizeShop, null while none is open.
    UPellCustomizeShop* GetCustomizeShop() const
    {
        return CustomizeShopOps ? CustomizeShopOps->AsCustomizeShop() : nullptr;
    }
    // Made for a battle (Initialize) and ended with it (Shutdown): an object
    // of the class named "PellBattleMenu", rooted; none when no library
    // registered that class.
    void CreateBtlMenu();
    void ReleaseBtlMenu();
    UPellBattleMenu* GetBtlMenu() const { return BtlMenu; }
    // The same object as the calls this library and those below the battle
    // windows make.
    IPellBattleMenu* GetBtlMenuOps() const { return BtlMenuOps; }
    // While set, the battle menu passes nothing to the critical trigger window.
    bool bCriticalTriggerOff = false;
    // The first saved-index list: the cursor entries the menus keep.
    static constexpr int32 SavedIndexEntries = 128;
    std::array<int32, SavedIndexEntries> SavedIndexList1{};
    // Entry N back to 0; an N outside the list (-1) forgets every entry.
    void ClearSavedIndexList1(int32 N) { ClearSavedIndexList(SavedIndexList1, N); }
    // The second and third saved-index lists, cleared the same way.
    std::array<int32, SavedIndexEntries> SavedIndexList2{};
    std::array<int32, SavedIndexEntries> SavedIndexList3{};
    void ClearSavedIndexList2(int32 N) { ClearSavedIndexList(SavedIndexList2, N); }
    void ClearSavedIndexList3(int32 N) { ClearSavedIndexList(SavedIndexList3, N); }
    // The character slots that message tags read (unit_characters rows, -1
    // empty), by slot type: 3 the unit the guild employed last, 7 and 8 the
    // reward talks' speakers.
    static constexpr int32 CharacterSlotCount = 9;
    std::array<int32, CharacterSlotCount> CharacterSlots = MakeEmptyCharacterSlots();
    // Slot SlotType takes the character of t_unit_param row Unit (through its
    // unit_battle_pc row); 1 when set. A slot type or unit out of range, or
    // a unit without a character, changes nothing and gives 0.
    int32 SetUnitSlotFromParam(int32 SlotType, int32 Unit);
    int32 GetCharacterSlot(int32 SlotType) const
    {
        return SlotType >= 0 && SlotType < CharacterSlotCount ? CharacterSlots[size_t(SlotType)] : -1;
    }
    // The help menu: an object of the class named "PellHelpMenu", rooted and
    // initialised; nothing while one exists or when no library registered
    // the class. Released: shut down, unrooted and destroyed.
    void CreateHelpMenu();
    void ReleaseHelpMenu();
    UPellHelpMenu* GetHelpMenu() const { return HelpMenu; }
    // The Dax controllers, made on first request.
    UDaxMenuInfo* GetMenuInfo();
    // The party menu manager: an object of the class named "DaxMenuParty",
    // made on first request and rooted for the run; null when no library
    // registered the class.
    IDaxMenuParty* GetMenuParty();
    // The field menu, made by class name (its library sits above this
    // one); null when no library registered it. GetMenuField is the field
    // menu library's own view of it.
    IDaxMenuField* GetFieldMenu();
    // A field menu lent from outside (a test's recording one) in place of the
    // made one; the manager never destroys a lent one. Null: back to making.
    void LendFieldMenu(IDaxMenuField* Lent);
    UDaxMenuField* GetMenuField();
    UDaxMenuTitleloop* GetMenuTitleloop();
    // The guild menu manager: an object of the class named "DaxMenuGuild",
    // made on first request and rooted; null when no library registered the
    // class. GetMenuGuild is the same object for the guild screens' library.
    IDaxMenuGuild* GetMenuGuildOps();
    UDaxMenuGuild* GetMenuGuild()
    {
        IDaxMenuGuild* Ops = GetMenuGuildOps();
        return Ops ? Ops->AsMenuGuild() : nullptr;
    }
    // The controllers if they were made, else nullptr.
    UDaxMenuInfo* FindMenuInfo() const { return MenuInfo; }
    const UDaxMenuTitleloop* FindMenuTitleloop() const { return MenuTitleloop.get(); }
    // Hands the data to the guild controller, then opens it with (1, flag).
    void OpenGuildMenu(const FString& Data, int32 Flag);

    // ---- Windows of no controller ----
    // Opens a pause menu unless one is open.
    void OpenPauseMenu(int32 Mode, UObject* SkipControl);
    void ClosePauseMenu();
    bool IsPauseMenuOpen() const;
    int32 GetPauseMenuId() const { return PauseMenuId; }
    void DispLinkNum();
    int32 GetLinkNumId() const { return LinkNumId; }
    // Made on first use: layer 8, the overlay pass, kept through close-all.
    UPellWindow* GetSubMenuMask();
    int32 GetSubMenuMaskId() const { return SubMenuMaskId; }
    // The location name after a map jump, shown by the field menu.
    void ShowLocationName(const FString& Text, int32 Value)
    {
        if (IDaxMenuField* Field = GetFieldMenu())
            Field->ShowLocationName(Text, Value);
    }
    // A map jump's arrival: the field menu's panels off.
    void ResetForMapJump()
    {
        if (IDaxMenuField* Field = GetFieldMenu())
            Field->ClosePanels();
    }
    // Opens a system message window showing the message labelled Message;
    // Value: it waits for a button; Options: its kind. Its id; -1 when it
    // cannot be shown.
    int32 OpenSystemMessage(const FString& Message, int32 Value, int32 Options);

    // ---- Sounds ----
    // One-shot: an untracked component that destroys itself when done.
    // Tracked: null while the cue is tracked already; else the component is
    // listed until the tick finds it finished.
    UAudioComponent* PlaySound(USoundCue* Cue, int32 bOneShot);
    // Sound n (from 1) of the system sound cues; null outside 1..count.
    UAudioComponent* PlaySystemSound(int32 N, int32 bOneShot);
    struct FTrackedSound
    {
        USoundCue* Cue = nullptr;
        UObject* Component = nullptr;
    };
    TArray<FTrackedSound> TrackedSounds;
    // Voices: the voice part's entry points.
    int32 PlayVoice(int32 Kind, int32 BattleCharacterRow) { return Voices.PlayVoice(Kind, BattleCharacterRow); }
    int32 PlayUnitVoice(int32 Kind, int32 UnitIndex) { return Voices.PlayUnitVoice(Kind, UnitIndex); }
    void PreloadPartyVoices() { Voices.PreloadPartyVoices(); }
    void PreloadMonsterFaces() { Voices.PreloadMonsterFaces(); }
    AActor* GetAudioOwner() const { return AudioOwner; }

    // ---- Information window messages (slots 0..4) ----
    void ClearInfoMessage(int32 Slot);
    void SetInfoMessage(int32 Slot, const FString& Text, float Seconds);
    void SetInfoMessageText(int32 Slot, const FString& Text);
    void SetInfoPanelInstant();
    void ClearInfoMessage0() { ClearInfoMessage(0); }
    void ClearInfoMessage1() { ClearInfoMessage(1); }
    void ClearInfoMessage2() { ClearInfoMessage(2); }
    void ClearInfoMessage3() { ClearInfoMessage(3); }
    void ClearInfoMessage4() { ClearInfoMessage(4); }
    void SetInfoMessage0(const FString& T, float S) { SetInfoMessage(0, T, S); }
    void SetInfoMessage1(const FString& T, float S) { SetInfoMessage(1, T, S); }
    void SetInfoMessage2(const FString& T, float S) { SetInfoMessage(2, T, S); }
    void SetInfoMessage3(const FString& T, float S) { SetInfoMessage(3, T, S); }
    void SetInfoMessage4(const FString& T, float S) { SetInfoMessage(4, T, S); }
    void SetInfoMessageText0(const FString& T) { SetInfoMessageText(0, T); }
    void SetInfoMessageText1(const FString& T) { SetInfoMessageText(1, T); }
    void SetInfoMessageText2(const FString& T) { SetInfoMessageText(2, T); }
    void SetInfoMessageText3(const FString& T) { SetInfoMessageText(3, T); }
    void SetInfoMessageText4(const FString& T) { SetInfoMessageText(4, T); }

    // ---- Menu enable table ----
    // Both grow the table with 1 entries up to Index + 1; a negative index
    // is refused (warning; Get answers 0).
    void SetMenuEnable(int32 Index, int32 Value);
    int32 GetMenuEnable(int32 Index);
    const TArray<int32>& GetMenuEnableTable() const { return MenuEnable; }

    // ---- Menu lights (0..2) ----
    void EnsureMenuLight(int32 Index);
    void SetMenuLightEnabled(int32 Index, bool bOn);
    void SetMenuLightRotation(int32 Index, int32 Pitch, int32 Yaw, int32 Roll);
    void SetMenuLightColor(int32 Index, const FLinearColor& Colour);
    ADirectionalLight* GetMenuLight(int32 Index) const;
    float MenuLightTime = 0.0f;

    // ---- Whole-menu operations ----
    // Back to the title: every controller closed, shop, battle and help
    // menus destroyed, system message windows removed.
    void CloseAllMenus();
    // A new game from the title: caches emptied, talk window and menus gone,
    // residents loaded again.
    void ResetMenus();

    // ---- Residents ----
    // The window system's part of the resident loading: from its start the
    // font manager draws and the menu effects load in the background.
    void PrepareResident();
    bool IsResidentLoadStarted() const { return bResidentLoadStarted; }
    // Every queued menu effect delivered (and not held back).
    bool IsResidentReady() const;
    // Once the resident loading is done: the menu effect lists are read.
    void FinishResident() { Resources.LoadMenuEffectLists(); }
    // Holds the resident poll back while false (the loading screen's tests).
    void SetResidentReady(bool bReady) { bResidentReady = bReady; }

    // What the inline codes of texts read. Plain storage: the menu screens
    // and the resident load fill it.
    // Encoded names, one per label of PELL_NAME_SLOT_LABELS.
    std::array<TArray<uint8>, 10> NameSlots;
    // The slot of a label (without regard to case), -1 for none.
    static int32 FindNameSlot(const FString& Label);
    int32 MatomeKingaku = 0;
    int32 RewardKingaku = 0;
    // ---- Kismet: the navigation display group a sequence action stores ----
    int32 NaviDispGroup = 0;
    // ---- end of the Kismet block ----
    // ---- The field's navigation map ----
    // The map texture a level script set last (the location-map screen's).
    UTexture2D* LocationMapTexture = nullptr;
    // The field-pawn icons' layer number; -1 shows every layer.
    int32 NaviLayerFilter = -1;
    // The navigation map's option word. Bit 1: the map stays north up (else
    // it turns with the camera). Apart from the view word, whose bit 1 hides
    // the map.
    static constexpr uint32 NaviOptionFixed = 1u << 1;
    uint32 NaviMapOptions = NaviOptionFixed;
    bool GetNaviMapFixedOption() const { return (NaviMapOptions & NaviOptionFixed) != 0; }
    // Writes bit 1 and hands its inverse to the held location navigation map
    // as its rotate mode (1 turning, 0 fixed).
    void SetNaviMapFixedOption(bool bFixed);
    // The field icon effects by field icon kind (0..20), loaded on first need.
    static constexpr int32 NaviFieldIconKinds = 21;
    std::array<UParticleSystem*, NaviFieldIconKinds> NaviFieldIconEffects{};
    // ---- end of the navigation map block ----
    // ---- Menu flag bits 0..255 (the loading tips' unlocks and seen marks) ----
    bool GetMenuFlag(int32 N) const
    {
        return N >= 0 && N < int32(MenuFlagBits.size()) && MenuFlagBits[size_t(N)];
    }
    void SetMenuFlag(int32 N, bool bOn)
    {
        if (N >= 0 && N < int32(MenuFlagBits.size()))
            MenuFlagBits[size_t(N)] = bOn;
    }
    std::array<bool, 256> MenuFlagBits{};
    // One-time tutorials already shown: bit 5 the battle command tutorial,
    // bit 6 the lock-up tutorial, 0x80 magic chance, 0x100 captured monster,
    // 0x200 party share.
    uint32 m_TutorialFlags = 0;
    // ---- end of the menu flag block ----
    // ---- Model placement override ----
    // While bit 0 of Flags is set, the help's model views take these offsets
    // (screen units) and this scale (hundredths) in place of their model
    // rows'. Nothing switches it on; it starts off.
    struct FModelPlacementOverride
    {
        uint32 Flags = 0;
        float OffsetX = 0.0f;
        float OffsetY = 0.0f;
        float Scale = 100.0f;
    };
    FModelPlacementOverride ModelPlacementOverride;
    // ---- end of the model placement block ----

    // The UI scene and image caches and the resident menu resources
    // (system sounds, icon and key-frame tables among them).
    FPellMenuResources Resources;
    UUIScene* GetUIScene(int32 N) { return Resources.GetUIScene(N); }
    UTexture2D* GetWindowSkin(int32 N) { return Resources.GetWindowSkin(N); }
    UMaterialInstanceConstant* GetScrollBarMaterial(int32 N) { return Resources.GetScrollBarMaterial(N); }
    UParticleSystem* GetMenuVfx(int32 N) { return Resources.GetMenuVfx(N); }
    UTexture2D* GetEmblemTexture(int32 Row) { return Resources.GetEmblemTexture(Row); }
    UTexture2D* GetCharaImageTexture(int32 Row) { return Resources.GetCharaImageTexture(Row); }
    UTexture2D* GetFaceTexture(int32 Row) { return Resources.GetFaceTexture(Row); }
    UTexture2D* GetMonsterFaceTexture(int32 Row) { return Resources.GetMonsterFaceTexture(Row); }
    // The voice tables, the voice slots and the location names.
    FPellMenuVoices Voices{Resources};
    // The persisted menu settings and progress of every save.
    FPellMenuSystemData SystemData;

    // The packages Init asked for, in order (none on the benchmark map).
    TArray<FString> LoadedPackages;

private:
    static void ClearSavedIndexList(std::array<int32, SavedIndexEntries>& List, int32 N);
    static std::array<int32, CharacterSlotCount> MakeEmptyCharacterSlots()
    {
        std::array<int32, CharacterSlotCount> Slots;
        Slots.fill(-1);
        return Slots;
    }
    void DestroyBtlMenu();
    void DestroyShopMenus();
    void DestroyHelpMenu();
    ADirectionalLight* EnsureLight(int32 Index);
    void UpdateLight(ADirectionalLight* Light);
    void StepTrackedSounds();

    UObject* ShopMenuObject = nullptr; // rooted while it lives
    IPellShopMenu* ShopMenuOps = nullptr;
    UObject* CustomizeShopObject = nullptr; // rooted while it lives
    IPellCustomizeShop* CustomizeShopOps = nullptr;
    UObject* BtlMenuObject = nullptr; // rooted while it lives
    IPellBattleMenu* BtlMenuOps = nullptr;
    UPellBattleMenu* BtlMenu = nullptr;
    UObject* HelpMenuObject = nullptr; // rooted while it lives
    IPellHelpMenuLife* HelpMenuOps = nullptr;
    UPellHelpMenu* HelpMenu = nullptr;
    UDaxMenuInfo* MenuInfo = nullptr; // an object inside the manager, rooted
    UObject* MenuPartyObject = nullptr; // rooted
    IDaxMenuParty* MenuPartyOps = nullptr;
    IDaxMenuField* FieldMenu = nullptr; // its object inside the manager, rooted
    bool bFieldMenuLent = false;
    std::unique_ptr<UDaxMenuTitleloop> MenuTitleloop;
    UObject* MenuGuildObject = nullptr; // rooted
    IDaxMenuGuild* MenuGuildOps = nullptr;
    AActor* AudioOwner = nullptr;
    int32 PauseMenuId = -1;
    int32 LinkNumId = -1;
    int32 SubMenuMaskId = -1;
    TArray<int32> MenuEnable;
    std::array<ADirectionalLight*, PELLMENU_LIGHTS> MenuLights{};
    bool bInitialized = false;
    bool bResidentReady = true;
    bool bResidentLoadStarted = false; // the resident-resources flag
    TPellManagerTick<UPellMenuManager> TickPart;
};

// The info menu manager of the menu manager, made on first use; null
// without a menu manager. The Find form makes none.
inline UDaxMenuInfo* PellMenu_GetMenuInfo()
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    return Menus ? Menus->GetMenuInfo() : nullptr;
}
inline UDaxMenuInfo* PellMenu_FindMenuInfo()
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    return Menus ? Menus->FindMenuInfo() : nullptr;
}

// The one menu manager, null while none exists.
extern UPellMenuManager* GPellMenuManager;

// The battle menu of the one manager, null without a manager or battle.
inline UPellBattleMenu* PellMenu_GetBtlMenu()
{
    return GPellMenuManager ? GPellMenuManager->GetBtlMenu() : nullptr;
}

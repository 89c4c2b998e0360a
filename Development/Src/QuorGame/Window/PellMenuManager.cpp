/*
 * Runs the single menu manager, which makes, ticks, draws and tears down the menu controllers and
 * also keeps the menu lights, tracked sounds, enable table and pause and message windows. Init
 * loads packages and fills the shared state, and Start hooks the manager into the tick and the
 * world's drawing. Controllers from libraries above this one are made by class name through
 * MakeByName and held as raw pointers, rooted until they are destroyed. Other objects the manager
 * holds, such as lights and sounds, are kept alive by AddReferencedObjects instead. Closing a
 * controller generally means closing it through its interface, clearing the fields and then
 * destroying the object.
 */
#include "Development/Src/QuorGame/Window/PellMenuManager.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellPauseMenu.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/Camera.h"
#include "Platform/Engine/LightComponent.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/Scene.h"

IMPLEMENT_CLASS(UPellMenuManager)

UPellMenuManager* GPellMenuManager = nullptr;

namespace
{
// The managers are transient root objects reached through one process-wide
// reference each.
template <class T> T* CreateManager(T*& Instance)
{
    // Later calls return the same object. The root entry keeps it alive, as the collector does not
    // see a plain global pointer.
    if (!Instance)
    {
        Instance = ConstructObject<T>(GetTransientPackage());
        if (Instance)
            Instance->AddToRoot();
    }
    return Instance;
}

// Only lets go: the object lives on until the collector takes it, so a new instance may be created
// while the old one still exists.
template <class T> void ReleaseManager(T*& Instance)
{
    if (Instance)
    {
        Instance->RemoveFromRoot();
        Instance = nullptr;
    }
}

template <class T> void DestroyManager(T*& Instance)
{
    // The pointer is copied first because ReleaseManager sets Instance to null before the object
    // is destroyed.
    if (T* Manager = Instance)
    {
        ReleaseManager(Instance);
        Manager->ConditionalDestroy();
    }
}

// A manager going away stops ticking and is no longer the instance.
template <class T> void ForgetManager(T* Manager, T*& Instance)
{
    Manager->GetTickPart().Unregister();
    // Compared first, because a released manager may be destroyed after a newer one took its
    // place, and that one must stay registered.
    if (Instance == Manager)
        Instance = nullptr;
}

// The packages the menus need outside the benchmark map, in load order
// ("MENU_9900_00_INTER" is asked for twice; the second finds it loaded).
constexpr const TCHAR* MainMapPackages[] = {
    TEXT("SE_SYSTEM_00"),       TEXT("MENU_VOICE_0_INTER"), TEXT("BMP_FONT_000"),
    TEXT("MENU_9000_00_INTER"), TEXT("MENU_9100_10_INTER"), TEXT("MENU_9900_00_INTER"),
    TEXT("MENU_9900_00_INTER"), TEXT("P_FIELD_DATA"),       TEXT("P_QUEST_DATA"),
};

// The three menu lights: rotation (pitch, yaw; roll 0) and colour.
struct FMenuLightSetting
{
    int32 Pitch;
    int32 Yaw;
    FLinearColor Colour;
};
constexpr FMenuLightSetting MenuLightSettings[PELLMENU_LIGHTS] = {
    {26432, 11456, {0.7019608f, 0.7019608f, 0.7019608f, 1.0f}},
    {2880, 59584, {0.48235294f, 0.48235294f, 0.48235294f, 1.0f}},
    {3904, 17600, {0.38431373f, 0.3882353f, 0.3882353f, 1.0f}},
};

bool IsBenchmarkStartMap()
{
    // An unset link counts as not the benchmark map, so Init then loads the main packages.
    const auto& Slot = PellMenuManager_GetLinks().IsBenchmarkMap;
    return Slot && Slot();
}

FSceneInterface* GetMenuLightScene()
{
    const auto& Slot = PellMenuManager_GetLinks().GetCanvasScene;
    return Slot ? Slot() : nullptr;
}

// A window of a class not built yet is made through its registered name;
// -1, with a warning naming it, while it is not registered.
int32 CreateWindowByName(const TCHAR* ClassName)
{
    // Both the window manager and the class are needed; the warning tells which one was absent,
    // the window manager being named first when both are.
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    UClass* Class = FindClass(ClassName);
    if (!Windows || !Class)
    {
        GLog->Logf(NAME_Warning, TEXT("The menu manager cannot open a %s: %s"), ClassName,
                   Windows ? TEXT("the class is not registered") : TEXT("there is no window manager"));
        return -1;
    }
    return Windows->CreateWindow(Class);
}

// An ended component leaves its owner and goes.
void DropComponent(UAudioComponent* Component)
{
    Component->DetachFromAny();
    Component->MarkPendingKill();
}
} // namespace

FPellMenuManagerLinks& PellMenuManager_GetLinks()
{
    // A function-local static is built on first use, so links can be set from other static
    // initialisers whatever their order.
    static FPellMenuManagerLinks Links;
    return Links;
}

// ---- Life ----

UPellMenuManager::UPellMenuManager() : TickPart(this)
{
    // A template object is left out, so that it does not bind its own SystemData as the data all
    // menus share.
    if (!IsTemplate())
        PellMenu_BindSystemData(&SystemData);
}

UPellMenuManager::~UPellMenuManager()
{
    ForgetManager(this, GPellMenuManager);
    // Unbinds only its own data; if another manager has bound its data since, that binding stays.
    // BeginDestroy does the same, and whichever runs second finds nothing to undo.
    if (&PellMenu_GetSystemData() == &SystemData)
        PellMenu_BindSystemData(nullptr);
}

// Makes, by its class name, an object of a library above this one, rooted,
// with the operations it offers. Null when the class is not registered (with
// a warning naming What, when given).
template <class TOps>
static TOps* MakeByName(const TCHAR* ClassName, UObject* Outer, const TCHAR* What, UObject*& OutMade)
{
    OutMade = nullptr;
    UClass* Class = FindClass(ClassName);
    UObject* Made = Class ? StaticConstructObject(Class, Outer) : nullptr;
    // The cast goes across from UObject to the interface and gives null for a null object. A class
    // that is not registered, a failed construction and an object without the interface therefore
    // all end in the branch below, where an object that was made is destroyed again.
    TOps* Ops = dynamic_cast<TOps*>(Made);
    if (!Ops)
    {
        if (What)
            GLog->Logf(NAME_Warning, TEXT("The menu manager makes no %s: the class is not registered"), What);
        if (Made)
            Made->ConditionalDestroy();
        return nullptr;
    }
    // Callers keep only raw pointers that AddReferencedObjects does not report, so this root entry
    // is what keeps the object from being collected. DestroyMade takes it away.
    Made->AddToRoot();
    OutMade = Made;
    return Ops;
}

// Unroots and destroys what MakeByName made.
static void DestroyMade(UObject* Made)
{
    Made->RemoveFromRoot();
    Made->ConditionalDestroy();
}

// Every block tests its pointer first and clears it afterwards, so controllers that were never
// made or are already released are passed over.
void UPellMenuManager::BeginDestroy()
{
    ForgetManager(this, GPellMenuManager);
    if (&PellMenu_GetSystemData() == &SystemData)
        PellMenu_BindSystemData(nullptr);
    // The controllers go with the manager; lights and the audio owner are
    // left to the collector.
    DestroyBtlMenu();
    if (ShopMenuObject)
    {
        DestroyMade(ShopMenuObject);
        ShopMenuObject = nullptr;
        ShopMenuOps = nullptr;
    }
    if (CustomizeShopObject)
    {
        CustomizeShopOps->Close();
        DestroyMade(CustomizeShopObject);
        CustomizeShopObject = nullptr;
        CustomizeShopOps = nullptr;
    }
    DestroyHelpMenu();
    if (MenuInfo)
    {
        MenuInfo->RemoveFromRoot();
        MenuInfo->ConditionalDestroy();
        MenuInfo = nullptr;
    }
    if (MenuPartyObject)
    {
        DestroyMade(MenuPartyObject);
        MenuPartyObject = nullptr;
        MenuPartyOps = nullptr;
    }
    // A lent field menu belongs to its lender and is not destroyed here.
    if (FieldMenu && !bFieldMenuLent)
    {
        // Only the interface pointer is stored for the field menu, so the object to unroot and
        // destroy is asked from it.
        UObject* Made = FieldMenu->AsObject();
        FieldMenu = nullptr;
        DestroyMade(Made);
    }
    // Held by a unique_ptr and not a collected object, so it is deleted here directly.
    MenuTitleloop.reset();
    if (MenuGuildObject)
    {
        DestroyMade(MenuGuildObject);
        MenuGuildObject = nullptr;
        MenuGuildOps = nullptr;
    }
    Super::BeginDestroy();
}

// Reports what the manager holds without rooting it. A new field that points to an unrooted object
// must be added here, or the collector may free the object while the pointer still refers to it.
void UPellMenuManager::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    Resources.AddReferencedObjects(Out);
    if (AudioOwner)
        Out.push_back(AudioOwner);
    for (ADirectionalLight* Light : MenuLights)
        if (Light)
            Out.push_back(Light);
    // The cue is reported as well as the component, because PlaySound compares cue pointers to see
    // what is already playing.
    for (const FTrackedSound& Sound : TrackedSounds)
    {
        if (Sound.Cue)
            Out.push_back(Sound.Cue);
        if (Sound.Component)
            Out.push_back(Sound.Component);
    }
    Voices.AddReferencedObjects(Out);
    if (LocationMapTexture)
        Out.push_back(LocationMapTexture);
    for (UParticleSystem* Effect : NaviFieldIconEffects)
        if (Effect)
            Out.push_back(Effect);
}

UPellMenuManager* UPellMenuManager::GetInstance()
{
    return GPellMenuManager;
}

UPellMenuManager* UPellMenuManager::CreateInstance()
{
    return CreateManager(GPellMenuManager);
}

void UPellMenuManager::ReleaseInstance()
{
    ReleaseManager(GPellMenuManager);
}

void UPellMenuManager::DestroyInstance()
{
    DestroyManager(GPellMenuManager);
}

// Puts the manager into its starting state. The benchmark map skips the main packages, the
// achievement table and the voice tables, but still gets caches, the enable table, an audio owner
// and residents.
void UPellMenuManager::Init()
{
    bInitialized = true;
    MenuLightTime = 0.0f;
    const bool bBenchmark = IsBenchmarkStartMap();
    // Set ahead of InitCaches and LoadResidents, so the flag is in place when both run.
    Resources.SetBenchmarkStartMap(bBenchmark);
    if (!bBenchmark)
        for (const TCHAR* Package : MainMapPackages)
        {
            LoadPackage(Package);
            LoadedPackages.push_back(Package);
        }
    Resources.InitCaches();
    MenuEnable.assign(PELLMENU_ENABLE_ENTRIES, 1);
    // Entries start enabled (1), then 1 to 10 are turned off; entry 0 stays on. The table must
    // therefore hold at least 11 entries.
    for (int32 Entry = 1; Entry <= 10; ++Entry)
        MenuEnable[size_t(Entry)] = 0;
    // With the lights forgotten, Tick makes new ones once a canvas scene is there.
    MenuLights = {};
    AudioOwner = nullptr;
    // The map camera's class lives in the map library above this one: found
    // by name, a plain camera actor when it is not linked in.
    if (UWorld* World = GWorld)
    {
        UClass* OwnerClass = FindClass(FString(TEXT("PellCameraActor")));
        AudioOwner = World->SpawnActor(OwnerClass ? OwnerClass : ACameraActor::StaticClass());
    }
    // Passed on even when null, which is the case without a world.
    Voices.SetAudioOwner(AudioOwner);
    SystemData.ResetSystemData(true);
    if (!bBenchmark)
    {
        SystemData.LoadAchievementTable();
        Voices.ReadVoiceTables();
    }
    Resources.LoadResidents();
}

// Until this has run the manager is neither ticked through TickPart nor set as a drawable of the
// world.
void UPellMenuManager::Start()
{
    TickPart.Register();
    if (UWorld* World = GWorld)
        World->SetDrawable(1, this);
}

// ---- Frame ----

void UPellMenuManager::Tick(float DeltaSeconds)
{
    // Controllers are ticked only once they exist; ticking does not make one.
    if (BtlMenuOps)
        BtlMenuOps->Tick(DeltaSeconds);
    if (FieldMenu)
        FieldMenu->Tick(DeltaSeconds);
    if (MenuTitleloop)
        MenuTitleloop->Tick(DeltaSeconds);
    // The first light stands for all three, since they are made in one loop. While EnsureLight
    // still refuses, for example because the scene belongs to another world, this is tried again
    // on the next tick.
    if (!MenuLights[0] && GetMenuLightScene())
        for (int32 I = 0; I < PELLMENU_LIGHTS; ++I)
            EnsureMenuLight(I);
    StepTrackedSounds();
    Voices.UpdateSlots();
    SystemData.UpdatePlayTime();
    PellMessageManager::Get().PurgeFreeTexts(DeltaSeconds);
}

void UPellMenuManager::StepTrackedSounds()
{
    for (size_t I = TrackedSounds.size(); I-- > 0;)
    {
        UAudioComponent* Component = Cast<UAudioComponent>(TrackedSounds[I].Component);
        // An entry whose component is gone is just removed; a finished one is first detached and
        // marked for collection. Either way its cue may be played again as a tracked sound.
        if (!Component)
            TrackedSounds.erase(TrackedSounds.begin() + std::ptrdiff_t(I));
        else if (Component->AudioFlags & AC_Finished)
        {
            DropComponent(Component);
            TrackedSounds.erase(TrackedSounds.begin() + std::ptrdiff_t(I));
        }
    }
}

void UPellMenuManager::Draw(FCanvas* Canvas)
{
    // Only these two controllers are drawn from here, the title loop after the battle menu; the
    // field menu is ticked by the manager but not drawn by it.
    if (BtlMenuOps)
        BtlMenuOps->Draw(Canvas);
    if (MenuTitleloop)
        MenuTitleloop->Draw(Canvas);
}

void UPellMenuManager::SetNaviMapFixedOption(bool bFixed)
{
    NaviMapOptions = bFixed ? NaviMapOptions | NaviOptionFixed : NaviMapOptions & ~NaviOptionFixed;
    // The option bit and the map's mode run opposite ways: fixed sets the bit and passes 0, not
    // fixed clears it and passes 1. Without a link only the bit changes.
    if (const auto& SetRotateMode = PellMenu_GetMapLinks().SetNaviMapRotateMode)
        SetRotateMode(bFixed ? 0 : 1);
}

// ---- Menu controllers ----

void UPellMenuManager::CreateShopMenu(const FString& ShopName)
{
    // While a shop menu exists a further call does nothing, and its ShopName is dropped;
    // ReleaseShopMenu has to come first.
    if (ShopMenuObject)
        return;
    // By name: the shop screens' library sits above this one.
    UObject* Made = nullptr;
    IPellShopMenu* Ops =
        MakeByName<IPellShopMenu>(TEXT("PellShopMenu"), GetTransientPackage(), TEXT("shop menu"), Made);
    if (!Ops)
        return;
    // Stored before Open, so that code reached from Open already finds the shop menu through the
    // manager.
    ShopMenuObject = Made;
    ShopMenuOps = Ops;
    Ops->Open(ShopName);
}

void UPellMenuManager::ReleaseShopMenu()
{
    if (!ShopMenuObject)
        return;
    UObject* Menu = ShopMenuObject;
    // The menu is closed while the manager's fields still point at it. They are cleared before the
    // object is destroyed, so nothing can reach a dead menu through them, and the collection then
    // frees what the shop left unreferenced.
    ShopMenuOps->CloseAll();
    ShopMenuObject = nullptr;
    ShopMenuOps = nullptr;
    DestroyMade(Menu);
    if (UWorld* World = GWorld)
        World->ForceGarbageCollection();
}

int32 UPellMenuManager::GetShopMenuState() const
{
    // -2 stands for no shop menu; otherwise the menu's own end state is passed on.
    return ShopMenuOps ? ShopMenuOps->GetEndState() : -2;
}

void UPellMenuManager::CreateCustomizeShop(const FString& Text)
{
    if (CustomizeShopObject)
        return;
    // By name: the shop screens' library sits above this one.
    UObject* Made = nullptr;
    IPellCustomizeShop* Ops = MakeByName<IPellCustomizeShop>(TEXT("PellCustomizeShop"), GetTransientPackage(),
                                                             TEXT("customise shop"), Made);
    if (!Ops)
        return;
    CustomizeShopObject = Made;
    CustomizeShopOps = Ops;
    Ops->Open(FString(Text));
}

void UPellMenuManager::ReleaseCustomizeShop()
{
    if (!CustomizeShopObject)
        return;
    UObject* Shop = CustomizeShopObject;
    // Same order as in ReleaseShopMenu: close, clear the fields, destroy, collect.
    CustomizeShopOps->Close();
    CustomizeShopObject = nullptr;
    CustomizeShopOps = nullptr;
    DestroyMade(Shop);
    if (UWorld* World = GWorld)
        World->ForceGarbageCollection();
}

int32 UPellMenuManager::GetCustomizeShopState() const
{
    if (!CustomizeShopOps)
        return -2;
    // 0 while the shop is busy and 1 once it is not; -2 above means there is none.
    return CustomizeShopOps->IsBusy() ? 0 : 1;
}

void UPellMenuManager::CreateBtlMenu()
{
    if (BtlMenu)
        return;
    // By name: the battle windows' library sits above this one.
    UObject* Made = nullptr;
    IPellBattleMenu* Ops =
        MakeByName<IPellBattleMenu>(TEXT("PellBattleMenu"), GetTransientPackage(), TEXT("battle menu"), Made);
    if (!Ops)
        return;
    // Three views of one object: the object for its lifetime, the operations for ticking and
    // drawing, and the battle menu for callers. They are set together and must be cleared
    // together, before Initialize and after Shutdown respectively.
    BtlMenuObject = Made;
    BtlMenuOps = Ops;
    BtlMenu = Ops->AsBattleMenu();
    Ops->Initialize();
}

void UPellMenuManager::ReleaseBtlMenu()
{
    DestroyBtlMenu();
}

void UPellMenuManager::DestroyBtlMenu()
{
    if (!BtlMenuOps)
        return;
    UObject* Menu = BtlMenuObject;
    // Shutdown runs with the fields still set, so the windows can reach the battle menu through
    // the manager while it closes.
    BtlMenuOps->Shutdown();
    BtlMenuObject = nullptr;
    BtlMenuOps = nullptr;
    BtlMenu = nullptr;
    DestroyMade(Menu);
}

void UPellMenuManager::DestroyShopMenus()
{
    ReleaseShopMenu();
    ReleaseCustomizeShop();
}

void UPellMenuManager::CreateHelpMenu()
{
    if (HelpMenu)
        return;
    // By name: the help library sits above this one.
    UObject* Made = nullptr;
    IPellHelpMenuLife* Ops =
        MakeByName<IPellHelpMenuLife>(TEXT("PellHelpMenu"), GetTransientPackage(), TEXT("help menu"), Made);
    if (!Ops)
        return;
    HelpMenuObject = Made;
    HelpMenuOps = Ops;
    HelpMenu = Ops->AsHelpMenu();
    Ops->Initialize();
}

void UPellMenuManager::ReleaseHelpMenu()
{
    DestroyHelpMenu();
}

void UPellMenuManager::DestroyHelpMenu()
{
    if (!HelpMenu)
        return;
    // Unlike the battle menu, the fields are cleared before Shutdown, so a call to DestroyHelpMenu
    // from inside it returns at once. The local copies carry the object through to its
    // destruction.
    UObject* Made = HelpMenuObject;
    IPellHelpMenuLife* Ops = HelpMenuOps;
    HelpMenu = nullptr;
    HelpMenuObject = nullptr;
    HelpMenuOps = nullptr;
    Ops->Shutdown();
    DestroyMade(Made);
}

// Makes the object on first use and returns a borrowed pointer; the unique_ptr remains the owner.
template <class T> static T* GetOrMake(std::unique_ptr<T>& Member)
{
    if (!Member)
        Member = std::make_unique<T>();
    return Member.get();
}

UDaxMenuInfo* UPellMenuManager::GetMenuInfo()
{
    // Made on the first request and kept until BeginDestroy, which unroots and destroys it.
    if (!MenuInfo)
        MenuInfo = UDaxMenuInfo::Create(this);
    return MenuInfo;
}

IDaxMenuParty* UPellMenuManager::GetMenuParty()
{
    // Made on the first call and reused. If the class is not registered the result is null without
    // a warning, and the next call looks again, so callers must test it.
    if (MenuPartyOps)
        return MenuPartyOps;
    // By name: the party screens' library sits above this one.
    UObject* Made = nullptr;
    IDaxMenuParty* Ops = MakeByName<IDaxMenuParty>(TEXT("DaxMenuParty"), this, nullptr, Made);
    if (!Ops)
        return nullptr;
    MenuPartyObject = Made;
    MenuPartyOps = Ops;
    return Ops;
}

// Replaces the field menu with one owned elsewhere. The manager's own menu is destroyed first,
// while a menu lent earlier is merely forgotten. Passing null ends the loan, after which
// GetFieldMenu makes a menu of its own.
void UPellMenuManager::LendFieldMenu(IDaxMenuField* Lent)
{
    if (FieldMenu && !bFieldMenuLent)
        DestroyMade(FieldMenu->AsObject());
    FieldMenu = Lent;
    bFieldMenuLent = Lent != nullptr;
}

IDaxMenuField* UPellMenuManager::GetFieldMenu()
{
    if (FieldMenu)
        return FieldMenu;
    // By name: the field menu library sits above this one (and absent from
    // programs without the game, so no warning).
    UObject* Made = nullptr;
    // FieldMenu can be null here only with bFieldMenuLent false, so what is made now counts as the
    // manager's own and BeginDestroy destroys it.
    FieldMenu = MakeByName<IDaxMenuField>(TEXT("DaxMenuField"), this, nullptr, Made);
    return FieldMenu;
}

UDaxMenuTitleloop* UPellMenuManager::GetMenuTitleloop()
{
    return GetOrMake(MenuTitleloop);
}

IDaxMenuGuild* UPellMenuManager::GetMenuGuildOps()
{
    if (MenuGuildOps)
        return MenuGuildOps;
    // By name: the guild screens' library sits above this one.
    UObject* Made = nullptr;
    IDaxMenuGuild* Ops = MakeByName<IDaxMenuGuild>(TEXT("DaxMenuGuild"), this, nullptr, Made);
    if (!Ops)
        return nullptr;
    MenuGuildObject = Made;
    MenuGuildOps = Ops;
    return Ops;
}

void UPellMenuManager::OpenGuildMenu(const FString& Data, int32 Flag)
{
    // Without a registered guild class the request is dropped silently. The guild data is set
    // before the menu is opened.
    if (IDaxMenuGuild* Guild = GetMenuGuildOps())
    {
        Guild->SetGuild(Data);
        Guild->SetOpen(1, Flag);
    }
}

// ---- Windows of no controller ----

void UPellMenuManager::OpenPauseMenu(int32 Mode, UObject* SkipControl)
{
    if (IsPauseMenuOpen())
        return;
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (!Windows)
        return;
    // The window is kept by id and looked up at each use, so a pause window that has gone by
    // itself leaves no dangling pointer.
    PauseMenuId = Windows->CreateWindow<UPellPauseMenu>();
    if (auto* Pause = Windows->FindWindow<UPellPauseMenu>(PauseMenuId))
        Pause->OpenPause(Mode, SkipControl);
}

void UPellMenuManager::ClosePauseMenu()
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (PauseMenuId < 0 || !Windows)
        return;
    if (UPellWindow* Window = Windows->FindWindow(PauseMenuId))
    {
        Window->Close();
        // Cleared as soon as closing begins, so IsPauseMenuOpen reports false from here on and a
        // new pause menu can be opened.
        PauseMenuId = -1;
    }
}

bool UPellMenuManager::IsPauseMenuOpen() const
{
    const UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    // An id alone is not enough: one whose window is gone counts as closed.
    return PauseMenuId >= 0 && Windows && Windows->FindWindow(PauseMenuId);
}

void UPellMenuManager::DispLinkNum()
{
    // Holds -1 when the window could not be made.
    LinkNumId = CreateWindowByName(TEXT("PellBattleLinkNum"));
}

UPellWindow* UPellMenuManager::GetSubMenuMask()
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (!Windows)
        return nullptr;
    // Made on the first request only; later calls look the same window up by its id.
    if (SubMenuMaskId < 0)
    {
        SubMenuMaskId = Windows->CreateWindow<UPellSubMenuMask>();
        if (UPellWindow* Mask = Windows->FindWindow(SubMenuMaskId))
        {
            // Keeps the mask out of a close-all, since it is shared and meant to be reused.
            Mask->SetRemoveOnCloseAll(false);
            Mask->SetOverlayPass(true);
            Mask->SetLayer(8);
        }
    }
    return Windows->FindWindow(SubMenuMaskId);
}

int32 UPellMenuManager::OpenSystemMessage(const FString& Message, int32 Value, int32 Options)
{
    // The message label, whether the box waits for a button, its kind.
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (!Windows)
        return -1;
    int32 Id = Windows->CreateWindow<UPellSystemMessageWindow>();
    auto* Window = Windows->FindWindow<UPellSystemMessageWindow>(Id);
    if (Window && Window->ShowMessageByLabel(Message, Value, Options))
        return Id;
    // A box that cannot show (no UI scene) would never open nor go.
    Windows->DestroyWindow(Id);
    return -1;
}

// ---- Sounds ----

UAudioComponent* UPellMenuManager::PlaySound(USoundCue* Cue, int32 bOneShot)
{
    // Null comes back for a missing cue, for a tracked cue that is already in the list and when no
    // component could be made, so callers must test the result.
    if (!Cue)
        return nullptr;
    // A sound that is not one-shot plays once at a time: its cue is refused until
    // StepTrackedSounds has removed the entry. One-shots are not tracked and may overlap.
    if (!bOneShot)
        for (const FTrackedSound& Sound : TrackedSounds)
            if (Sound.Cue == Cue)
                return nullptr;
    UAudioComponent* Component = CreateAudioComponent(Cue, AudioOwner, false, true);
    if (!Component)
        return nullptr;
    Component->VolumeMultiplier = 1.0f;
    Component->PitchMultiplier = 1.0f;
    // A one-shot has to remove itself, as nobody here keeps it. A tracked component must not,
    // because the manager still holds its pointer and drops it in StepTrackedSounds.
    if (bOneShot)
        Component->AudioFlags |= AC_AutoDestroy;
    else
        Component->AudioFlags &= ~AC_AutoDestroy;
    // Menu sounds are not placed in the world, so spatialisation is off before playing starts.
    Component->AudioFlags &= ~AC_AllowSpatialization;
    Component->PlayWithFadeIn(0.0f, 1.0f);
    Component->AudioFlags &= ~AC_PausedWithGame;
    if (!bOneShot)
        TrackedSounds.push_back({Cue, Component});
    return Component;
}

UAudioComponent* UPellMenuManager::PlaySystemSound(int32 N, int32 bOneShot)
{
    return PlaySound(Resources.GetSystemSound(N), bOneShot);
}

// ---- Information window messages ----

void UPellMenuManager::ClearInfoMessage(int32 Slot)
{
    // Slots 0 to 4 exist. Any other number is ignored, without even making the menu info object.
    if (Slot >= 0 && Slot < 5)
        GetMenuInfo()->RemoveInfoMessage(Slot);
}

void UPellMenuManager::SetInfoMessage(int32 Slot, const FString& Text, float Seconds)
{
    if (Slot >= 0 && Slot < 5)
        GetMenuInfo()->AddInfoMessage(Slot, Text, Seconds);
}

void UPellMenuManager::SetInfoMessageText(int32 Slot, const FString& Text)
{
    if (Slot >= 0 && Slot < 5)
        GetMenuInfo()->SetInfoMessageText(Slot, Text);
}

void UPellMenuManager::SetInfoPanelInstant()
{
    GetMenuInfo()->SkipInfoPanelFade();
}

// ---- Menu enable table ----

void UPellMenuManager::SetMenuEnable(int32 Index, int32 Value)
{
    if (Index < 0)
    {
        GLog->Logf(NAME_Warning, TEXT("SetMenuEnable: no menu entry %d"), Index);
        return;
    }
    // The table grows to reach the index, and the entries added on the way are enabled: with 20
    // entries, writing index 30 makes 31, and 20 to 29 become 1.
    if (int32(MenuEnable.size()) <= Index)
        MenuEnable.resize(size_t(Index) + 1, 1);
    MenuEnable[size_t(Index)] = Value;
}

// Reading may grow the table too, which is why this is not const. An entry nobody set reads as 1,
// a negative index as 0.
int32 UPellMenuManager::GetMenuEnable(int32 Index)
{
    if (Index < 0)
    {
        GLog->Logf(NAME_Warning, TEXT("GetMenuEnable: no menu entry %d"), Index);
        return 0;
    }
    if (int32(MenuEnable.size()) <= Index)
        MenuEnable.resize(size_t(Index) + 1, 1);
    return MenuEnable[size_t(Index)];
}

// ---- Menu lights ----

ADirectionalLight* UPellMenuManager::GetMenuLight(int32 Index) const
{
    return Index >= 0 && Index < PELLMENU_LIGHTS ? MenuLights[size_t(Index)] : nullptr;
}

void UPellMenuManager::EnsureMenuLight(int32 Index)
{
    EnsureLight(Index);
}

// Returns the light, making it on first use. It is null for an index out of range and while there
// is no canvas scene of the current world, so the setters below do nothing in those cases and
// their values are not remembered.
ADirectionalLight* UPellMenuManager::EnsureLight(int32 Index)
{
    if (Index < 0 || Index >= PELLMENU_LIGHTS)
        return nullptr;
    if (ADirectionalLight* Existing = MenuLights[size_t(Index)])
        return Existing;
    FSceneInterface* Scene = GetMenuLightScene();
    // A light may only join a scene that belongs to GWorld; a scene without a world or of another
    // one is refused.
    if (!Scene || !GWorld || Scene->GetWorld() != static_cast<const void*>(GWorld))
        return nullptr;
    auto* Light = ConstructObject<ADirectionalLight>(GetTransientPackage());
    if (!Light)
        return nullptr;
    UDirectionalLightComponent* Component = Light->GetDirectionalLight();
    Component->CastShadows = false;
    Component->CastDynamicShadows = false;
    const FMenuLightSetting& Setting = MenuLightSettings[Index];
    Light->Rotation = FRotator(Setting.Pitch, Setting.Yaw, 0);
    Light->SavedRotation = Light->Rotation;
    Component->LightColor = Setting.Colour.ToColor();
    // The light shines along its actor's rotation from the scene's origin.
    Component->Attach(nullptr, Scene, FRotationMatrix(Light->Rotation));
    // Stored last, when the light is fully set up and attached. From here AddReferencedObjects
    // keeps it alive.
    MenuLights[size_t(Index)] = Light;
    return Light;
}

void UPellMenuManager::UpdateLight(ADirectionalLight* Light)
{
    if (ULightComponent* Component = Light->LightComponent)
    {
        // The transform is renewed only for an attached component, while UpdateScene runs in
        // either case to pass on colour and enabled state.
        if (Component->IsAttached())
            Component->SetTransformAndUpdate(FRotationMatrix(Light->Rotation));
        Component->UpdateScene();
    }
}

void UPellMenuManager::SetMenuLightEnabled(int32 Index, bool bOn)
{
    if (ADirectionalLight* Light = EnsureLight(Index))
    {
        ULightComponent* Component = Light->LightComponent;
        Component->bEnabled = bOn;
        // Turning off takes the component out of the scene. Turning on puts it back only if it is
        // attached but has no scene, so one still in a scene is not added twice.
        if (!bOn)
            Component->DetachFromScene();
        else if (Component->GetScene() == nullptr && Component->IsAttached())
            Component->AttachToScene(GetMenuLightScene());
        UpdateLight(Light);
    }
}

void UPellMenuManager::SetMenuLightRotation(int32 Index, int32 Pitch, int32 Yaw, int32 Roll)
{
    if (ADirectionalLight* Light = EnsureLight(Index))
    {
        Light->Rotation = FRotator(Pitch, Yaw, Roll);
        // Both rotations are kept equal, as EnsureLight sets them when the light is made.
        Light->SavedRotation = Light->Rotation;
        UpdateLight(Light);
    }
}

void UPellMenuManager::SetMenuLightColor(int32 Index, const FLinearColor& Colour)
{
    if (ADirectionalLight* Light = EnsureLight(Index))
    {
        Light->LightComponent->LightColor = Colour.ToColor();
        UpdateLight(Light);
    }
}

// ---- Whole-menu operations ----

void UPellMenuManager::CloseAllMenus()
{
    // Battle, shop and help menus are destroyed, while the field, guild, info, party and title
    // controllers only close what they show and stay. Their getters make a missing controller, so
    // this call can create one.
    DestroyBtlMenu();
    DestroyShopMenus();
    DestroyHelpMenu();
    ClosePauseMenu();
    if (IDaxMenuField* Field = GetFieldMenu())
        Field->CloseAll();
    if (IDaxMenuGuild* Guild = GetMenuGuildOps())
        Guild->CloseAll();
    GetMenuInfo()->CloseAllWindows();
    if (IDaxMenuParty* Party = GetMenuParty())
        Party->CloseAll();
    GetMenuTitleloop()->CloseStaffroll();
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    UClass* SystemMessage = FindClass(TEXT("PellSystemMessageWindow"));
    if (!Windows || !SystemMessage)
        return;
    // The ids are gathered first because destroying a window may change the list being walked.
    TArray<int32> Ids;
    for (UPellWindow* Window : Windows->Windows)
        if (Window && Window->IsA(SystemMessage))
            Ids.push_back(Window->WindowId);
    for (int32 Id : Ids)
        Windows->DestroyWindow(Id);
}

void UPellMenuManager::ResetMenus()
{
    // Cached resources are forgotten and the menus taken down before the residents are loaded
    // again at the end. Unlike CloseAllMenus, this leaves the guild, party and title controllers
    // alone.
    Resources.ForgetUIScene(-1);
    Resources.ForgetWindowSkin(-1);
    Resources.ForgetScrollBarMaterial(-1);
    Resources.ForgetMenuVfx(-1);
    if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
        Windows->DestroyTalkWindow();
    if (IDaxMenuField* Field = GetFieldMenu())
        Field->ClosePanels();
    GetMenuInfo()->SetInfoPanelOpen(false);
    DestroyBtlMenu();
    DestroyShopMenus();
    DestroyHelpMenu();
    ClosePauseMenu();
    Resources.LoadResidents();
    Resources.QueueMenuEffectLoads();
    Resources.LoadMenuEffectLists();
}

// ---- Residents ----

void UPellMenuManager::PrepareResident()
{
    // Queues the effect loads once for the manager's life; ResetMenus queues them again without
    // looking at this flag.
    if (bResidentLoadStarted)
        return;
    bResidentLoadStarted = true;
    Resources.QueueMenuEffectLoads();
}

bool UPellMenuManager::IsResidentReady() const
{
    // Both are needed: the ready flag, and a loaded count that has reached the expected one.
    return bResidentReady && Resources.GetResidentLoadedCount() >= Resources.GetResidentExpectedCount();
}

// ---- Text engine storage ----

void UPellMenuManager::ClearSavedIndexList(std::array<int32, SavedIndexEntries>& List, int32 N)
{
    // An index inside the list clears that entry alone; any other value, such as -1, clears the
    // whole list.
    if (N >= 0 && N < SavedIndexEntries)
        List[size_t(N)] = 0;
    else
        List.fill(0);
}

int32 UPellMenuManager::SetUnitSlotFromParam(int32 SlotType, int32 Unit)
{
    constexpr int32 PARAM_PC_AT = 6;     // t_unit_param: unsigned 16-bit unit_battle_pc row
    constexpr int32 PC_CHARACTER_AT = 0; // unit_battle_pc: signed 16-bit unit_characters row
    if (SlotType < 0 || SlotType >= CharacterSlotCount)
        return 0;
    // Follows two sheets: the unit's row gives a battle row, and that row gives the character. The
    // last argument covers the bytes about to be read, here 6 + 2 = 8 for a 16-bit value at offset
    // 6.
    const uint8* Param = PellSheet_FindRow(QuorPlanSheet::t_unit_param, Unit, PARAM_PC_AT + 2);
    const uint8* Pc = Param ? PellSheet_FindRow(QuorPlanSheet::unit_battle_pc, PellSheet_ReadUShort(Param, PARAM_PC_AT),
                                                PC_CHARACTER_AT + 2)
                            : nullptr;
    const int32 Character = Pc ? PellSheet_ReadShort(Pc, PC_CHARACTER_AT) : -1;
    // A missing row and a negative character both end here with 0, and the slot keeps its old
    // value. Character 0 is accepted.
    if (Character < 0)
        return 0;
    CharacterSlots[size_t(SlotType)] = Character;
    return 1;
}

int32 UPellMenuManager::FindNameSlot(const FString& Label)
{
    // The slot number is the label's position in the table; the first match wins, and -1 means the
    // label is unknown.
    for (size_t I = 0; I < PELL_NAME_SLOT_LABELS.size(); ++I)
        if (Label.Equals(PELL_NAME_SLOT_LABELS[I]))
            return int32(I);
    return -1;
}

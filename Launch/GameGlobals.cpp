/*
 * Drives start and shutdown from one table of named rows, each with an optional construct and
 * destroy step. The constructor walks the table forwards and the destructor walks it backwards, so
 * a row can rely on the rows above it for its whole life. Rows without steps are still told to the
 * observer and listed by name, which keeps their place in the order visible. Only the effect
 * timeline manager is owned by the storage here; the other steps act on state kept elsewhere.
 */
#include "Launch/GameGlobals.h"

#include "Development/Src/QuorGame/Core/QuorGameRegistration.h"
#include "Development/Src/QuorGame/Core/ViewportDrawMode.h"
#include "Development/Src/QuorGame/Field/Host/QuorBattleHost.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"

// The first row's lambdas capture the pointer in here by reference, so the storage must stay at
// one address and outlive the last Destroy call.
struct FGameGlobals::FStorage
{
    std::unique_ptr<FVFXVorlManager> VorlManager;
};

namespace
{
// A row whose owner keeps nothing here yet.
FGameGlobalRow NamedRow(const TCHAR* Name)
{
    return {Name, {}, {}};
}

// In construction order; destruction runs from the last row to the first.
TArray<FGameGlobalRow> BuildRows(std::unique_ptr<FVFXVorlManager>& VorlManager)
{
    return {
        // The battle host is the manager's host view from the start.
        {TEXT("FVFXVorlManager"),
         [&VorlManager]
         {
             VorlManager = std::make_unique<FVFXVorlManager>();
             QuorBattleHost_Install();
         },
         [&VorlManager] { VorlManager.reset(); }},
        NamedRow(TEXT("InfoMenuRecordList")),
        {TEXT("ViewportDrawModeTable"), [] { FViewportDrawModeTable::Create(); },
         [] { FViewportDrawModeTable::Destroy(); }},
        NamedRow(TEXT("PadRecordHookTable")),
        {TEXT("WindowNativeLookupHandlers"), [] { QuorGame_InitWindowNativeHandlers(); }, {}},
        NamedRow(TEXT("FieldTimingRecord")),
        NamedRow(TEXT("FieldList")),
        NamedRow(TEXT("GameModuleList")),
        NamedRow(TEXT("FQuorBinaryTables")),
        NamedRow(TEXT("PellFontManager")),
        NamedRow(TEXT("PellMessageManagerLock")),
        NamedRow(TEXT("PellMessageManager")),
        NamedRow(TEXT("BattleWindowLists")),
        NamedRow(TEXT("EngineList")),
        NamedRow(TEXT("InfoMenuSecondRecordList")),
    };
}
} // namespace

FGameGlobals::FGameGlobals(FObserver InObserver)
    : Storage(std::make_unique<FStorage>()), Observer(std::move(InObserver))
{
    Rows = BuildRows(Storage->VorlManager);
    for (const FGameGlobalRow& Row : Rows)
    {
        if (Row.Construct)
        {
            Row.Construct();
        }
        if (Observer)
        {
            Observer(Row.Name, true);
        }
    }
}

FGameGlobals::~FGameGlobals()
{
    for (auto It = Rows.rbegin(); It != Rows.rend(); ++It)
    {
        if (It->Destroy)
        {
            It->Destroy();
        }
        if (Observer)
        {
            Observer(It->Name, false);
        }
    }
}

TArray<FString> FGameGlobals::GetRowNames()
{
    // Stays null: only the names of the rows are read, and the steps that would fill it are not
    // called.
    std::unique_ptr<FVFXVorlManager> Unused;
    TArray<FString> Names;
    for (const FGameGlobalRow& Row : BuildRows(Unused))
    {
        Names.emplace_back(Row.Name);
    }
    return Names;
}

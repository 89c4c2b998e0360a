#include "Development/Src/QuorGame/Core/ViewportDrawMode.h"

#include "Platform/Core/Log.h"

#include <memory>

namespace
{
std::unique_ptr<FViewportDrawModeTable> GDrawModeTable;
}

void FViewportDrawModeTable::Create()
{
    if (!GDrawModeTable)
    {
        GDrawModeTable = std::make_unique<FViewportDrawModeTable>();
    }
}

void FViewportDrawModeTable::Destroy()
{
    GDrawModeTable.reset();
}

FViewportDrawModeTable* FViewportDrawModeTable::Get()
{
    return GDrawModeTable.get();
}

int32 FViewportDrawModeTable::Register(const FViewportDrawMode& Mode)
{
    for (int32 I = 0; I < Num(); ++I)
    {
        if (Modes[I].Name == Mode.Name)
        {
            const bool bWasCurrent = I == CurrentIndex;
            Modes.erase(Modes.begin() + I);
            if (bWasCurrent)
            {
                CurrentIndex = Num(); // the replacement takes the last place
            }
            else if (CurrentIndex > I)
            {
                --CurrentIndex;
            }
            break;
        }
    }
    Modes.push_back(Mode);
    return Num() - 1;
}

void FViewportDrawModeTable::SetCurrent(const FString& Name)
{
    for (int32 I = 0; I < Num(); ++I)
    {
        if (Modes[I].Name == Name)
        {
            CurrentIndex = I;
            return;
        }
    }
}

FViewportDrawMode* FViewportDrawModeTable::GetCurrent()
{
    return CurrentIndex >= 0 && CurrentIndex < Num() ? &Modes[CurrentIndex] : nullptr;
}

int32 RegisterViewportDrawMode(const FViewportDrawMode& Mode)
{
    FViewportDrawModeTable* Table = FViewportDrawModeTable::Get();
    if (!Table)
    {
        GLog->Logf(NAME_Warning, TEXT("No viewport draw-mode table: mode %s not registered"), *Mode.Name);
        return INDEX_NONE;
    }
    return Table->Register(Mode);
}

void SetViewportDrawMode(const FString& Name)
{
    if (FViewportDrawModeTable* Table = FViewportDrawModeTable::Get())
    {
        Table->SetCurrent(Name);
    }
}

FViewportDrawMode* GetCurrentViewportDrawMode()
{
    FViewportDrawModeTable* Table = FViewportDrawModeTable::Get();
    return Table ? Table->GetCurrent() : nullptr;
}

int32 GetCurrentViewportDrawModeId()
{
    const FViewportDrawMode* Mode = GetCurrentViewportDrawMode();
    return Mode ? Mode->ModeId : INDEX_NONE;
}

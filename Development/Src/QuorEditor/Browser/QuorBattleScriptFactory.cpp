/*
 * Imports a compiled battle script from memory into a package's single script asset. An asset
 * already there is reloaded in place; a new one is made only after a trial read into a throwaway
 * FBattleScriptImage has succeeded. In both cases UQuorBattleScript::LoadImage does the actual
 * fill.
 */
#include "Development/Src/QuorEditor/Browser/QuorBattleScriptFactory.h"

#include "Development/Src/QuorEditor/Browser/QuorResourceFactories.h"
#include "Development/Src/QuorGame/Script/QuorBattleScript.h"
#include "Development/Src/VFXEditor/Vorl/BattleScriptImage.h"
#include "Platform/Core/Log.h"

IMPLEMENT_CLASS(UQuorBattleScriptFactory)

UQuorBattleScriptFactory::UQuorBattleScriptFactory()
{
    bEditorImport = true;
    SupportedClass = UQuorBattleScript::StaticClass();
    Formats = {FString(TEXT("jxx;BattleScript"))};
    bCreateNew = false;
    bText = false;
    Description = TEXT("Battle Plan Script");
}

UObject* UQuorBattleScriptFactory::CreateFromBinary(UClass* Class, UObject* InParent, FName /*Name*/,
                                                    EObjectFlags Flags, UObject* /*Context*/,
                                                    const TCHAR* /*Type*/, const uint8* Buffer,
                                                    const uint8* BufferEnd)
{
    // A null Buffer, or an end before the start, counts as 0 bytes, so the readers below never get
    // a negative size.
    const int64 Size = Buffer && BufferEnd >= Buffer ? int64(BufferEnd - Buffer) : 0;
    const FName AssetName(QuorBattleScriptAssetName);
    FString Error;
    UQuorBattleScript* Script = nullptr;
    if (UQuorBattleScript* Existing = FindObject<UQuorBattleScript>(InParent, AssetName.ToString()))
        if (Existing->GetOuter() == InParent)
            Script = Existing;
    if (!Script)
    {
        // A refused image makes no asset: read it before making one.
        FBattleScriptImage Probe;
        if (!BattleScriptImage_Read(Buffer, Size, Probe, Error))
        {
            GLog->Logf(NAME_Error, TEXT("%s: %s"), QuorBattleScriptAssetName, *Error);
            return nullptr;
        }
        Script = FindOrMakeFactoryAsset<UQuorBattleScript>(Class, InParent, AssetName, Flags);
        if (!Script)
            return nullptr;
    }
    // A new asset's bytes are parsed a second time here, as Probe is only a test; for an existing
    // asset this is the only check.
    if (!Script->LoadImage(Buffer, Size, Error))
    {
        GLog->Logf(NAME_Error, TEXT("%s: %s"), *Script->GetPathName(), *Error);
        return nullptr;
    }
    return Script;
}

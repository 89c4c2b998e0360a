#include "Platform/Engine/Font.h"

#include "Platform/Core/Log.h"

IMPLEMENT_CLASS(UFont)

UFont* UFont::Load(const FString& PackageName, const FString& ObjectName)
{
    FString Path;
    if (!FindObject<UPackage>(nullptr, PackageName) && !FindPackageFile(PackageName, Path))
    {
        GLog->Logf(NAME_Warning, TEXT("Font %s.%s not loaded: no package %s"), *PackageName, *ObjectName,
                   *PackageName);
        return nullptr;
    }
    return LoadObject<UFont>(*PackageName, *ObjectName);
}

/*
 * Finds the save directory, trying the override, XDG_DATA_HOME, the home directory and finally the
 * working directory, and makes it when it is missing.
 */
#include "Platform/Engine/SaveGameDir.h"

#include "Platform/Core/Environment.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/NoDestroy.h"

#include <pwd.h>
#include <unistd.h>

namespace
{
FString& _Override()
{
    // Built on first use, so no static initialisation order matters.
    static TNoDestroy<FString> Dir;
    return Dir.Get();
}

bool _IsAbsolute(const char* Path)
{
    return Path && Path[0] == '/';
}

FString _DefaultDir()
{
    if (const char* Data = appGetEnv("XDG_DATA_HOME"); _IsAbsolute(Data))
        return FString::FromUtf8(Data) + TEXT("/Vendrake/SaveData");
    const char* Home = appGetEnv("HOME");
    if (!_IsAbsolute(Home))
    {
        // The password database stands in when HOME is unset or relative.
        const passwd* Entry = ::getpwuid(::getuid());
        Home = Entry ? Entry->pw_dir : nullptr;
    }
    if (!_IsAbsolute(Home))
    {
        warnf(TEXT("No home directory: saves go to SaveData below the working directory"));
        return FString::FromUtf8(GFileManager->ToNativePath(TEXT("SaveData")));
    }
    return FString::FromUtf8(Home) + TEXT("/.local/share/Vendrake/SaveData");
}
} // namespace

FString appSaveGameDir()
{
    const FString Dir = _Override().IsEmpty() ? _DefaultDir() : _Override();
    // A failure only warns; the path is returned all the same, so callers must still expect their
    // writes to fail.
    if (!GFileManager->DirectoryExists(Dir) && !GFileManager->MakeDirectory(Dir, true))
        warnf(TEXT("Cannot make the save directory %s"), *Dir);
    return Dir;
}

void appSetSaveGameDir(const FString& Dir)
{
    _Override() = Dir;
}

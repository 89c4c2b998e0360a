#include "Development/Src/QuorGame/Script/JxDebugLink.h"

#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/PlatformTime.h"
#include "Platform/Win32/CopyData.h"

namespace
{
constexpr int32 StartRetries = 5;
constexpr float StartRetrySeconds = 1.0f;
const TCHAR* const SettingsSection = TEXT("QuorGame.JxDebugLink");

struct FToolInfo
{
    const TCHAR* Name;
    const TCHAR* SettingKey;
    const TCHAR* DefaultProgram;
};
const FToolInfo Tools[JXTOOL_Count] = {
    {TEXT("JxDbgSrv_Console"), TEXT("DebugServerPath"),
     TEXT("C:\\quor\\game\\UnrealEngine3\\Binaries\\JxDbgSrv.exe")},
    {TEXT("JxDbgExcel"), TEXT("SheetToolPath"),
     TEXT("C:\\quor\\game\\UnrealEngine3\\Binaries\\JxDbgExcel.exe")},
};

JxDebugLink* GActiveLink = nullptr;

bool IsTool(int32 Tool)
{
    return Tool >= 0 && Tool < JXTOOL_Count;
}
} // namespace

const TCHAR* JxDebugLink_GetToolName(int32 Tool)
{
    return IsTool(Tool) ? Tools[Tool].Name : TEXT("");
}

const TCHAR* JxDebugLink_GetDefaultProgram(int32 Tool)
{
    return IsTool(Tool) ? Tools[Tool].DefaultProgram : TEXT("");
}

FString JxDebugLink_GetProgram(int32 Tool)
{
    if (!IsTool(Tool))
        return FString();
    FString Program = Tools[Tool].DefaultProgram;
    if (!GEngineIni.IsEmpty())
        GConfig->GetString(SettingsSection, Tools[Tool].SettingKey, Program, GEngineIni);
    return Program;
}

int32 JxDebugLink_EnsureTool(JxDebugLink& Link, int32 Tool)
{
    if (!IsTool(Tool))
        return 0;
    if (Link.bFound[Tool])
        return 1;
    if (Link.bGaveUp[Tool])
        return 0;
    const TCHAR* Name = Tools[Tool].Name;
    if (!CopyData_IsEndpointAlive(Name))
    {
        const FString Program = JxDebugLink_GetProgram(Tool);
        FString Error;
        if (!appStartCopyDataPeer(Program, Name, &Error))
        {
            Link.bGaveUp[Tool] = true;
            GLog->Logf(NAME_Warning, TEXT("Debug tool %s is not available: %s"), Name, *Error);
            return 0;
        }
        bool bUp = false;
        for (int32 Try = 0; Try < StartRetries && !bUp; ++Try)
        {
            appSleep(StartRetrySeconds);
            bUp = CopyData_IsEndpointAlive(Name);
        }
        if (!bUp)
        {
            Link.bGaveUp[Tool] = true;
            GLog->Logf(NAME_Warning,
                       TEXT("Debug tool %s did not come up within %d seconds after starting %s"), Name,
                       StartRetries, *Program);
            return 0;
        }
    }
    Link.bFound[Tool] = true;
    return 1;
}

void JxDebugLink_SendData(JxDebugLink& Link, const void* Buffer, int32 Size, int32 Tool)
{
    if (Size < 0 || !JxDebugLink_EnsureTool(Link, Tool))
        return;
    const ECopyDataResult Result = CopyData_Send(Tools[Tool].Name, 0, Buffer, uint32(Size));
    // A tool that went away is looked for again by the next send.
    if (Result == ECopyDataResult::NoEndpoint || Result == ECopyDataResult::Refused)
        Link.bFound[Tool] = false;
}

TArray<uint8> JxDebugLink_MakeTextMessage(const TCHAR* Text)
{
    const std::u16string_view View = Text ? std::u16string_view(Text) : std::u16string_view();
    TArray<uint8> Message(4 + 2 * (View.size() + 1), 0);
    Message[0] = uint8(JXDEBUG_TEXT_HEADER);
    size_t P = 4;
    for (TCHAR C : View)
    {
        appStoreLittle16(&Message[P], uint16(C));
        P += 2;
    }
    return Message;
}

void JxDebugLink_SendText(JxDebugLink& Link, const TCHAR* Text)
{
    const TArray<uint8> Message = JxDebugLink_MakeTextMessage(Text);
    JxDebugLink_SendData(Link, Message.data(), int32(Message.size()), JXTOOL_DebugServer);
}

void JxDebugLink_SetActive(JxDebugLink* Link)
{
    GActiveLink = Link;
}

JxDebugLink* JxDebugLink_GetActive()
{
    return GActiveLink;
}

void JxDebugLink_SendToSheetTool(const void* Buffer, int32 Size)
{
    if (GActiveLink)
        JxDebugLink_SendData(*GActiveLink, Buffer, Size, JXTOOL_SheetTool);
}

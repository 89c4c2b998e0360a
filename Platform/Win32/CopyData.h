// Window data messages (WM_COPYDATA) between this program and local
// development tools.
//
// A window that receives data messages is an endpoint: the Unix-domain
// socket "<Name>.sock" in the user's private runtime directory (the
// directory of the named locks). Each message travels on a connection of its
// own: a 16-byte header (magic 'VDCD', data size, data identifier as 64
// bits), the data, then the receiver's 8-byte acknowledgement (magic 'VDCA',
// result) once its handler returned. Both sides accept only a peer of the
// same user; every size is checked before anything is read.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Core/LocalSocket.h"
#include "Platform/Win32/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

inline constexpr UINT WM_COPYDATA = 0x004A;

// The data descriptor of one data message.
struct COPYDATASTRUCT
{
    DWORD_PTR dwData = 0; // data identifier
    DWORD cbData = 0;     // bytes at lpData
    void* lpData = nullptr;
};

inline constexpr uint32 COPYDATA_FRAME_MAGIC = 0x44434456; // "VDCD" in the stream
inline constexpr uint32 COPYDATA_ACK_MAGIC = 0x41434456;   // "VDCA"
inline constexpr uint32 COPYDATA_MAX_SIZE = 16u << 20;     // larger messages are refused
inline constexpr double COPYDATA_DEFAULT_TIMEOUT = 10.0;   // seconds a transfer may take

// The socket path of an endpoint; empty when the name is not a plain file
// name or there is no private runtime directory.
std::string CopyData_GetEndpointPath(const TCHAR* Name);

// A peer is trusted when it runs as the same user as this process.
bool CopyData_IsTrustedPeer(uint32 PeerUid, uint32 OwnUid);

enum class ECopyDataResult
{
    Delivered,  // the receiver handled the message
    NoEndpoint, // nobody listens under that name
    Refused,    // the endpoint belongs to another user, or the message is too large
    Failed,     // the transfer broke off or timed out
};

// Sends one data message and waits (at most TimeoutSeconds) until the
// receiver's handler returned.
ECopyDataResult CopyData_Send(const TCHAR* Name, DWORD_PTR Id, const void* Data, uint32 Size,
                              double TimeoutSeconds = COPYDATA_DEFAULT_TIMEOUT);
ECopyDataResult CopyData_SendToPath(const std::string& Path, DWORD_PTR Id, const void* Data, uint32 Size,
                                    double TimeoutSeconds = COPYDATA_DEFAULT_TIMEOUT);

// True when an endpoint of this user listens under Name.
bool CopyData_IsEndpointAlive(const TCHAR* Name);

using FCopyDataHandler = std::function<void(const COPYDATASTRUCT& Data)>;

// The receiving side: a window that takes data messages.
class FCopyDataEndpoint
{
public:
    FCopyDataEndpoint() = default;
    ~FCopyDataEndpoint() { Close(); }
    FCopyDataEndpoint(const FCopyDataEndpoint&) = delete;
    FCopyDataEndpoint& operator=(const FCopyDataEndpoint&) = delete;

    // Listens under Name (or at a socket path). A stale socket left by a dead
    // process is replaced; a live endpoint of the same name is not.
    bool Open(const TCHAR* Name, FString* OutError = nullptr);
    bool OpenAt(const std::string& SocketPath, FString* OutError = nullptr);
    void Close();
    bool IsOpen() const { return ListenFd >= 0; }
    const std::string& GetPath() const { return Path; }

    // Handles every message that has arrived whole; with WaitSeconds, waits
    // up to that long for the first one, else never blocks. Each new
    // connection's peer is checked; a message still arriving is kept with its
    // connection and finished by a later poll. Handler is called and the
    // message acknowledged. A connection silent for 2 seconds is dropped.
    // Answers the number of messages handled.
    int32 Poll(const FCopyDataHandler& Handler, double WaitSeconds = 0.0);
    // Connections refused since the endpoint opened (other users, bad frames).
    int32 GetRefusedCount() const { return Refused; }
    // Connections whose message is still arriving.
    int32 GetPendingCount() const { return int32(Pending.size()); }

private:
    // A trusted connection and the part of its message that has arrived.
    struct FPending
    {
        FLocalSocket Socket;
        uint8 Header[16] = {};
        uint32 HeaderHave = 0;
        std::vector<uint8> Data;
        FLocalDeadline GiveUpAt;
    };
    enum class EStep
    {
        Waiting,
        Delivered,
        Dropped,
    };
    void AcceptWaiting();
    EStep Advance(FPending& Connection, const FCopyDataHandler& Handler);

    int ListenFd = -1;
    std::string Path;
    int32 Refused = 0;
    std::vector<FPending> Pending;
};

// Starts Program (a path in the game's form) with one argument, without
// waiting for it. False with the reason when it cannot be started.
bool appStartCopyDataPeer(const FString& Program, const FString& Argument, FString* OutError = nullptr);

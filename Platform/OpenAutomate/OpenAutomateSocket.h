// Local Unix-domain sockets for the automation protocol: connecting and
// listening with time limits, the peer check and framed messages.
#pragma once

#include "Platform/Core/LocalSocket.h"
#include "Platform/OpenAutomate/OpenAutomateProtocol.h"

#include <string>

// Owns one socket descriptor.
using FOASocket = FLocalSocket;

// Connects to the socket at Path within TimeoutSeconds.
bool OA_Connect(const std::string& Path, double TimeoutSeconds, FOASocket& Out, std::string& Error);
// Listens at Path, which must not exist yet.
bool OA_Listen(const std::string& Path, FOASocket& Out, std::string& Error);
// Waits up to TimeoutSeconds for one connection. When WakeFd is given and
// becomes readable first (a process that ended), answers false with
// bWoken set.
bool OA_Accept(const FOASocket& Listener, double TimeoutSeconds, FOASocket& Out, std::string& Error,
               int WakeFd = -1, bool* bWoken = nullptr);
// True when the process at the other end runs as this process's user.
bool OA_CheckPeerIsSameUser(const FOASocket& Socket, std::string& Error);

enum class EOAReceive
{
    Ok,
    Closed,   // the peer closed the connection before a frame began
    TimedOut, // no whole frame within the time limit
    BadFrame, // the frame is malformed
    IoError,
};

// Framed messages over a connected socket.
class FOAConnection
{
public:
    FOAConnection() = default;
    explicit FOAConnection(FOASocket InSocket) : Socket(std::move(InSocket)) {}

    bool IsOpen() const { return Socket.IsOpen(); }
    void Close() { Socket.Close(); }
    const FOASocket& GetSocket() const { return Socket; }

    bool Send(const FOAMessage& Message, double TimeoutSeconds, std::string& Error);
    // Sends raw bytes as they are (tests of the peer's checks use it).
    bool SendBytes(const std::vector<uint8>& Bytes, double TimeoutSeconds, std::string& Error);
    EOAReceive Receive(FOAMessage& Out, double TimeoutSeconds, std::string& Error);

private:
    FOASocket Socket;
};

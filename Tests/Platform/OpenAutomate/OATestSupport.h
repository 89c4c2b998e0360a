// Shared pieces of the automation tests: a private socket folder and a peer
// that runs on its own thread; logged lines are caught with FLogCapture.
#pragma once

#include "Platform/Core/Log.h"
#include "Platform/OpenAutomate/OpenAutomateSocket.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// A folder of its own under /tmp (socket paths must stay short).
class FOAScratchFolder
{
public:
    FOAScratchFolder()
    {
        std::string Template = "/tmp/oatest-XXXXXX";
        if (::mkdtemp(Template.data()))
            Path = Template;
    }
    ~FOAScratchFolder()
    {
        std::error_code Ignored;
        if (!Path.empty())
            std::filesystem::remove_all(Path, Ignored);
    }
    std::string Socket() const { return Path + "/oa.sock"; }
    std::string Path;
};

// Listens at a socket and runs Body on the first connection on a thread of
// its own; the destructor waits for it.
class FOAPeer
{
public:
    using FBody = std::function<void(FOAConnection&)>;

    FOAPeer(const std::string& SocketPath, FBody Body)
    {
        std::string Error;
        bListening = OA_Listen(SocketPath, Listener, Error);
        EXPECT_TRUE(bListening) << Error;
        Thread = std::thread(
            [this, Body = std::move(Body)]
            {
                FOASocket Client;
                std::string AcceptError;
                if (!bListening || !OA_Accept(Listener, 5.0, Client, AcceptError))
                    return;
                FOAConnection Connection(std::move(Client));
                Body(Connection);
            });
    }
    ~FOAPeer() { Join(); }
    void Join()
    {
        if (Thread.joinable())
            Thread.join();
    }

private:
    FOASocket Listener;
    bool bListening = false;
    std::thread Thread;
};

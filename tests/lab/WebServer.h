// Serves the web interface of every device on a wire, on port 80 of the device's own address.
#pragma once

#include "lab/WebSite.h"
#include "lab/Wire.h"

namespace Lab
{

class TWebServer
{
public:
    TWebServer(TPlant& plant, TWire& wire);
    ~TWebServer();

private:
    struct TConnection
    {
        TDescriptor Socket;
        std::string Received = {};
    };

    void Serve();
    // False when the connection is done with.
    bool Serve(TConnection& connection);

    TPlant& m_Plant;
    TWire& m_Wire;
    TDescriptor m_Listener;
    std::thread m_Thread;
};

} // namespace Lab

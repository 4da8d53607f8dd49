// Debian's TFTP server on port 69 of the test's network, for as long as this object lives.
#pragma once

#include <filesystem>

#include <sys/types.h>

class TTftpServer
{
public:
    // It serves, and may create, the files of this folder.
    explicit TTftpServer(const std::filesystem::path& folder);
    TTftpServer(const TTftpServer&) = delete;
    ~TTftpServer();

private:
    pid_t m_Process = 0;
};

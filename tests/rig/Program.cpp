#include "rig/Program.h"

#include "app/SingleInstance.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

namespace
{

constexpr int Patience = 60'000;

} // namespace

TProgram::TProgram() : TProgram(PROGRAM_FOLDER) {}

// The folder lies beside the real one, so that a hard link will do for a copy of the executable.
TProgram::TProgram(const QString& executableFolder) : m_Folder(executableFolder + "-XXXXXX")
{
    const std::filesystem::path from = executableFolder.toStdString();
    std::filesystem::create_hard_link(from / "trevalon", File("trevalon").toStdString());
    std::filesystem::copy_file(from / "devices.dev", File("devices.dev").toStdString());
}

QString TProgram::BuiltFile(const QString& name)
{
    return QString(PROGRAM_FOLDER "/") + name;
}

TProgram::~TProgram()
{
    m_Process.kill();
    m_Process.waitForFinished();
}

void TProgram::Start(const QStringList& arguments, const QProcessEnvironment& environment)
{
    m_Process.setProcessEnvironment(environment);
    m_Process.setWorkingDirectory(m_Folder.path());
    m_Process.start(File("trevalon"), arguments);
}

// The program hangs up on a caller from its event loop.
bool TProgram::AwaitWindow()
{
    for (const QDeadlineTimer deadline(Patience); !deadline.hasExpired() && !m_Process.waitForFinished(2);)
    {
        QLocalSocket call;
        call.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        call.connectToServer(TSingleInstance::SocketName());
        if (call.waitForConnected(Patience))
            return call.waitForDisconnected(Patience) && !m_Process.waitForFinished(1);
    }
    return false;
}

int TProgram::AwaitEnd()
{
    m_Process.waitForFinished(Patience);
    const bool hasEnded = m_Process.state() == QProcess::NotRunning && m_Process.exitStatus() == QProcess::NormalExit;
    return hasEnded ? m_Process.exitCode() : -1;
}

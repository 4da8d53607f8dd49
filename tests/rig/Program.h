// The built program as a process of its own, in a program folder of its own, which is also its working directory.
#pragma once

#include <QProcess>
#include <QTemporaryDir>

class TProgram
{
public:
    // A copy of this build's executable, or of the one in the folder given.
    TProgram();
    explicit TProgram(const QString& executableFolder);
    ~TProgram();

    QString File(const QString& name) const { return m_Folder.filePath(name); }

    void Start(const QStringList& arguments = {},
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    // Returns once the window is up and its event loop answers; false when the program ends instead.
    bool AwaitWindow();
    // The exit status, or -1 for a program that crashes or does not end.
    int AwaitEnd();

    qint64 Id() const { return m_Process.processId(); }

private:
    QTemporaryDir m_Folder;
    QProcess m_Process;
};

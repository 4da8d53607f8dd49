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
    // A file of this build's program folder.
    static QString BuiltFile(const QString& name);

    void Start(const QStringList& arguments = {},
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    // Returns once the window is up and its event loop answers; false when the program ends instead.
    bool AwaitWindow();
    // The exit status, or -1 for a program that crashes or does not end.
    int AwaitEnd();

    qint64 Id() const { return m_Process.processId(); }
    // What the program has written to its standard error so far.
    QString ErrorOutput() { return m_ErrorOutput += m_Process.readAllStandardError(); }

private:
    QTemporaryDir m_Folder;
    QProcess m_Process;
    QString m_ErrorOutput;
};

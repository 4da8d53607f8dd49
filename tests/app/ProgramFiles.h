// A fixture with an empty program folder of its own and a scripted desktop.
#pragma once

#include "app/files/FileText.h"
#include "ui/ProgramFolder.h"
#include "uisupport/ScriptedDesktop.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

class TProgramFiles : public testing::Test
{
protected:
    TProgramFiles() { Ui::SetProgramFolder(m_Folder.path()); }
    ~TProgramFiles() override { Ui::SetProgramFolder({}); }

    // Returns the file's path.
    static QString Write(const QString& name, const std::string& text)
    {
        EXPECT_TRUE(WriteWholeFile(Ui::ProgramFile(name).toStdString(), text));
        return Ui::ProgramFile(name);
    }

    static std::string Read(const QString& name)
    {
        return ReadWholeFile(Ui::ProgramFile(name).toStdString()).value_or("(no file)");
    }

    QTemporaryDir m_Folder;
    TScriptedDesktop m_Desktop;
};

#include "app/LogFrame.h"

#include "ui/Controls.h"
#include "ui/Layout.h"

#include <QPlainTextEdit>

using namespace Ui;

TLogFrame::TLogFrame()
{
    auto* log = Named("Log", new QPlainTextEdit);
    log->setReadOnly(true);
    log->setLineWrapMode(QPlainTextEdit::NoWrap);
    Column{Growing(log), Buttons{Button("&Clear", TPicture::Clear, [log] { log->clear(); })}}.Fill(this);
}

bool TLogFrame::Leave(bool)
{
    hide();
    return true;
}

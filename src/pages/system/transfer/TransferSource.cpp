#include "pages/system/transfer/TransferSource.h"

#include "netutil/Address.h"
#include "protocol/sessions/Transfers.h"
#include "ui/Text.h"

using namespace Ui;

TTransferSource::TTransferSource(const TFields& fields)
    : m_Local(RadioButton("Use &build-in support:")),
      m_Remote(RadioButton("Use &remote tftp server:")),
      m_Open(Button(fields.OpenCaption, TPicture::Open, [this] { OnOpen(); }))
{
    m_Local->setChecked(true);
    connect(m_Local, &QRadioButton::toggled, this, [this] { EventOnKindChange(); });
    m_Path->setReadOnly(true);
    m_Path->setFocusPolicy(Qt::ClickFocus);
    connect(m_ServerIp, &QLineEdit::textChanged, this, [this] { OnChanged(); });

    Row remote{"&TFTP Server IP:", m_ServerIp};
    if (fields.HasRemoteFile)
    {
        m_RemoteFile = new QLineEdit;
        m_RemoteFile->setToolTip(QString("At most %1 bytes").arg(Intp::TTftpRequest::NameSize));
        connect(m_RemoteFile, &QLineEdit::textChanged, this, [this] { OnChanged(); });
        remote.Add("&File Name:").Add(Wide(m_RemoteFile));
    }
    else
        remote.Add(Stretch{});

    Grid all{{m_Local, Row{Wide(Named("Path", m_Path)), m_Open}}, {m_Remote, remote}};
    for (const std::vector<TItem>& line : fields.NamingLines)
        all.Add(line);
    all.FillFlush(this);
    EnableFields();
}

uint32_t TTransferSource::ServerAddress() const
{
    return m_ServerIp->Ip().value_or(LimitedBroadcastIp);
}

std::string TTransferSource::RemoteFile() const
{
    return ToDevice(m_RemoteFile->text());
}

bool TTransferSource::IsRemoteValid() const
{
    if (m_RemoteFile && (RemoteFile().empty() || RemoteFile().size() > Intp::TTftpRequest::NameSize))
        return false;
    return IsValidIp(ServerAddress());
}

void TTransferSource::EventOnKindChange()
{
    EnableFields();
    OnChanged();
}

void TTransferSource::EnableFields()
{
    m_Path->setEnabled(IsBuiltin());
    m_Open->setEnabled(IsBuiltin());
    m_ServerIp->setEnabled(!IsBuiltin());
    if (m_RemoteFile)
        m_RemoteFile->setEnabled(!IsBuiltin());
}

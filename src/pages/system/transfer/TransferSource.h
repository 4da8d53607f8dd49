// The top of a transfer page: the choice between the built-in transfer and a TFTP server, with the fields of each.
#pragma once

#include "ui/AddressEdits.h"
#include "ui/Layout.h"

class TTransferSource : public QWidget
{
public:
    struct TFields
    {
        QString OpenCaption;
        bool HasRemoteFile = false;
        std::vector<std::vector<Ui::TItem>> NamingLines = {}; // the page's own, shown below the rest
    };

    explicit TTransferSource(const TFields& fields);

    std::function<void()> OnOpen;
    // The operator chose a kind of transfer or edited a TFTP field.
    std::function<void()> OnChanged;

    bool IsBuiltin() const { return m_Local->isChecked(); }

    QString Path() const { return m_Path->text(); }
    void SetPath(const QString& path) { m_Path->setText(path); }

    uint32_t ServerAddress() const;
    std::string RemoteFile() const;
    // Whether the server is a host's address and the file name, if there is one, fits the request.
    bool IsRemoteValid() const;

private:
    void EventOnKindChange();
    void EnableFields();

    QRadioButton* m_Local;
    QRadioButton* m_Remote;
    QLineEdit* m_Path = new QLineEdit;
    QPushButton* m_Open;
    Ui::TIpEdit* m_ServerIp = new Ui::TIpEdit;
    QLineEdit* m_RemoteFile = nullptr;
};

// The dialog in which the operator sets the discovery filter. Its texts are in Traditional Chinese.
#pragma once

#include "app/filter/DiscoveryFilter.h"
#include "app/filter/FilterDraft.h"
#include "ui/Controls.h"

#include <QDialog>

class QTableView;

// When the dialog is accepted, the filter already holds the operator's choice.
class TFilterForm : public QDialog
{
public:
    explicit TFilterForm(Filter::TDiscoveryFilter& filter, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* CreateSubnetPanel();
    QWidget* CreateRemotePanel();
    void ChooseMethod(Filter::TMethod method);
    void ShowDraft();
    void EnableListButtons();

    void EventOnRemoteIpChange();
    void EventOnRemoteAddClick();
    void EventOnRemoteAddRangeClick();
    void EventOnSaveClick();
    void EventOnLoadClick();
    void EventOnOkClick();

    Filter::TDiscoveryFilter& m_Filter;
    Filter::TFilterDraft m_Draft;

    QRadioButton* m_Subnet;
    QWidget* m_SubnetPanel;
    Ui::TComboBox* m_SubnetCombo;
    QRadioButton* m_RemoteCustom;
    QWidget* m_RemotePanel;
    QLineEdit* m_RemoteIp;
    QLineEdit* m_RemoteIpEnd;
    QTableView* m_RemoteList;
    QPushButton* m_RemoteClear;
    QPushButton* m_RemoteDelete;
};

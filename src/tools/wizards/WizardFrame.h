// The wizard centre: the page from which the operator opens a group wizard.
#pragma once

#include "pages/Module.h"

#include <QWidget>

class TWizardFrame final : public QWidget, public TModule
{
public:
    TWizardFrame();

    QString GetName() const override;
    QWidget* GetControl() override { return this; }
    void Notify(Intp::TDevice*, uint16_t, uint16_t) override { show(); }
    bool Leave(bool force) override;
    int Refresh(bool) override { return 0; }
};

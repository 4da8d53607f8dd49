// The "Log" page: a read-only text area and a button that empties it.
#pragma once

#include "pages/Module.h"

#include <QWidget>

class TLogFrame : public QWidget, public TModule
{
public:
    TLogFrame();

    QString GetName() const override { return "Log"; }
    QWidget* GetControl() override { return this; }
    void Notify(Intp::TDevice*, uint16_t, uint16_t) override { show(); }
    bool Leave(bool force) override;
    int Refresh(bool) override { return 0; }
};

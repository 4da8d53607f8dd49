// A heading above lines of a caption and a read-only value.
#pragma once

#include "ui/Controls.h"

class TValuePanel final : public QWidget
{
public:
    TValuePanel(const QString& heading, const QStringList& captions);

    // In the order of the captions.
    void Show(const QStringList& values);
    void ShowInAll(const QString& value);

private:
    std::vector<QLabel*> m_Values;
};

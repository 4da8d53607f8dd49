// The "About" box: the logo from the program folder, the product's name and its version.
#pragma once

#include <QDialog>
#include <QVersionNumber>

// The version that this program was built as.
QVersionNumber ProgramVersion();

class TAboutForm : public QDialog
{
public:
    explicit TAboutForm(QWidget* parent = nullptr, const QVersionNumber& version = ProgramVersion());
};

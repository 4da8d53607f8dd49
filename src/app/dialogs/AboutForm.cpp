#include "app/dialogs/AboutForm.h"

#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/ProgramFolder.h"
#include "ui/Text.h"

#include <QLayout>

using namespace Ui;

namespace
{

QString VersionText(const QVersionNumber& version)
{
    if (version.isNull())
        return "(No Version Info)";
    return QString::asprintf("Version %d.%d.%d (build %d)", version.segmentAt(0), version.segmentAt(1),
                             version.segmentAt(2), version.segmentAt(3));
}

} // namespace

QVersionNumber ProgramVersion()
{
    return QVersionNumber::fromString(TREVALON_VERSION);
}

TAboutForm::TAboutForm(QWidget* parent, const QVersionNumber& version) : QDialog(parent)
{
    Column content;
    if (const QPixmap picture(ProgramFile("rec/view/logo.gif")); !picture.isNull())
    {
        QLabel* logo = Named("Logo", Label());
        logo->setPixmap(picture);
        content.Add(logo);
    }

    QFont nameFont("Times New Roman", -1, QFont::Bold, true);
    nameFont.setStyleHint(QFont::Serif);
    nameFont.setPixelSize(24);
    QLabel* name = Label(ProductName);
    name->setFont(nameFont);

    setWindowTitle("About");
    content.Add(name).Add(Heading(VersionText(version))).Fill(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

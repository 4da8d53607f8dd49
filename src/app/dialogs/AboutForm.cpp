#include "app/dialogs/AboutForm.h"

#include "netutil/RegularFile.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/ProgramFolder.h"
#include "ui/Text.h"

#include <QFile>
#include <QLayout>

using namespace Ui;

namespace
{

// The logo takes a few kilobytes; a larger file is not one.
constexpr std::uint64_t LargestLogo = std::uint64_t{4} << 20;

// Nothing when the file cannot be read or is no picture.
QPixmap Logo()
{
    QPixmap picture;
    const auto bytes = ReadRegularFile(QFile::encodeName(ProgramFile("rec/view/logo.gif")).toStdString(), LargestLogo);
    if (bytes)
        picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), uint(bytes->size()));
    return picture;
}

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
    if (const QPixmap picture = Logo(); !picture.isNull())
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

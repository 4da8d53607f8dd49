// Where a password may go: to the devices that ask for it, and nowhere else.
#include "harness/BrowserOperator.h"
#include "lab/WebServer.h"
#include "rig/StationTest.h"

#include <QDirIterator>
#include <QStandardPaths>
#include <QtWidgets>

using namespace Operator;

namespace
{

constexpr char Password[] = "Pw-4e1f9c";

std::string Base64(const std::string& text)
{
    return QByteArray::fromStdString(text).toBase64().toStdString();
}

// Every file below the folder that holds one of the texts.
QStringList FilesHolding(const QString& folder, const std::vector<std::string>& texts)
{
    QStringList holding;
    for (QDirIterator file(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); file.hasNext();)
    {
        QFile content(file.next());
        if (!content.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = content.readAll();
        if (std::ranges::any_of(texts, [&](const std::string& text) { return bytes.contains(text.c_str()); }))
            holding << file.filePath();
    }
    return holding;
}

} // namespace

class Secrets : public TStationTest
{
protected:
    QString ProgramFolder() const { return QFileInfo(WriteFile("probe", "")).absolutePath(); }
};

TEST_F(Secrets, APasswordReachesOnlyTheDevicesThatAskForIt)
{
    testing::internal::CaptureStderr();
    Lab::TDevice &first = Add("first"), &second = Add("second");
    first.Password = second.Password = Password;
    Start();
    const Lab::TWebServer server(Plant, Wire());
    Discover();
    LoginAll(Password);
    Select(first);
    Select(second, Qt::ControlModifier);
    ClickRow(Find<QAbstractItemView>(Form(), "All Functions"), "System Information");
    WaitForPage(Form(), "/main.htm");
    RunScript(Form(), "document.forms[0].submit()");
    Await([&] { return Known(first).HasState(Intp::dsPostDone) && Known(second).HasState(Intp::dsPostDone); },
          "the posts");
    Desktop.WillAnswer(Ui::TAnswer::Ok);
    Trigger("Save Default Device");
    Desktop.WillAnswer(Ui::TAnswer::Ok);
    EXPECT_TRUE(Form().close());
    const std::string printed = testing::internal::GetCapturedStderr();

    // The web pages want the login as Basic authentication and in the "auth" cookie, and nowhere else.
    const std::vector<std::string> secrets{Password, Base64(Lab::FactoryUser + std::string(":") + Password)};
    const auto holdsSecret = [&](const std::string& text) {
        return std::ranges::any_of(secrets, [&](const std::string& secret) { return text.find(secret) != text.npos; });
    };
    Wire().With([&] {
        for (Lab::TDevice* device : {&first, &second})
        {
            const auto& requests = device->State<Lab::TWebSite>().Requests;
            ASSERT_FALSE(requests.empty());
            EXPECT_TRUE(holdsSecret(requests.back().Header("authorization")));
            for (const Lab::TWebRequest& request : requests)
            {
                EXPECT_FALSE(holdsSecret(request.Target + request.Body)) << request.Method << ' ' << request.Target;
                for (const auto& [name, value] : request.Headers)
                    EXPECT_TRUE(name == "authorization" || name == "cookie" || !holdsSecret(value)) << name;
            }
        }
    });
    EXPECT_FALSE(holdsSecret(printed)) << printed;
    EXPECT_TRUE(QFile::exists(ProgramFolder() + "/Setting.ini"));
    EXPECT_TRUE(QFile::exists(ProgramFolder() + "/DefaultDevice.xml"));
    for (const QString& folder : {ProgramFolder(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                                  QStandardPaths::writableLocation(QStandardPaths::CacheLocation)})
        EXPECT_THAT(FilesHolding(folder, secrets), testing::IsEmpty());
}

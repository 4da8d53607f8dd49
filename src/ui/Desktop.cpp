#include "ui/Desktop.h"

#include "platform/Launch.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QHash>
#include <QMessageBox>
#include <QPointer>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <deque>
#include <utility>

namespace Ui
{

// Over what their equality compares, so that notices which say the same are counted as one.
static size_t qHash(const TMessage& notice, size_t seed)
{
    return qHashMulti(seed, int(notice.Kind), notice.Title, notice.Text, notice.Detail);
}

namespace
{

// Further notices wait their turn, so that a burst of them cannot bury the screen.
constexpr size_t MostNoticesOnScreen = 4;

QMessageBox::Icon IconOf(TMessage::TKind kind)
{
    constexpr QMessageBox::Icon icons[] = {QMessageBox::Information, QMessageBox::Warning, QMessageBox::Critical,
                                           QMessageBox::Question};
    return icons[int(kind)];
}

QMessageBox::StandardButton ButtonOf(TAnswer answer)
{
    constexpr QMessageBox::StandardButton buttons[] = {QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::Yes,
                                                       QMessageBox::No};
    return buttons[int(answer)];
}

// Boxes belong to the main window, since a dialog may be gone before its last notice is read.
QWidget* MainWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowType() == Qt::Window)
            return window;
    return nullptr;
}

QMessageBox* NewBox(const TMessage& message)
{
    const QString text = message.Detail.isEmpty() ? message.Text : message.Text + "\n\n" + message.Detail;
    auto* box = new QMessageBox(IconOf(message.Kind), message.Title, {}, QMessageBox::NoButton, MainWindow());
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box->setAttribute(Qt::WA_QuitOnClose, false);
    return box;
}

class TRealDesktop : public TDesktop
{
public:
    void Show(const TMessage& notice) override
    {
        int& held = m_Held[notice];
        if (!notice.Further && held > 0)
            return;
        ++held;
        m_Waiting.push_back(notice);
        ShowWaiting();
    }

    TAnswer Ask(const TMessage& question, const std::vector<TAnswer>& answers) override
    {
        const QPointer<QMessageBox> box = NewBox(question);
        for (TAnswer answer : answers)
            box->addButton(ButtonOf(answer));
        box->setDefaultButton(ButtonOf(answers.front()));
        box->setEscapeButton(ButtonOf(answers.back()));
        const int pressed = box->exec();
        delete box;
        const auto given = std::ranges::find(answers, pressed, [](TAnswer answer) { return int(ButtonOf(answer)); });
        return given == answers.end() ? answers.back() : *given;
    }

    std::optional<QString> Choose(TChooser chooser, const TFileChoice& choice) override
    {
        QFileDialog dialog(QApplication::activeWindow(), choice.Title, choice.Path, choice.Filter);
        dialog.setDefaultSuffix(choice.DefaultSuffix);
        if (chooser == TChooser::SaveFile)
            dialog.setAcceptMode(QFileDialog::AcceptSave);
        else
            dialog.setFileMode(chooser == TChooser::Folder ? QFileDialog::Directory : QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::ShowDirsOnly, chooser == TChooser::Folder);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }

    // The desktop's opener, with none of this program's descriptors, such as the web engine's sockets. Without one,
    // Qt's own way still finds a browser, though that one may hold them.
    void Open(const QString& url) override
    {
        const QString opener = QStandardPaths::findExecutable("xdg-open");
        if (opener.isEmpty())
            QDesktopServices::openUrl(QUrl::fromUserInput(url));
        else
            Platform::LaunchDetached(QFile::encodeName(opener).toStdString(),
                                     {QUrl::fromUserInput(url).toEncoded().toStdString()});
    }

private:
    void ShowWaiting()
    {
        while (!m_Waiting.empty() && m_OnScreen.size() < MostNoticesOnScreen)
        {
            const TMessage notice = m_OnScreen.emplace_back(std::move(m_Waiting.front()));
            m_Waiting.pop_front();
            QMessageBox* box = NewBox(notice);
            box->addButton(QMessageBox::Ok);
            box->setAttribute(Qt::WA_DeleteOnClose);
            // Only a modal box can be closed while a modal dialog is open.
            box->setModal(QApplication::activeModalWidget() != nullptr);
            const auto lost = QObject::connect(box, &QObject::destroyed, [this, notice] { Forget(notice); });
            QObject::connect(box, &QDialog::finished, [this, notice, lost] {
                QObject::disconnect(lost);
                Closed(notice);
                ShowWaiting();
            });
            box->show();
        }
    }

    // Only its own entry, since a further notice may be on screen beside an identical one.
    void Closed(const TMessage& notice)
    {
        if (const auto shown = std::ranges::find(m_OnScreen, notice); shown != m_OnScreen.end())
        {
            m_OnScreen.erase(shown);
            Release(notice);
        }
    }

    void Release(const TMessage& notice)
    {
        const auto held = m_Held.find(notice);
        if (held != m_Held.end() && --*held <= 0)
            m_Held.erase(held);
    }

    // The box went with its window, and nobody is left to read the rest.
    void Forget(const TMessage& notice)
    {
        Closed(notice);
        for (const TMessage& waiting : m_Waiting)
            Release(waiting);
        m_Waiting.clear();
    }

    std::vector<TMessage> m_OnScreen;
    std::deque<TMessage> m_Waiting;
    // How many of each are on screen or waiting, so that a plain notice is looked up at once however many wait.
    QHash<TMessage, int> m_Held;
};

TDesktop* Replacement = nullptr;

} // namespace

TDesktop* SetDesktop(TDesktop* desktop)
{
    return std::exchange(Replacement, desktop);
}

TDesktop& Desktop()
{
    static TRealDesktop real;
    return Replacement ? *Replacement : real;
}

} // namespace Ui

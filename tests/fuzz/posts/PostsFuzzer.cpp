// Whatever another local program sends to the post listener, in whatever pieces, only a post with a ticket gets
// through, once, and with bytes that were sent.
#include "pages/system/web/PostListener.h"
#include "support/PrivateNetwork.h"

#include <QCoreApplication>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

#include <sys/socket.h>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    EnterPrivateNetwork();
    static const QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QUrl device("http://10.0.0.1/form");
    TPostListener listener;
    const QUrl ticket = listener.IssueTicket(TFormPost{device, device}).value();
    const QByteArray requestLine = "POST " + ticket.path().toLatin1() + ' ';
    const QByteArray phrases[] = {
        requestLine + "HTTP/1.1\r\n",
        "Content-Length: 3\r\n",
        "Content-Type: text/plain\r\n",
        "Content-Length: ",
        "\r\n",
        "POST ",
        ticket.path().toLatin1(),
        QByteArray(30'000, 'a'),
    };

    QByteArray sent;
    bool isExpected = true;
    const auto admit = [&](const QUrl& url) {
        if (!std::exchange(isExpected, false) || url != device || !sent.contains(requestLine.chopped(1)))
            std::abort();
    };
    listener.OnSentBack = admit;
    listener.OnPost = [&](const TFormPost& post) {
        admit(post.Url);
        if (post.Body.isEmpty() || !sent.contains("\r\n\r\n" + post.Body) || post.ContentType.contains('\n'))
            std::abort();
    };

    QTcpSocket caller;
    caller.setProxy(QNetworkProxy::NoProxy);
    caller.connectToHost(QHostAddress::LocalHost, uint16_t(ticket.port()));
    if (!caller.waitForConnected())
        std::abort();
    caller.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // Connections that linger after their end would use up the ports in a long run.
    const linger none{1, 0};
    setsockopt(int(caller.socketDescriptor()), SOL_SOCKET, SO_LINGER, &none, sizeof none);
    QCoreApplication::processEvents();

    for (FuzzedDataProvider input(data, size); input.remaining_bytes() > 0;)
    {
        const size_t step = input.ConsumeIntegralInRange<size_t>(0, std::size(phrases) + 1);
        if (step > std::size(phrases))
        {
            listener.DiscardExpected();
            isExpected = false;
        }
        const QByteArray piece =
            step < std::size(phrases) ? phrases[step] : QByteArray::fromStdString(input.ConsumeRandomLengthString());
        if (caller.state() != QAbstractSocket::ConnectedState)
            break;
        sent += piece;
        caller.write(piece);
        caller.flush();
        QCoreApplication::processEvents();
    }
    return 0;
}

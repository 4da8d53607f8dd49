// A form as the browser would have sent it.
#pragma once

#include <QByteArray>
#include <QUrl>

struct TFormPost
{
    QUrl Url;
    QUrl Referer;
    QByteArray ContentType = {};
    QByteArray Body = {};
};

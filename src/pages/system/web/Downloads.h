// Offers what a device sends as a file for saving. It is often the device's configuration, so only its owner may
// read it.
#pragma once

#include <QByteArray>
#include <QString>

class QWebEngineDownloadRequest;

// Both wait for the operator's choice.
void OfferDownload(QWebEngineDownloadRequest& download);
void OfferDownload(const QString& fileName, const QByteArray& content);

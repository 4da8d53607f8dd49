// The program's XML files, the device lists and the discovery filter's file: written from a small tree of elements,
// and read as a stream, so that reading a file takes only the memory of what the reader keeps of it.
#pragma once

#include "netutil/RegularFile.h"

#include <QFile>
#include <QString>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

struct TXmlElement
{
    explicit TXmlElement(QString name, QString text = {});

    // The reference lasts until the next child is added.
    TXmlElement& AddChild(const QString& name, const QString& text = {});

    QString Name;
    QString Text;
    QXmlStreamAttributes Attributes;
    std::vector<TXmlElement> Children;
};

// On failure the old file stays.
bool SaveXml(const std::filesystem::path& path, const TXmlElement& root);

// Walks a file from element to element in document order, at any depth.
class TXmlStream
{
public:
    // Reads nothing unless the path names a regular file of at most `largest` bytes that can be opened, and stops
    // within a block past that size if the file grows while read.
    TXmlStream(const std::filesystem::path& path, std::uint64_t largest);

    // Moves to the start of the next element. False at the end of the file, and at its first fault.
    bool NextElement();

    // Of the element reached: 1 for the root.
    int Depth() const { return m_Depth; }
    QStringView Name() const { return m_Reader.qualifiedName(); }
    // The view lasts until the stream moves on.
    std::optional<QStringView> Attribute(QStringView name) const;

    // The element's own text, trimmed: what its children hold is left out. Reads on to the element's end, so that
    // the next element is the one after it.
    QString ReadText();

    // The whole file has been read, and it is one well-formed document.
    bool IsComplete() const;

private:
    bool IsWithinSize() const { return m_File.pos() <= qint64(m_Largest); }

    const std::uint64_t m_Largest;
    // Owns the descriptor that the QFile reads.
    const TRegularFile m_Source;
    QFile m_File;
    QXmlStreamReader m_Reader;
    int m_Depth = 0;
    bool m_HasRoot = false;
};

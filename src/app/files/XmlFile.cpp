#include "app/files/XmlFile.h"

#include "app/files/FileText.h"

#include <QXmlStreamWriter>

namespace
{

void WriteElement(QXmlStreamWriter& out, const TXmlElement& element)
{
    out.writeStartElement(element.Name);
    out.writeAttributes(element.Attributes);
    if (!element.Text.isEmpty())
        out.writeCharacters(element.Text);
    for (const TXmlElement& child : element.Children)
        WriteElement(out, child);
    out.writeEndElement();
}

} // namespace

TXmlElement::TXmlElement(QString name, QString text) : Name(std::move(name)), Text(std::move(text)) {}

TXmlElement& TXmlElement::AddChild(const QString& name, const QString& text)
{
    return Children.emplace_back(name, text);
}

bool SaveXml(const std::filesystem::path& path, const TXmlElement& root)
{
    QByteArray bytes;
    QXmlStreamWriter out(&bytes);
    out.setAutoFormatting(true);
    out.setAutoFormattingIndent(2);
    out.writeStartDocument("1.0");
    WriteElement(out, root);
    out.writeEndDocument();
    return WriteWholeFile(path, bytes.toStdString());
}

TXmlStream::TXmlStream(const std::filesystem::path& path, std::uint64_t largest)
    : m_Largest(largest), m_Source(path, largest)
{
    if (m_Source.IsOpen() && m_File.open(m_Source.Descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        m_Reader.setDevice(&m_File);
}

bool TXmlStream::NextElement()
{
    while (m_Reader.device() && !m_Reader.atEnd() && IsWithinSize())
    {
        const QXmlStreamReader::TokenType token = m_Reader.readNext();
        if (token == QXmlStreamReader::StartElement)
        {
            m_HasRoot = true;
            ++m_Depth;
            return true;
        }
        if (token == QXmlStreamReader::EndElement)
            --m_Depth;
    }
    return false;
}

std::optional<QStringView> TXmlStream::Attribute(QStringView name) const
{
    // The reader holds the element's attributes until it moves on; a const copy shares them and copies none.
    const QXmlStreamAttributes attributes = m_Reader.attributes();
    for (const QXmlStreamAttribute& attribute : attributes)
        if (attribute.qualifiedName() == name)
            return attribute.value();
    return std::nullopt;
}

QString TXmlStream::ReadText()
{
    QString text;
    for (int inside = 0; inside >= 0 && !m_Reader.atEnd() && IsWithinSize();)
    {
        const QXmlStreamReader::TokenType token = m_Reader.readNext();
        if (token == QXmlStreamReader::Characters && inside == 0)
            text += m_Reader.text();
        else if (token == QXmlStreamReader::StartElement)
            ++inside;
        else if (token == QXmlStreamReader::EndElement && --inside < 0)
            --m_Depth;
    }
    return text.trimmed();
}

bool TXmlStream::IsComplete() const
{
    return m_HasRoot && m_Reader.atEnd() && !m_Reader.hasError() && m_File.error() == QFile::NoError && IsWithinSize();
}

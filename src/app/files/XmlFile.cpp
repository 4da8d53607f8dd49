#include "app/files/XmlFile.h"

#include "app/files/FileText.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace
{

// None of our formats nests this far. Deeper elements are skipped, so that no file can exhaust the stack.
constexpr int MaxDepth = 8;

TXmlElement ReadElement(QXmlStreamReader& in, int depth)
{
    TXmlElement element(in.qualifiedName().toString());
    element.Attributes = in.attributes();
    while (!in.atEnd() && in.readNext() != QXmlStreamReader::EndElement)
    {
        if (in.isCharacters())
            element.Text += in.text();
        else if (in.isStartElement() && depth < MaxDepth)
            element.Children.push_back(ReadElement(in, depth + 1));
        else if (in.isStartElement())
            in.skipCurrentElement();
    }
    element.Text = element.Text.trimmed();
    return element;
}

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

const TXmlElement* TXmlElement::Child(const QString& name) const
{
    const auto child = std::ranges::find(Children, name, &TXmlElement::Name);
    return child == Children.end() ? nullptr : &*child;
}

std::optional<QString> TXmlElement::Attribute(const QString& name) const
{
    if (!Attributes.hasAttribute(name))
        return std::nullopt;
    return Attributes.value(name).toString();
}

TXmlElement& TXmlElement::AddChild(const QString& name, const QString& text)
{
    return Children.emplace_back(name, text);
}

std::optional<TXmlElement> LoadXml(const std::filesystem::path& path)
{
    const auto bytes = ReadWholeFile(path);
    if (!bytes)
        return std::nullopt;
    QXmlStreamReader in(QByteArray::fromStdString(*bytes));
    if (!in.readNextStartElement())
        return std::nullopt;
    TXmlElement root = ReadElement(in, 1);
    while (!in.atEnd())
        in.readNext();
    if (in.hasError())
        return std::nullopt;
    return root;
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

// Small XML documents as a tree of elements: the device lists and the discovery filter's file.
#pragma once

#include <QString>
#include <QXmlStreamAttributes>

#include <filesystem>
#include <optional>
#include <vector>

struct TXmlElement
{
    explicit TXmlElement(QString name, QString text = {});

    // The first child of that name, or null.
    const TXmlElement* Child(const QString& name) const;
    std::optional<QString> Attribute(const QString& name) const;

    // The reference lasts until the next child is added.
    TXmlElement& AddChild(const QString& name, const QString& text = {});

    QString Name;
    QString Text;
    QXmlStreamAttributes Attributes;
    std::vector<TXmlElement> Children;
};

// The root element; nothing when the file cannot be read or is not well-formed to its end.
std::optional<TXmlElement> LoadXml(const std::filesystem::path& path);

// On failure the old file stays.
bool SaveXml(const std::filesystem::path& path, const TXmlElement& root);

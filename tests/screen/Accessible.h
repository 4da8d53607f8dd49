// One element of what a program shows to assistive technology, reached over the AT-SPI bus: a window, a button, a
// cell of a table. A copy refers to the same element, which may be gone by the time it is asked.
#pragma once

#include <QDBusConnection>
#include <QRect>

#include <vector>

class TAccessible
{
public:
    // The AT-SPI states that tests look at, by their number in the protocol.
    enum class TState
    {
        Active = 1, // a window that has the keyboard
        Checked = 4,
        Enabled = 8,
        Focused = 12,
        Selected = 23,
        Showing = 25,
    };

    TAccessible() = default;
    TAccessible(const QDBusConnection& bus, const QString& service, const QString& path);

    // The desktop, whose children are the programs.
    static TAccessible Desktop(const QDBusConnection& bus);

    bool IsNull() const { return m_Path.isEmpty(); }
    // As the program names it on the bus: "push button", "tree item", "cell", "web document".
    QString Role() const;
    QString Name() const;
    // What a text, a label or a cell shows; the name where there is no text.
    QString Text() const;
    bool Has(TState state) const;
    std::vector<TAccessible> Children() const;
    TAccessible Parent() const;
    // In screen pixels.
    QRect Extents() const;

    // Starts the first of the actions that it offers, without waiting for its end: a button that opens a modal box
    // returns only once the box is closed. False when it offers none of them.
    bool Act(const QStringList& actions) const;
    bool SetText(const QString& text) const;

    // "push button 'OK'".
    QString Describe() const;

private:
    QVariant Property(const char* interface, const char* name) const;
    QDBusMessage Call(const char* interface, const char* method, const QVariantList& arguments = {}) const;

    QDBusConnection m_Bus{QString()};
    QString m_Service;
    QString m_Path;
};

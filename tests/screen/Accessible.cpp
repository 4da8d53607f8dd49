#include "screen/Accessible.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace
{

// A busy program answers late, and a program that is gone at once.
constexpr int CallTime = 5'000;
constexpr uint ScreenCoordinates = 0;

} // namespace

TAccessible::TAccessible(const QDBusConnection& bus, const QString& service, const QString& path)
    : m_Bus(bus), m_Service(service), m_Path(path)
{}

TAccessible TAccessible::Desktop(const QDBusConnection& bus)
{
    return {bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"};
}

QString TAccessible::Role() const
{
    const QDBusMessage reply = Call("org.a11y.atspi.Accessible", "GetRoleName");
    return reply.arguments().value(0).toString();
}

QString TAccessible::Name() const
{
    return Property("org.a11y.atspi.Accessible", "Name").toString();
}

QString TAccessible::Text() const
{
    const QDBusMessage reply = Call("org.a11y.atspi.Text", "GetText", {0, -1});
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toString() : Name();
}

bool TAccessible::Has(TState state) const
{
    const QDBusMessage reply = Call("org.a11y.atspi.Accessible", "GetState");
    const auto words = qdbus_cast<QList<uint>>(reply.arguments().value(0));
    const int bit = int(state);
    return words.size() > bit / 32 && (words[bit / 32] >> (bit % 32) & 1);
}

std::vector<TAccessible> TAccessible::Children() const
{
    const QDBusMessage reply = Call("org.a11y.atspi.Accessible", "GetChildren");
    std::vector<TAccessible> children;
    if (reply.type() != QDBusMessage::ReplyMessage)
        return children;
    const auto list = reply.arguments().value(0).value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd())
    {
        QString service;
        QDBusObjectPath path;
        list.beginStructure();
        list >> service >> path;
        list.endStructure();
        children.emplace_back(m_Bus, service, path.path());
    }
    list.endArray();
    return children;
}

TAccessible TAccessible::Parent() const
{
    const auto reference = Property("org.a11y.atspi.Accessible", "Parent").value<QDBusArgument>();
    QString service;
    QDBusObjectPath path;
    reference.beginStructure();
    reference >> service >> path;
    reference.endStructure();
    return {m_Bus, service, path.path()};
}

QRect TAccessible::Extents() const
{
    const QDBusMessage reply = Call("org.a11y.atspi.Component", "GetExtents", {ScreenCoordinates});
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {};
    const auto box = reply.arguments().value(0).value<QDBusArgument>();
    int x = 0, y = 0, width = 0, height = 0;
    box.beginStructure();
    box >> x >> y >> width >> height;
    box.endStructure();
    return {x, y, width, height};
}

bool TAccessible::Act(const QStringList& actions) const
{
    const QDBusMessage reply = Call("org.a11y.atspi.Action", "GetActions");
    const auto list = reply.arguments().value(0).value<QDBusArgument>();
    QStringList offered;
    list.beginArray();
    while (!list.atEnd())
    {
        QString name, description, keys;
        list.beginStructure();
        list >> name >> description >> keys;
        list.endStructure();
        offered << name;
    }
    list.endArray();
    for (const QString& action : actions)
        if (const qsizetype index = offered.indexOf(action); index >= 0)
        {
            QDBusMessage call = QDBusMessage::createMethodCall(m_Service, m_Path, "org.a11y.atspi.Action", "DoAction");
            call << int(index);
            return m_Bus.send(call);
        }
    return false;
}

bool TAccessible::SetText(const QString& text) const
{
    const QDBusMessage reply = Call("org.a11y.atspi.EditableText", "SetTextContents", {text});
    return reply.arguments().value(0).toBool();
}

QString TAccessible::Describe() const
{
    return QString("%1 '%2'").arg(Role(), Name());
}

QVariant TAccessible::Property(const char* interface, const char* name) const
{
    const QDBusMessage reply =
        m_Bus.call(QDBusMessage::createMethodCall(m_Service, m_Path, "org.freedesktop.DBus.Properties", "Get")
                       << QString(interface) << QString(name),
                   QDBus::Block, CallTime);
    return reply.arguments().value(0).value<QDBusVariant>().variant();
}

QDBusMessage TAccessible::Call(const char* interface, const char* method, const QVariantList& arguments) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(m_Service, m_Path, interface, method);
    call.setArguments(arguments);
    return m_Bus.call(call, QDBus::Block, CallTime);
}

#include "screen/ScreenOperator.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace
{

using TState = TAccessible::TState;

constexpr int PollTime = 100;
constexpr int ToolTime = 10'000;

bool IsShown(const TAccessible& element)
{
    return element.Has(TState::Showing);
}

} // namespace

TScreenOperator::TScreenOperator(const TVirtualScreen& screen)
    : m_Bus(screen.AccessibilityBus()), m_Environment(screen.Environment())
{}

TAccessible TScreenOperator::Application(const QString& name, TSeconds patience)
{
    const TAccessible desktop = TAccessible::Desktop(m_Bus);
    TAccessible found;
    Await(
        [&] {
            for (const TAccessible& program : desktop.Children())
                if (program.Name() == name && !program.Children().empty())
                    found = program;
            return !found.IsNull();
        },
        "the program " + name, patience);
    return found;
}

TAccessible TScreenOperator::Find(const TAccessible& within, const QString& role, const QString& name,
                                  TSeconds patience)
{
    std::optional<TAccessible> found;
    const QDeadlineTimer deadline(patience);
    while (!(found = FindNow(within, role, name)))
    {
        if (deadline.hasExpired())
            Fail(QString("%1 '%2'").arg(role, name), within);
        QThread::msleep(PollTime);
    }
    return *found;
}

std::optional<TAccessible> TScreenOperator::FindNow(const TAccessible& within, const QString& role, const QString& name)
{
    return FindFirst(within, role, name, false);
}

std::vector<TAccessible> TScreenOperator::All(const TAccessible& within, const QString& role)
{
    std::vector<TAccessible> found;
    Visit(within, false, [&](const TAccessible& element) {
        if (element.Role() == role)
            found.push_back(element);
        return true;
    });
    return found;
}

std::optional<TAccessible> TScreenOperator::FindHidden(const TAccessible& within, const QString& role,
                                                       const QString& name)
{
    return FindFirst(within, role, name, true);
}

TAccessible TScreenOperator::Window(const TAccessible& program, const QString& role, const QString& title,
                                    TSeconds patience)
{
    std::optional<TAccessible> found;
    const QDeadlineTimer deadline(patience);
    while (!(found = FindWindow(program, [&](const TAccessible& window) {
                 return window.Role() == role && window.Name() == title && window.Has(TState::Active);
             })))
    {
        if (deadline.hasExpired())
            Fail(QString("%1 '%2' with the keyboard").arg(role, title), program);
        QThread::msleep(PollTime);
    }
    return *found;
}

void TScreenOperator::AwaitGone(const TAccessible& element, const QString& what, TSeconds patience)
{
    Await([&] { return !IsShown(element); }, what, patience);
}

void TScreenOperator::Press(const TAccessible& within, const QString& role, const QString& name, TSeconds patience)
{
    const TAccessible control = Find(within, role, name, patience);
    Await([&] { return control.Has(TState::Enabled); }, control.Describe() + " enabled", patience);
    if (!control.Act({"Press", "Toggle"}))
        Fail(control.Describe() + " to press", within);
}

void TScreenOperator::Choose(const TAccessible& window, const QStringList& path)
{
    const TAccessible bar = Find(window, "menu bar", "");
    TAccessible menu = bar;
    for (const QString& item : path)
    {
        const std::optional<TAccessible> found = FindHidden(menu, "menu item", item);
        if (!found)
            Fail("the menu item " + item, bar);
        menu = *found;
    }
    if (!menu.Act({"Press", "Toggle"}))
        Fail("the menu command " + path.join(" > "), bar);
}

void TScreenOperator::Answer(const TAccessible& program, const QString& text, const QString& button, TSeconds patience)
{
    std::optional<TAccessible> box;
    const QDeadlineTimer deadline(patience);
    while (!(box = FindWindow(program,
                              [&](const TAccessible& window) { return FindNow(window, "label", text).has_value(); })))
    {
        if (deadline.hasExpired())
            Fail("box that says " + text, program);
        QThread::msleep(PollTime);
    }
    Press(*box, "push button", button);
    AwaitGone(*box, "the box to close: " + text);
}

void TScreenOperator::Click(const TAccessible& element, const QString& modifiers)
{
    const QPoint middle = element.Extents().center();
    QStringList arguments{"mousemove", "--sync", QString::number(middle.x()), QString::number(middle.y())};
    if (!modifiers.isEmpty())
        arguments << "keydown" << modifiers;
    arguments << "click" << "1";
    if (!modifiers.isEmpty())
        arguments << "keyup" << modifiers;
    Xdotool(arguments);
}

void TScreenOperator::DoubleClick(const TAccessible& element)
{
    const QPoint middle = element.Extents().center();
    Xdotool({"mousemove", "--sync", QString::number(middle.x()), QString::number(middle.y()), "click", "--repeat", "2",
             "--delay", "80", "1"});
}

void TScreenOperator::ClickAt(QPoint place)
{
    Xdotool({"mousemove", "--sync", QString::number(place.x()), QString::number(place.y()), "click", "1"});
}

void TScreenOperator::TypeInto(const TAccessible& field, const QString& text)
{
    TypeSecretInto(field, text);
    Await([&] { return field.Text() == text; }, QString("%1 to read '%2'").arg(field.Describe(), text));
}

void TScreenOperator::TypeSecretInto(const TAccessible& field, const QString& text)
{
    Click(field);
    Await([&] { return field.Has(TState::Focused); }, field.Describe() + " focused");
    Keys("ctrl+a");
    Type(text);
    Keys("Tab");
    Await([&] { return !field.Has(TState::Focused); }, field.Describe() + " left");
}

void TScreenOperator::Type(const QString& text)
{
    Xdotool({"type", "--delay", "10", text});
}

void TScreenOperator::Keys(const QString& keys)
{
    Xdotool({"key", "--delay", "20", keys});
}

void TScreenOperator::Await(const std::function<bool()>& condition, const QString& what, TSeconds patience)
{
    const QDeadlineTimer deadline(patience);
    while (!condition())
    {
        if (deadline.hasExpired())
            throw std::runtime_error("Waited in vain for " + what.toStdString());
        QCoreApplication::processEvents();
        QThread::msleep(PollTime);
    }
}

QString TScreenOperator::Dump(const TAccessible& within)
{
    QString lines;
    const std::function<void(const TAccessible&, int)> dump = [&](const TAccessible& element, int depth) {
        if (!IsShown(element) && depth > 0)
            return;
        const QString role = element.Role();
        if (role != "filler" && role != "panel")
            lines += QString(depth * 2, ' ') + element.Describe() +
                     (role == "text" ? " = '" + element.Text() + "'" : QString()) + '\n';
        for (const TAccessible& child : element.Children())
            dump(child, depth + 1);
    };
    dump(within, 0);
    return lines;
}

std::optional<TAccessible> TScreenOperator::FindWindow(const TAccessible& program,
                                                       const std::function<bool(const TAccessible&)>& test)
{
    for (const TAccessible& window : program.Children())
        if (IsShown(window) && test(window))
            return window;
    return std::nullopt;
}

std::optional<TAccessible> TScreenOperator::FindFirst(const TAccessible& within, const QString& role,
                                                      const QString& name, bool hiddenToo)
{
    std::optional<TAccessible> found;
    Visit(within, hiddenToo, [&](const TAccessible& element) {
        if (element.Role() == role && element.Name() == name)
            found = element;
        return !found;
    });
    return found;
}

// Depth first. A visitor that returns false ends the walk.
void TScreenOperator::Visit(const TAccessible& element, bool hiddenToo,
                            const std::function<bool(const TAccessible&)>& visitor)
{
    bool goesOn = true;
    const std::function<void(const TAccessible&, bool)> visit = [&](const TAccessible& node, bool isRoot) {
        if (!goesOn || (!hiddenToo && !isRoot && !IsShown(node)))
            return;
        if (!isRoot)
            goesOn = visitor(node);
        if (!goesOn)
            return;
        for (const TAccessible& child : node.Children())
            visit(child, false);
    };
    visit(element, true);
}

void TScreenOperator::Xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.setProcessEnvironment(m_Environment);
    tool.start("xdotool", arguments);
    if (!tool.waitForFinished(ToolTime) || tool.exitCode() != 0)
        throw std::runtime_error("xdotool " + arguments.join(' ').toStdString() +
                                 " failed: " + tool.readAllStandardError().toStdString());
}

void TScreenOperator::Fail(const QString& what, const TAccessible& within)
{
    throw std::runtime_error("Found no " + what.toStdString() + " among\n" + Dump(within).toStdString());
}

// An operator at a virtual screen: finds controls by role and name on the accessibility bus, presses them there, and
// uses the mouse and the keyboard (through XTEST) where a person would. Every wait has a deadline, and a wait in vain
// throws, telling what was on the screen.
//
//     TScreenOperator hands(screen);
//     const TAccessible program = hands.Application("Trevalon");
//     hands.Press(program, "push button", "Discovery");
//     hands.Click(hands.Find(program, "tree item", "Core A"), "ctrl");
#pragma once

#include "screen/Accessible.h"
#include "screen/VirtualScreen.h"

#include <chrono>
#include <functional>

class TScreenOperator
{
public:
    using TSeconds = std::chrono::seconds;
    // Long enough for a loaded machine, short enough that a hang fails fast.
    static constexpr TSeconds Patience{20};

    explicit TScreenOperator(const TVirtualScreen& screen);

    // The program's root, once it has shown a window.
    TAccessible Application(const QString& name, TSeconds patience = Patience);
    // The first element below `within` that is shown and has that role and name; hidden parts are not searched.
    TAccessible Find(const TAccessible& within, const QString& role, const QString& name, TSeconds patience = Patience);
    std::optional<TAccessible> FindNow(const TAccessible& within, const QString& role, const QString& name);
    // All that are shown, in the tree's order.
    std::vector<TAccessible> All(const TAccessible& within, const QString& role);
    // The same for elements hidden at the moment, such as the items of a closed menu.
    std::optional<TAccessible> FindHidden(const TAccessible& within, const QString& role, const QString& name);

    // A window of the program by its role and title ("dialog", "Login"), once it is shown and has the keyboard. Until
    // then the mouse and the keys reach the window below, which drops them while a modal box is coming up.
    TAccessible Window(const TAccessible& program, const QString& role, const QString& title,
                       TSeconds patience = Patience);
    // Until the element is no longer shown: a window closed, a page left.
    void AwaitGone(const TAccessible& element, const QString& what, TSeconds patience = Patience);

    // Waits until the control is enabled, then presses it through the bus. It returns before the press takes effect:
    // Qt animates the click and acts on it about 100 ms later. Before the next mouse or key action, wait for what the
    // press does (a window shown or gone, a control of the next page shown): until then the mouse and the keys reach
    // the screen as it was, and a modal box that is still up drops them.
    void Press(const TAccessible& within, const QString& role, const QString& name, TSeconds patience = Patience);
    // A menu command by its path: {"Settings", "System Config"}. It too returns before the command takes effect.
    void Choose(const TAccessible& window, const QStringList& path);
    // A message box that shows this text: presses its button and returns once it has gone.
    void Answer(const TAccessible& program, const QString& text, const QString& button, TSeconds patience = Patience);

    // The mouse, on the middle of an element, with keys held ("ctrl", "shift").
    void Click(const TAccessible& element, const QString& modifiers = {});
    void DoubleClick(const TAccessible& element);
    void ClickAt(QPoint place);
    // Replaces a field's text as a person does: click, select all, type, and Tab to leave it. Returns once the field
    // has given up the focus, which it does only after the keys before the Tab, and shows the text.
    void TypeInto(const TAccessible& field, const QString& text);
    // The same for a password, whose field shows no text: that the focus has moved on is all there is to wait for.
    void TypeSecretInto(const TAccessible& field, const QString& text);
    void Type(const QString& text);
    // xdotool's names: "Return", "ctrl+a". The keys go to the window that has the keyboard.
    void Keys(const QString& keys);

    void Await(const std::function<bool()>& condition, const QString& what, TSeconds patience = Patience);
    // One line for each shown element, indented by depth, for a message on failure.
    QString Dump(const TAccessible& within);

private:
    // The first of the program's windows that shows and passes the test.
    std::optional<TAccessible> FindWindow(const TAccessible& program,
                                          const std::function<bool(const TAccessible&)>& test);
    std::optional<TAccessible> FindFirst(const TAccessible& within, const QString& role, const QString& name,
                                         bool hiddenToo);
    void Visit(const TAccessible& element, bool hiddenToo, const std::function<bool(const TAccessible&)>& visitor);
    void Xdotool(const QStringList& arguments);
    [[noreturn]] void Fail(const QString& what, const TAccessible& within);

    QDBusConnection m_Bus;
    QProcessEnvironment m_Environment;
};

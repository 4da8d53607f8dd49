// Layouts that read like the screen:
//
//     Column{
//         Form{{"&Server:", m_Server}, {"&Interval:", Row{m_Interval, "sec"}}},
//         Stretch{},
//         Buttons{m_Apply},
//     }.Fill(this);
//
// Create the widgets without a parent: they are adopted in reading order, which is then the tab order.
#pragma once

#include <QString>

#include <initializer_list>
#include <vector>

class QBoxLayout;
class QFormLayout;
class QGridLayout;
class QGroupBox;
class QLayout;
class QWidget;

namespace Ui
{

// Takes up the room that is left over.
struct Stretch
{
};

// A widget, a nested layout, a stretch, or a text that becomes a label.
class TItem
{
public:
    TItem(QWidget* widget) : m_Widget(widget) {}
    TItem(QLayout* layout) : m_Layout(layout) {}
    TItem(const QString& text);
    TItem(const char* text) : TItem(QString(text)) {}
    TItem(Stretch) {}

    QWidget* Widget() const { return m_Widget; }
    QLayout* Layout() const { return m_Layout; }

    // Makes the item the whole content of a widget, with the standard margins.
    void Fill(QWidget* widget) const;
    // The same without margins, for a widget that is itself part of a layout.
    void FillFlush(QWidget* widget) const;
    // A new widget that holds the item without margins, so that it can be hidden or disabled as a whole.
    QWidget* ToWidget() const;

protected:
    TItem() = default;

    QWidget* m_Widget = nullptr;
    QLayout* m_Layout = nullptr;
};

// Items keep to the top or the left unless one of them grows. A label that ends in a colon or has a mnemonic names
// the field after it, and is disabled and hidden with that field.
class TBox : public TItem
{
public:
    TBox& Add(const TItem& item);

protected:
    TBox(QBoxLayout* layout, std::initializer_list<TItem> items);

private:
    QWidget* m_Last = nullptr;
};

struct Column : TBox
{
    Column(std::initializer_list<TItem> items = {});
};

struct Row : TBox
{
    Row(std::initializer_list<TItem> items = {});
};

// A row that keeps to the right.
struct Buttons : Row
{
    Buttons(std::initializer_list<TItem> items);
};

// Lines of {label, field}, or {item} across both columns.
struct Form : TItem
{
    Form(std::initializer_list<std::initializer_list<TItem>> lines = {});
    Form& Add(const TItem& label, const TItem& field);
    Form& Add(const TItem& item);
};

// Lines of cells; "" leaves a cell empty.
struct Grid : TItem
{
    Grid(std::initializer_list<std::initializer_list<TItem>> lines = {});
    Grid& Add(const std::vector<TItem>& cells);

private:
    int m_Lines = 0;
};

// A titled box around a column of items: Group{"Server", Form{...}}.
struct Group : TItem
{
    template <class... TItems>
    Group(const QString& title, const TItems&... items) : Group(NewBox(title), items...)
    {}
    // Fills a box that the caller wants to keep hold of.
    template <class... TItems>
    Group(QGroupBox* box, const TItems&... items)
    {
        Enclose(box, Column{TItem(items)...});
    }

private:
    static QGroupBox* NewBox(const QString& title);
    void Enclose(QGroupBox* box, const Column& content);
};

// Lets a widget take the free width, or all the free room.
QWidget* Wide(QWidget* widget);
QWidget* Growing(QWidget* widget);

// Gives a control that has no label of its own the name that a screen reader speaks.
template <class TWidget>
TWidget* Named(const QString& name, TWidget* widget)
{
    widget->setAccessibleName(name);
    return widget;
}

} // namespace Ui

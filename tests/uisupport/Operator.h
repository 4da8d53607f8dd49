// Works widgets as an operator would. A control is named by its label, caption or accessible name, with or without
// "&" and ":". Whatever an operator could not do (a missing, hidden or disabled control) throws and fails the test.
#pragma once

#include "uisupport/Printers.h"

#include <QAbstractItemView>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <functional>
#include <vector>

namespace Operator
{

using TWidgetTest = bool (*)(const QWidget*);

// The controls of that name, those that are not hidden first. An empty name matches any.
std::vector<QWidget*> FindAll(const QWidget& root, const QString& name, TWidgetTest isWanted);
QWidget& FindFirst(const QWidget& root, const QString& name, TWidgetTest isWanted);

template <class TWidget = QWidget>
TWidget& Find(const QWidget& root, const QString& name = {})
{
    const auto isWanted = [](const QWidget* widget) { return dynamic_cast<const TWidget*>(widget) != nullptr; };
    return dynamic_cast<TWidget&>(FindFirst(root, name, isWanted));
}

// Whether a control or a label of that name is there and not hidden.
bool Shows(const QWidget& root, const QString& name);
bool IsEnabled(const QWidget& root, const QString& name);
bool IsChecked(const QWidget& root, const QString& name);
// What an edit, spin box, combo box or label shows.
QString TextOf(const QWidget& root, const QString& name);
QStringList ItemsOf(const QWidget& root, const QString& comboBox);

void Click(const QWidget& root, const QString& button);
void SetChecked(const QWidget& root, const QString& checkBox, bool checked = true);
// Replaces the text of an edit or a spin box, key by key.
void Type(const QWidget& root, const QString& field, const QString& text);
void Type(QWidget& field, const QString& text);
void Choose(const QWidget& root, const QString& comboBox, const QString& item);
// A menu item or tool bar button.
void Trigger(const QWidget& root, const QString& action);

// The texts of the columns that are not hidden, in the order shown.
QStringList Headers(const QAbstractItemView& view);
std::vector<QStringList> Rows(const QAbstractItemView& view);
// One text per row, "Port.01|Enable|Auto".
QStringList RowTexts(const QAbstractItemView& view);
QStringList ColumnTexts(const QAbstractItemView& view, int column);
// "3|{plant}|Exact" for a row whose cells in braces are a device's texts, which are shown isolated.
QString WithIsolates(QString pattern);
// The first row or node, at any depth, whose first cell has that text.
QModelIndex FindRow(const QAbstractItemView& view, const QString& text);

void ClickRow(QAbstractItemView& view, const QModelIndex& index, Qt::KeyboardModifiers modifiers = {});
void ClickRow(QAbstractItemView& view, int row, Qt::KeyboardModifiers modifiers = {});
void ClickRow(QAbstractItemView& view, const QString& text, Qt::KeyboardModifiers modifiers = {});
void DoubleClickRow(QAbstractItemView& view, int row);
void ToggleRow(QAbstractItemView& view, int row, int column = 0);
void ClickHeader(QAbstractItemView& view, const QString& title);

// What a widget paints as text, one run at a time, where it lands in the widget. Paints the widget anew to find out.
struct TPaintedText
{
    QRectF Place;
    QString Text;
};
std::vector<TPaintedText> PaintedTexts(QWidget& widget);
// The text of the runs painted within a band of the widget, such as a row of a view, left to right.
QString PaintedTextWithin(const std::vector<TPaintedText>& texts, const QRect& band);
// The tool tip that is shown, if any.
QWidget* ShownToolTip();
// A shown text less the isolates that the station puts round a device's text, and nothing else of it.
QString WithoutIsolates(QString text);

// Runs the event loop until the condition holds; false if it never does.
[[nodiscard]] bool WaitFor(const std::function<bool()>& condition,
                           std::chrono::milliseconds limit = std::chrono::seconds(30));

// Saves NAME.png, in the program's look, into the folder that TREVALON_SCREENSHOTS names, if it is set.
void Screenshot(QWidget& widget, const QString& name);

} // namespace Operator

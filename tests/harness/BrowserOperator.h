// Works the embedded browser below a widget as an operator would. What cannot be done throws and fails the test.
#pragma once

#include <QVariant>
#include <QWidget>

namespace Operator
{

// Runs a script in the shown page and gives its value.
QVariant RunScript(const QWidget& root, const QString& script);
// Waits until the browser is visible with a loaded page, frames included, whose URL ends so.
void WaitForPage(const QWidget& root, const QString& urlEnd);
// A real click, without which a page may not open the file chooser.
void ClickElement(const QWidget& root, const QString& selector);

} // namespace Operator

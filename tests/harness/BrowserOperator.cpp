#include "harness/BrowserOperator.h"

#include "uisupport/Operator.h"

#include <QTest>
#include <QWebEngineView>

// The sanitizers' allowances for the engine's own code, in the test programs that start it: it deletes some objects
// through a base class, and leaves its caches and its font configuration to the end of the process.
extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt6WebEngineCore.so\nleak:libfontconfig.so";
}

namespace Operator
{

QVariant RunScript(const QWidget& root, const QString& script)
{
    const auto value = std::make_shared<std::optional<QVariant>>();
    Find<QWebEngineView>(root).page()->runJavaScript(script, [value](const QVariant& result) { *value = result; });
    if (!WaitFor([&] { return value->has_value(); }))
        throw std::runtime_error("The browser does not answer");
    return **value;
}

void WaitForPage(const QWidget& root, const QString& urlEnd)
{
    const QWebEngineView& view = Find<QWebEngineView>(root);
    const auto isThere = [&] {
        return view.isVisible() && !view.page()->isLoading() &&
               RunScript(root, "document.readyState == 'complete' ? location.href : ''").toString().endsWith(urlEnd);
    };
    if (!WaitFor(isThere, std::chrono::seconds(90)))
        throw std::runtime_error("The browser is at " + view.url().toString().toStdString() + ", not at " +
                                 urlEnd.toStdString());
}

void ClickElement(const QWidget& root, const QString& selector)
{
    RunScript(root, "var element = document.querySelector('" + selector +
                        "'), clicked = false; element.onclick = () => { clicked = true }");
    // A page ignores the mouse until it has been painted.
    const auto click = [&] {
        const QVariantList corner =
            RunScript(root, "var box = element.getBoundingClientRect(); [box.left, box.top]").toList();
        const QPoint inside(corner.value(0).toInt() + 5, corner.value(1).toInt() + 5);
        QTest::mouseClick(Find<QWebEngineView>(root).focusProxy(), Qt::LeftButton, {}, inside);
        return WaitFor([&] { return RunScript(root, "clicked").toBool(); }, std::chrono::seconds(1));
    };
    if (!WaitFor(click))
        throw std::runtime_error("Cannot click " + selector.toStdString());
}

} // namespace Operator

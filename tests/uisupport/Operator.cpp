#include "uisupport/Operator.h"

#include "ui/Look.h"
#include "ui/Text.h"

#include <QTest>
#include <QtWidgets>

#include <mutex>
#include <stdexcept>

namespace Operator
{
namespace
{

[[noreturn]] void Fail(const QString& reason)
{
    throw std::runtime_error(reason.toStdString());
}

bool HasName(const QWidget& widget, const QString& bare)
{
    if (Ui::BareCaption(widget.accessibleName()) == bare)
        return true;
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return Ui::BareCaption(button->text()) == bare;
    if (const auto* group = qobject_cast<const QGroupBox*>(&widget))
        return Ui::BareCaption(group->title()) == bare;
    return false;
}

bool IsAny(const QWidget*)
{
    return true;
}

bool IsField(const QWidget* widget)
{
    return widget->inherits("QLineEdit") || widget->inherits("QAbstractSpinBox") ||
           widget->inherits("QPlainTextEdit") || widget->inherits("QComboBox");
}

template <class TWidget>
TWidget& Usable(const QWidget& root, TWidget& widget, const QString& name)
{
    if (!widget.isVisibleTo(&root) || !widget.isEnabled())
        Fail('"' + name + "\" is hidden or disabled");
    return widget;
}

QHeaderView* HeaderOf(const QAbstractItemView& view)
{
    if (const auto* tree = qobject_cast<const QTreeView*>(&view))
        return tree->header();
    const auto* table = qobject_cast<const QTableView*>(&view);
    return table ? table->horizontalHeader() : nullptr;
}

std::vector<int> ShownColumns(const QAbstractItemView& view)
{
    const QHeaderView* header = HeaderOf(view);
    if (!header)
        return {0};
    std::vector<int> columns;
    for (int column = 0; column < header->count(); ++column)
        if (!header->isSectionHidden(column))
            columns.push_back(column);
    return columns;
}

QPoint Reach(QAbstractItemView& view, const QModelIndex& index)
{
    if (!index.isValid() || !view.isEnabled())
        Fail("The row is missing or its list is disabled");
    view.scrollTo(index);
    return view.visualRect(index).intersected(view.viewport()->rect()).center();
}

} // namespace

std::vector<QWidget*> FindAll(const QWidget& root, const QString& name, TWidgetTest isWanted)
{
    const QString bare = Ui::BareCaption(name);
    std::vector<QWidget*> found;
    std::vector<QWidget*> labels;
    for (QWidget* widget : root.findChildren<QWidget*>())
    {
        const auto* label = qobject_cast<QLabel*>(widget);
        if (name.isEmpty() || HasName(*widget, bare))
            found.push_back(widget);
        else if (label && Ui::BareCaption(label->text()) == bare)
        {
            labels.push_back(widget);
            if (label->buddy() && !HasName(*label->buddy(), bare))
                found.push_back(label->buddy());
        }
    }
    found.insert(found.end(), labels.begin(), labels.end());
    std::vector<QWidget*> wanted;
    for (const bool shown : {true, false})
        for (QWidget* widget : found)
            if (isWanted(widget) && widget->isVisibleTo(&root) == shown)
                wanted.push_back(widget);
    return wanted;
}

QWidget& FindFirst(const QWidget& root, const QString& name, TWidgetTest isWanted)
{
    const std::vector<QWidget*> found = FindAll(root, name, isWanted);
    if (found.empty())
        Fail("No fitting control is named \"" + name + '"');
    return *found.front();
}

bool Shows(const QWidget& root, const QString& name)
{
    const std::vector<QWidget*> found = FindAll(root, name, IsAny);
    return !found.empty() && found.front()->isVisibleTo(&root);
}

bool IsEnabled(const QWidget& root, const QString& name)
{
    return Find(root, name).isEnabled();
}

bool IsChecked(const QWidget& root, const QString& name)
{
    return Find<QAbstractButton>(root, name).isChecked();
}

QString TextOf(const QWidget& root, const QString& name)
{
    const auto showsText = [](const QWidget* widget) { return IsField(widget) || widget->inherits("QLabel"); };
    const QWidget& widget = FindFirst(root, name, showsText);
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget))
        return combo->currentText();
    return widget.property(widget.inherits("QPlainTextEdit") ? "plainText" : "text").toString();
}

QStringList ItemsOf(const QWidget& root, const QString& comboBox)
{
    const auto& combo = Find<QComboBox>(root, comboBox);
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

void Click(const QWidget& root, const QString& button)
{
    Usable(root, Find<QAbstractButton>(root, button), button).click();
}

void SetChecked(const QWidget& root, const QString& checkBox, bool checked)
{
    if (IsChecked(root, checkBox) != checked)
        Click(root, checkBox);
}

void Type(const QWidget& root, const QString& field, const QString& text)
{
    Type(Usable(root, FindFirst(root, field, IsField), field), text);
}

void Type(QWidget& field, const QString& text)
{
    const auto* combo = qobject_cast<QComboBox*>(&field);
    QMetaObject::invokeMethod(combo ? combo->lineEdit() : &field, "selectAll");
    if (text.isEmpty())
        QTest::keyClick(&field, Qt::Key_Delete);
    for (const char32_t character : text.toUcs4())
        QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, QString::fromUcs4(&character, 1), Qt::NoModifier);
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&field, &leave);
}

void Choose(const QWidget& root, const QString& comboBox, const QString& item)
{
    auto& combo = Usable(root, Find<QComboBox>(root, comboBox), comboBox);
    const int index = combo.findText(item);
    if (index < 0)
        Fail('"' + comboBox + "\" does not offer \"" + item + '"');
    combo.setCurrentIndex(index);
    Q_EMIT combo.activated(index);
    Q_EMIT combo.textActivated(item);
}

void Trigger(const QWidget& root, const QString& action)
{
    for (QAction* candidate : root.findChildren<QAction*>())
        if (Ui::BareCaption(candidate->text()) == Ui::BareCaption(action) && candidate->isEnabled())
            return candidate->trigger();
    Fail("No enabled command is named \"" + action + '"');
}

QStringList Headers(const QAbstractItemView& view)
{
    QStringList titles;
    for (int column : ShownColumns(view))
        titles << view.model()->headerData(column, Qt::Horizontal).toString();
    return titles;
}

std::vector<QStringList> Rows(const QAbstractItemView& view)
{
    std::vector<QStringList> rows(size_t(view.model()->rowCount()));
    for (int column : ShownColumns(view))
        for (size_t row = 0; row < rows.size(); ++row)
            rows[row] << view.model()->index(int(row), column).data().toString();
    return rows;
}

QStringList RowTexts(const QAbstractItemView& view)
{
    QStringList texts;
    for (const QStringList& row : Rows(view))
        texts << row.join('|');
    return texts;
}

QStringList ColumnTexts(const QAbstractItemView& view, int column)
{
    QStringList texts;
    for (int row = 0; row < view.model()->rowCount(); ++row)
        texts << view.model()->index(row, column).data().toString();
    return texts;
}

QString WithIsolates(QString pattern)
{
    return pattern.replace('{', QChar(u'\u2068')).replace('}', QChar(u'\u2069'));
}

namespace
{

// Keeps the texts and throws away the rest.
class TTextRecorder : public QPaintEngine
{
public:
    TTextRecorder() : QPaintEngine(AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyTransform)
            m_Transform = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF& origin, const QTextItem& item) override
    {
        const QRectF place(origin.x(), origin.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        Texts.push_back({m_Transform.mapRect(place), item.text()});
    }

    std::vector<TPaintedText> Texts;

private:
    QTransform m_Transform;
};

class TRecordingDevice : public QPaintDevice
{
public:
    explicit TRecordingDevice(QSize size) : m_Size(size) {}

    QPaintEngine* paintEngine() const override { return &Recorder; }
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric)
        {
        case PdmWidth:
            return m_Size.width();
        case PdmHeight:
            return m_Size.height();
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        case PdmWidthMM:
            return m_Size.width() * 254 / (10 * Dpi);
        case PdmHeightMM:
            return m_Size.height() * 254 / (10 * Dpi);
        case PdmNumColors:
            return 0;
        default:
            return Dpi;
        }
    }

    mutable TTextRecorder Recorder;

private:
    static constexpr int Dpi = 96;
    QSize m_Size;
};

} // namespace

QString WithoutIsolates(QString text)
{
    text.removeIf([](QChar c) { return c >= u'\u2066' && c <= u'\u2069'; });
    return text;
}

std::vector<TPaintedText> PaintedTexts(QWidget& widget)
{
    TRecordingDevice device(widget.size());
    widget.render(&device, {}, {}, QWidget::DrawChildren);
    return device.Recorder.Texts;
}

QString PaintedTextWithin(const std::vector<TPaintedText>& texts, const QRect& band)
{
    std::vector<TPaintedText> within;
    for (const TPaintedText& text : texts)
        if (band.contains(text.Place.center().toPoint()))
            within.push_back(text);
    std::ranges::sort(within, {}, [](const TPaintedText& text) { return text.Place.left(); });
    QString joined;
    for (const TPaintedText& text : within)
        joined += text.Text;
    return joined;
}

QWidget* ShownToolTip()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel") && widget->isVisible())
            return widget;
    return nullptr;
}

QModelIndex FindRow(const QAbstractItemView& view, const QString& text)
{
    const QAbstractItemModel* model = view.model();
    return model->match(model->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly | Qt::MatchRecursive).value(0);
}

void ClickRow(QAbstractItemView& view, const QModelIndex& index, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, Reach(view, index));
}

void ClickRow(QAbstractItemView& view, int row, Qt::KeyboardModifiers modifiers)
{
    ClickRow(view, view.model()->index(row, 0), modifiers);
}

void ClickRow(QAbstractItemView& view, const QString& text, Qt::KeyboardModifiers modifiers)
{
    ClickRow(view, FindRow(view, text), modifiers);
}

void DoubleClickRow(QAbstractItemView& view, int row)
{
    ClickRow(view, row);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, Reach(view, view.model()->index(row, 0)));
}

void ToggleRow(QAbstractItemView& view, int row, int column)
{
    const QModelIndex index = view.model()->index(row, column);
    if (!view.isEnabled() || !index.flags().testFlag(Qt::ItemIsUserCheckable))
        Fail("The row has no check box that can be clicked");
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    view.model()->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

void ClickHeader(QAbstractItemView& view, const QString& title)
{
    const qsizetype shown = Headers(view).indexOf(title);
    if (shown < 0 || !view.isEnabled())
        Fail("No column \"" + title + "\" can be clicked");
    QHeaderView* header = HeaderOf(view);
    const int column = ShownColumns(view)[size_t(shown)];
    const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, 5);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const QDeadlineTimer deadline(limit);
    QEventLoop loop;
    while (!condition())
    {
        if (deadline.hasExpired())
            return false;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

void Screenshot(QWidget& widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("TREVALON_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    static std::once_flag look;
    std::call_once(look, Ui::ApplyLook);
    QDir().mkpath(folder);
    // Each layout passes the request on to the one around it.
    for (int depth = 0; depth < 8; ++depth)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    widget.grab().save(QDir(folder).filePath(name + ".png"));
}

} // namespace Operator

#include "ui/Controls.h"

#include "protocol/Session.h"
#include "ui/Layout.h"
#include "ui/Text.h"

#include <QValidator>

#include <algorithm>

namespace Ui
{
namespace
{

template <class TButton>
TButton* NewButton(const QString& caption, THandler onClick)
{
    auto* button = new TButton(caption);
    if (onClick)
        QObject::connect(button, &QAbstractButton::clicked, button, OperatorsHandler(std::move(onClick)));
    return button;
}

int DigitsWidth(const QWidget& widget, int digits)
{
    return widget.fontMetrics().horizontalAdvance('0') * digits;
}

} // namespace

THandler OperatorsHandler(THandler handler)
{
    return [handler = std::move(handler)] {
        const Intp::TAskedBy asker(Intp::TAsker::Operator);
        handler();
    };
}

QPushButton* Button(const QString& caption, THandler onClick)
{
    auto* button = NewButton<QPushButton>(caption, std::move(onClick));
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    return button;
}

QPushButton* Button(const QString& caption, TPicture picture, THandler onClick)
{
    QPushButton* button = Button(caption, std::move(onClick));
    button->setIcon(Icon(picture));
    return button;
}

QCheckBox* CheckBox(const QString& caption, THandler onClick)
{
    return NewButton<QCheckBox>(caption, std::move(onClick));
}

QRadioButton* RadioButton(const QString& caption, THandler onClick)
{
    return NewButton<QRadioButton>(caption, std::move(onClick));
}

QLabel* Label(const QString& text)
{
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QLabel* Heading(const QString& text)
{
    QLabel* label = Label(text);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 1.3);
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel* Note(const QString& text)
{
    QLabel* label = Label(text);
    label->setWordWrap(true);
    Wide(label);
    return label;
}

QLabel* PictureLabel(TPicture picture, int size)
{
    QLabel* label = Label();
    label->setPixmap(Icon(picture).pixmap(size));
    label->setFixedSize(size, size);
    return label;
}

// Drops as much of what was just typed or pasted as exceeds the limit.
class TTextEdit::TLimit : public QValidator
{
public:
    explicit TLimit(TTextEdit& edit) : QValidator(&edit), m_Edit(edit)
    {
        connect(&edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_Before = text; });
    }

    State validate(QString& text, int& cursor) const override
    {
        if (!m_Edit.isModified() || text == m_Before)
            return Acceptable;
        const qsizetype sameStart = std::ranges::mismatch(text, m_Before).in1 - text.begin();
        const qsizetype firstNew = std::clamp(m_Before.size() - (text.size() - cursor), qsizetype(0), sameStart);
        qsizetype excess = text.toUtf8().size() - m_Edit.m_ByteLimit;
        while (excess > 0 && cursor > firstNew)
        {
            const int length = cursor > 1 && text[cursor - 1].isLowSurrogate() ? 2 : 1;
            cursor -= length;
            excess -= text.mid(cursor, length).toUtf8().size();
            text.remove(cursor, length);
        }
        return Acceptable;
    }

private:
    const TTextEdit& m_Edit;
    QString m_Before;
};

TTextEdit::TTextEdit(int byteLimit) : m_ByteLimit(byteLimit)
{
    setValidator(new TLimit(*this));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void TTextEdit::SetByteLimit(int byteLimit)
{
    m_ByteLimit = byteLimit;
    updateGeometry();
}

void TTextEdit::SetBytes(std::string_view bytes)
{
    m_Bytes = bytes;
    setText(FromDevice(bytes));
    setCursorPosition(0);
    m_BytesAsShown = text();
}

std::string TTextEdit::Bytes() const
{
    return text() == m_BytesAsShown ? m_Bytes : ToDevice(text());
}

// Two widths only, so that the fields of a form line up.
QSize TTextEdit::sizeHint() const
{
    return {DigitsWidth(*this, m_ByteLimit <= 20 ? 20 : 36), QLineEdit::sizeHint().height()};
}

TPasswordEdit::TPasswordEdit(int byteLimit) : TTextEdit(byteLimit)
{
    setEchoMode(Password);
}

TChoices::TChoices(std::initializer_list<const char*> texts)
{
    for (const char* text : texts)
        emplace_back(int(size()), text);
}

TChoices::TChoices(const QStringList& texts, int firstCode)
{
    for (const QString& text : texts)
        emplace_back(firstCode++, text);
}

int TChoices::IndexOf(int code) const
{
    const auto found = std::ranges::find(*this, code, &TChoice::Code);
    return found == end() ? -1 : int(found - begin());
}

QString TChoices::TextOf(int code) const
{
    const int index = IndexOf(code);
    return index < 0 ? QString() : at(size_t(index)).Text;
}

TComboBox::TComboBox(const TChoices& choices, THandler onChosen)
{
    setSizeAdjustPolicy(AdjustToContents);
    setMinimumContentsLength(8);
    setMaxVisibleItems(20);
    SetChoices(choices);
    if (onChosen)
        OnChosen(std::move(onChosen));
}

void TComboBox::SetChoices(const TChoices& choices)
{
    clear();
    m_UnlistedCode = -1;
    for (const TChoice& choice : choices)
        addItem(choice.Text, choice.Code);
}

void TComboBox::SetCode(int code)
{
    m_UnlistedCode = code;
    setCurrentIndex(findData(code));
}

int TComboBox::Code() const
{
    return HasChoice() ? currentData().toInt() : m_UnlistedCode;
}

void TComboBox::OnChosen(THandler handler)
{
    connect(this, &QComboBox::activated, this, std::move(handler));
}

TSpinBox::TSpinBox(int minimum, int maximum)
{
    setRange(minimum, maximum);
    setCorrectionMode(CorrectToNearestValue);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

TSpinBox::TSpinBox(int minimum, int maximum, int value) : TSpinBox(minimum, maximum)
{
    setValue(value);
}

void TSpinBox::SetValue(int value)
{
    const QSignalBlocker silence(this);
    setValue(value);
}

void TSpinBox::OnEdited(THandler handler)
{
    connect(this, &QSpinBox::valueChanged, this, std::move(handler));
}

QSize TSpinBox::sizeHint() const
{
    return QSpinBox::sizeHint().expandedTo({DigitsWidth(*this, 12), 0});
}

TSteppedSpinBox::TSteppedSpinBox(int minimum, int maximum, int step) : TSpinBox(minimum, maximum)
{
    setSingleStep(step);
}

int TSteppedSpinBox::valueFromText(const QString& text) const
{
    const int typed = QSpinBox::valueFromText(text);
    return typed - (typed - minimum()) % singleStep();
}

} // namespace Ui

// The controls that pages and dialogs are made of. Filling one from a record never calls its operator handler.
#pragma once

#include "ui/Pictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ui
{

using THandler = std::function<void()>;

// Whatever a press or a menu choice sends to devices is what the operator asked for, which waits its turn behind any
// backlog. The buttons below run their handlers so.
THandler OperatorsHandler(THandler handler);

QPushButton* Button(const QString& caption, THandler onClick = {});
QPushButton* Button(const QString& caption, TPicture picture, THandler onClick = {});
QCheckBox* CheckBox(const QString& caption, THandler onClick = {});
QRadioButton* RadioButton(const QString& caption, THandler onClick = {});

// Labels show plain text, whatever a device puts into it.
QLabel* Label(const QString& text = {});
QLabel* Heading(const QString& text = {});
// An explanation that wraps to the width it is given.
QLabel* Note(const QString& text = {});
QLabel* PictureLabel(TPicture picture, int size);

// Edits a text that a device holds as bytes. The limit binds typing only, so a longer text is shown whole.
class TTextEdit : public QLineEdit
{
public:
    explicit TTextEdit(int byteLimit);

    void SetByteLimit(int byteLimit);
    void SetBytes(std::string_view bytes);
    // What SetBytes was given if the text is unchanged, and otherwise the text as UTF-8.
    std::string Bytes() const;

    QSize sizeHint() const override;

private:
    class TLimit;

    int m_ByteLimit;
    std::string m_Bytes;
    QString m_BytesAsShown;
};

class TPasswordEdit : public TTextEdit
{
public:
    explicit TPasswordEdit(int byteLimit);
};

struct TChoice
{
    TChoice(int code, QString text) : Code(code), Text(std::move(text)) {}

    int Code;
    QString Text;
};

// {"Disable", "Enable"} has the codes 0 and 1; {{1, "Low"}, {4, "High"}} gives them.
struct TChoices : std::vector<TChoice>
{
    TChoices() = default;
    TChoices(std::initializer_list<TChoice> choices) : vector(choices) {}
    TChoices(std::initializer_list<const char*> texts);
    TChoices(const QStringList& texts, int firstCode = 0);

    // -1 and an empty text for a code outside the list.
    int IndexOf(int code) const;
    QString TextOf(int code) const;
};

// A drop-down list whose items carry codes.
class TComboBox : public QComboBox
{
public:
    explicit TComboBox(const TChoices& choices = {}, THandler onChosen = {});

    // Shows the first of them.
    void SetChoices(const TChoices& choices);
    // A code outside the list shows as no choice, and is what Code returns until the operator chooses.
    void SetCode(int code);
    int Code() const;
    bool HasChoice() const { return currentIndex() >= 0; }
    void OnChosen(THandler handler);

private:
    int m_UnlistedCode = -1;
};

class TSpinBox : public QSpinBox
{
public:
    TSpinBox(int minimum, int maximum);
    TSpinBox(int minimum, int maximum, int value);

    // Unlike setValue, tells nobody.
    void SetValue(int value);
    void OnEdited(THandler handler);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// Holds minimum + n * step; a number typed in between is rounded down.
class TSteppedSpinBox : public TSpinBox
{
public:
    TSteppedSpinBox(int minimum, int maximum, int step);

protected:
    int valueFromText(const QString& text) const override;
};

} // namespace Ui

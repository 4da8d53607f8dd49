// A card of "caption : value" lines, set in two columns whatever blanks the captions carry.
#pragma once

#include <QStringList>
#include <QWidget>

namespace Banners
{

// A value that is too long for the room ends in an ellipsis, and the tool tip has it whole.
class TFactSheet : public QWidget
{
public:
    TFactSheet();

    // Without lines the card is hidden.
    void SetLines(const QStringList& lines);
    const QStringList& Lines() const { return m_Lines; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void paintEvent(QPaintEvent* event) override;

    int Widest(QString (*part)(const QString& line)) const;
    int ValuesLeft() const;

    QStringList m_Lines;
};

} // namespace Banners

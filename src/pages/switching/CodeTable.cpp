#include "pages/switching/CodeTable.h"

using namespace Ui;

namespace
{

enum
{
    CaptionColumn,
    CodeColumn,
    PositionColumn // not shown
};

} // namespace

TCodeTable::TCodeTable(const QString& keyTitle, const QString& codeTitle, const TChoices& choices)
    : TEditTable(codeTitle + " by " + keyTitle,
                 {TColumn::Fixed(keyTitle), TColumn::Choice(codeTitle, '&' + codeTitle + ':', choices)})
{}

void TCodeTable::SetCodes(const TChoices& positions, std::span<const int> codes)
{
    std::vector<TValues> rows;
    for (const auto& [position, caption] : positions)
        rows.push_back({caption, position < std::ssize(codes) ? codes[position] : 0, position});
    SetRows(std::move(rows));
}

void TCodeTable::GetCodes(std::span<int> codes) const
{
    for (const TValues& row : Rows())
        codes[row[PositionColumn].Number] = static_cast<int>(row[CodeColumn].Number);
}

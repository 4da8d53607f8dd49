// Edits a table that a device holds as one code per position: per port, per 802.1p priority or per DSCP value.
#pragma once

#include "ui/EditTable.h"

#include <span>

class TCodeTable : public Ui::TEditTable
{
public:
    // The first title heads the captions, the second the codes.
    TCodeTable(const QString& keyTitle, const QString& codeTitle, const Ui::TChoices& choices);

    // Each of the positions that get a row comes with its caption. Codes that are missing count as 0.
    void SetCodes(const Ui::TChoices& positions, std::span<const int> codes);

    // Writes each row's code to its position; the other positions stay as they are.
    void GetCodes(std::span<int> codes) const;
};

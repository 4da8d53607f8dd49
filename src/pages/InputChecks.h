// Checks on the operator's input that many pages share. Each shows its own message when it refuses.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// Whether a number fits its field on the wire.
bool CheckNumber(const QString& field, int64_t value, int64_t maximum);
// The same for a typed text, which must be a whole number.
std::optional<int64_t> ReadNumber(const QString& field, const QString& text, int64_t maximum);

// For the pages that say so when their record is not valid.
void ShowReadFailure();

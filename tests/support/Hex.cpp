#include "support/Hex.h"

#include <stdexcept>

TByteVector Hex(std::string_view digits)
{
    std::string plain(digits);
    std::erase_if(plain, [](char character) { return character == ' ' || character == '|'; });
    if (plain.size() % 2 != 0)
        throw std::invalid_argument("odd number of digits: " + plain);
    TByteVector bytes;
    for (size_t at = 0; at < plain.size(); at += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(plain.substr(at, 2), nullptr, 16)));
    return bytes;
}

TByteVector Field(std::string_view text, size_t size)
{
    TByteVector bytes(text.begin(), text.end());
    bytes.resize(size);
    return bytes;
}

TByteVector Zeros(size_t count)
{
    return TByteVector(count);
}

TByteVector Repeat(const TByteVector& bytes, int times)
{
    TByteVector all;
    for (int i = 0; i < times; ++i)
        all = std::move(all) + bytes;
    return all;
}

TByteVector operator+(TByteVector left, const TByteVector& right)
{
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

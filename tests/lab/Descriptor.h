// A file descriptor that closes itself, and the check of a system call's result.
#pragma once

#include <cerrno>
#include <system_error>
#include <utility>

#include <unistd.h>

namespace Lab
{

inline int Checked(int result, const char* step)
{
    if (result < 0)
        throw std::system_error(errno, std::generic_category(), step);
    return result;
}

class TDescriptor
{
public:
    explicit TDescriptor(int number = -1) : m_Number(number) {}
    TDescriptor(TDescriptor&& other) noexcept : m_Number(std::exchange(other.m_Number, -1)) {}
    TDescriptor& operator=(TDescriptor other) noexcept
    {
        std::swap(m_Number, other.m_Number);
        return *this;
    }
    ~TDescriptor()
    {
        if (m_Number >= 0)
            close(m_Number);
    }

    operator int() const { return m_Number; }

private:
    int m_Number;
};

} // namespace Lab

// Keeps an error with one frame or request from ending reception or sending.
#pragma once

#include <exception>

#include <QtGlobal>

template <class TStep>
void RunContained(const char* what, TStep step)
{
    try
    {
        step();
    }
    catch (const std::exception& error)
    {
        qWarning("Error while %s: %s", what, error.what());
    }
    catch (...)
    {
        qWarning("Error while %s", what);
    }
}
